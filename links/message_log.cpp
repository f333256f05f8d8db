#include "links/message_log.h"

#include <mutex>

#include "state/variables.h"

namespace {

// The log is written by the network thread while the frame reads it, so
// every access holds this lock; nothing else is ever locked under it.
std::mutex MessageLogMutex;
MessageLogTexts MessageLog;

}  // namespace

void AddLogMessage(const std::string& text) {
    std::string stamped = std::to_string(Hour) + "." + std::to_string(Minute) + " " + text;
    std::lock_guard lock(MessageLogMutex);
    for (int k = 1; k <= MessageLogLines; ++k) {
        if (MessageLog[k].empty()) {
            MessageLog[k] = std::move(stamped);
            return;
        }
    }
    for (int k = 1; k < MessageLogLines; ++k) MessageLog[k] = std::move(MessageLog[k + 1]);
    MessageLog[MessageLogLines] = text;
}

MessageLogTexts MessageLogSnapshot() {
    std::lock_guard lock(MessageLogMutex);
    return MessageLog;
}

void ResetMessageLog() {
    std::lock_guard lock(MessageLogMutex);
    MessageLog = MessageLogTexts();
}
