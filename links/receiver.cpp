#include "links/receiver.h"

#include "platform/cp1251.h"
#include "platform/desktop.h"

namespace {

// A reply is longer than a bare status: more than this many characters.
constexpr std::size_t MinReplyLength = 11;
// The reply kinds taken: "d9" and "k2" as replies of the receiver, "rc" as
// its remote-control commands for the vehicles that read them.
constexpr const char* ReplyKinds[] = {"d9", "k2", "rc"};

DesktopServices* Desktop = nullptr;

DesktopServices& CurrentDesktop() {
    return Desktop ? *Desktop : SystemDesktop();
}

void TakeReply(const std::string& text) {
    if (text.size() < MinReplyLength) return;
    for (const char* kind : ReplyKinds) {
        if (text.compare(0, 2, kind) == 0) {
            ReceiverReply = text;
            ReceiverReplyKind = kind;
            return;
        }
    }
}

}  // namespace

bool ReceiverWindowOpen() {
    return CurrentDesktop().WindowExists(ReceiverWindowTitle);
}

void ExchangeWithReceiver() {
    DesktopServices& desktop = CurrentDesktop();
    if (!desktop.WindowExists(ReceiverWindowTitle)) {
        ReceiverPresent = 0;
        return;
    }
    ReceiverPresent = 1;
    if (!desktop.OpenClipboard()) return;
    // Inside, texts are one byte a character; the clipboard speaks UTF-8.
    std::string utf8;
    if (desktop.ReadClipboardText(utf8)) {
        // No character takes more than four bytes: the cut before the
        // conversion keeps every character the cut after it keeps.
        if (utf8.size() > 4 * MaxReceiverTextLength) utf8.resize(4 * MaxReceiverTextLength);
        std::string text = Utf8ToCp1251(utf8);
        if (text.size() > MaxReceiverTextLength) text.resize(MaxReceiverTextLength);
        TakeReply(text);
        desktop.WriteClipboardText(Cp1251ToUtf8(ReceiverOutgoing));
    }
    desktop.CloseClipboard();
}

bool ReceiverHoldsVigilance() {
    return ReceiverPresent == 1 && ReceiverReplyKind == "k2";
}

void UseReceiverDesktop(DesktopServices* desktop) {
    Desktop = desktop;
}

void ResetReceiver() {
    Desktop = nullptr;
    ReceiverPresent = 0;
    ReceiverReply.clear();
    ReceiverReplyKind.clear();
    ReceiverOutgoing.clear();
}
