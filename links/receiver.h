// The link to the outside receiver program: texts exchanged through the
// clipboard while its window exists.
#pragma once

#include <cstdint>
#include <string>

inline uint8_t ReceiverPresent = 0;
inline std::string ReceiverReplyKind;  // "d9" or "k2"

// One exchange, every 0.1 s.
void ExchangeWithReceiver();

void ResetReceiver();
