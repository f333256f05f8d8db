#include "links/receiver.h"

void ExchangeWithReceiver() {}

void ResetReceiver() {
    ReceiverPresent = 0;
    ReceiverReplyKind.clear();
}
