// Values the route unit reads that belong to units not yet part of the
// build. Each line names its owner; when the owner lands, its own value takes
// the line's place and the readers in route/ switch to it.
#pragma once

#include <cstdint>

// Traffic unit (TrafficTrain.Element): the element under the traffic train's
// first car, on the copy track [3].
inline int32_t TrafficTrainElement = 0;

// Trackside events of the instructor troubles: the element of the obstacle
// of troubles 3 and 4; 0 for none.
inline int32_t BadTrackElement = 0;

// Section registry (LocoSections[1].PosX, PosY, PosZ): section 1's point on
// the driven track.
inline double LocoTrackX = 0.0;
inline double LocoTrackY = 0.0;
inline double LocoTrackZ = 0.0;

// Instructor trouble table (Troubles[n].State: 0 off, 1 on, 2 handled). The
// signal logic asks through this reader; unset, every trouble reads as off.
inline int32_t (*TroubleStateReader)(int32_t number) = nullptr;
inline int32_t TroubleState(int32_t number) { return TroubleStateReader ? TroubleStateReader(number) : 0; }

void ResetRouteInputs();
