// The ChS4's roles that the whole family runs alike (vehicles/chs4_family).
#include "vehicles/chs4/chs4.h"
#include "vehicles/chs4_family/family.h"

void chs4_SetReadyState() { chs4_family::SetReadyState(); }
void chs4_StepPneumatics() { chs4_family::StepPneumatics(); }
void chs4_HandleInput() { chs4_family::HandleInput(chs4::TapDrivePhase); }
