// The KVR's roles that the whole ChS4 family runs alike
// (vehicles/chs4_family): its desk, running order and air are the ChS4's.
#include "vehicles/chs4_family/family.h"
#include "vehicles/chs4kvr/chs4kvr.h"

void chs4kvr_SetReadyState() { chs4_family::SetReadyState(); }
void chs4kvr_StepPneumatics() { chs4_family::StepPneumatics(); }
// The KVR's desk also blows the typhon.
void chs4kvr_HandleInput() {
    chs4_family::HandleInput(chs4kvr::Chs4KvrTapMotorPhase, chs4_family::FamilyClickSound, true);
}
