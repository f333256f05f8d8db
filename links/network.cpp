#include "links/network.h"

void NetConnect() {}
void NetSendPosition() {}
void NetLogout() {}

void ResetNetwork() {
    NetLogin = NetLoginRecord();
    PartnerMessage = PartnerMessageRecord();
}
