// The link to the outside receiver program: texts exchanged through the
// clipboard while its window exists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class DesktopServices;

// The receiver program's window title.
inline const char* const ReceiverWindowTitle = "PelqorReceiver";
// Longer clipboard texts are cut to this many characters.
constexpr std::size_t MaxReceiverTextLength = 4096;

inline uint8_t ReceiverPresent = 0;
// The last reply taken from the clipboard, kept until a newer one comes,
// also after the window has gone.
inline std::string ReceiverReply;
// "d9", "k2" or "rc": the first two characters of ReceiverReply.
inline std::string ReceiverReplyKind;
// The status text every exchange puts on the clipboard; written by the
// vehicle units.
inline std::string ReceiverOutgoing;

// Whether the receiver program's window is open now (a vehicle prepares
// itself for remote driving at load when it is).
bool ReceiverWindowOpen();

// One exchange, every 0.1 s.
void ExchangeWithReceiver();
// True while the receiver works the vigilance buttons itself: its window is
// there and its last reply is of kind "k2".
bool ReceiverHoldsVigilance();

// Points the link at other desktop services (tests); nullptr goes back to
// the system's.
void UseReceiverDesktop(DesktopServices* desktop);

void ResetReceiver();
