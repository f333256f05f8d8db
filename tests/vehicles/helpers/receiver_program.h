// A receiver program on a fake desktop, for the drives a receiver program
// alone runs: its window is there, it keeps the last "wq=" answer the
// locomotive wrote to the clipboard and, each exchange, puts the reply its
// script has set, with vigilance button 1 pressed whenever the answer shows
// the alarm. The drive's script sets the reply field by field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "links/receiver.h"
#include "platform/desktop.h"
#include "tests/vehicles/helpers/drive_script.h"

namespace drive {

struct ScriptedReceiver final : DesktopServices {
    // The reply's head ("k2=", "d9_"), put before its fields joined by "_";
    // the answer's value (1-based) that shows the vigilance alarm, and the
    // reply's field of button 1.
    std::string ReplyHead;
    int AlarmValue = 0, ButtonField = 0;
    std::vector<std::string> Fields;
    std::vector<std::string> Answer;  // the last "wq=" answer's values
    int Answers = 0;

    ScriptedReceiver() = default;
    ScriptedReceiver(std::string replyHead, int fieldCount, int alarmValue, int buttonField)
        : ReplyHead(std::move(replyHead)), AlarmValue(alarmValue), ButtonField(buttonField),
          Fields(static_cast<std::size_t>(fieldCount), "0") {}

    void Set(int field, const std::string& value) { Fields[static_cast<std::size_t>(field - 1)] = value; }
    // A value of the last answer (1-based), "" before the first.
    std::string Read(int value) const {
        return value >= 1 && value <= static_cast<int>(Answer.size()) ? Answer[static_cast<std::size_t>(value - 1)]
                                                                      : "";
    }

    bool WindowExists(const std::string& title) override { return title == ReceiverWindowTitle; }
    bool OpenClipboard() override { return true; }
    bool ReadClipboardText(std::string& utf8) override {
        Set(ButtonField, Read(AlarmValue) == "1" ? "1" : "0");
        utf8 = ReplyHead;
        for (std::size_t i = 0; i < Fields.size(); ++i) utf8 += (i ? "_" : "") + Fields[i];
        return true;
    }
    bool WriteClipboardText(const std::string& utf8) override {
        if (utf8.rfind("wq=", 0) != 0) return true;
        Answer.clear();
        std::size_t start = 3;
        for (std::size_t end; (end = utf8.find('_', start)) != std::string::npos; start = end + 1)
            Answer.push_back(utf8.substr(start, end - start));
        Answer.push_back(utf8.substr(start));
        ++Answers;
        return true;
    }
    void CloseClipboard() override {}
};

using ReplyFields = std::vector<std::pair<int, std::string>>;

// A step that sets the receiver's reply fields and waits for its condition.
inline Step Reply(ScriptedReceiver& receiver, const char* what, ReplyFields fields, double seconds,
                  std::function<bool()> until = nullptr) {
    return {what, {}, seconds, std::move(until), [&receiver, fields] {
                for (const auto& [field, value] : fields) receiver.Set(field, value);
                return std::vector<int32_t>{};
            }};
}

}  // namespace drive
