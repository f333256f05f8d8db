#include "route/traffic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "links/network.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

constexpr int TroubleResetTraffic = 39;   // "reset_traffic"
constexpr int TroubleTrafficFaster = 40;  // "traffic_speed+20"
constexpr int TroubleTrafficSlower = 41;  // "traffic_speed-20"
constexpr int TroubleOncoming = 43;       // "mvps_navstrechu": 1 start, 2 running
constexpr int TroubleRunaway = 68;        // "runaway_wagons"
constexpr int TroubleSentAway = 69;       // "udalenie"

// The traffic train runs on a copy of the driven track as it was read, so
// that branch tracks and the console's shift do not carry it off the line.
constexpr int32_t CopyTrack = 3;

constexpr double TrafficSpeedStep = 20.0 / 3.6;  // m/s, troubles 40 and 41
// The traffic train stands while it is no more than this many elements
// behind the driven train's tail (it waits behind the train it follows).
constexpr int32_t WaitBehindElements = 30;
// Beyond this many elements from the driven train only car 1 moves.
constexpr int32_t NearElements = 30;
// A tail standing more than this far aside is on a siding: the traffic
// train passes it.
constexpr double SidingShift = 4.0;  // m
constexpr double FastForwardFactor = 400.0;  // Ctrl+Up
constexpr double RunawayStep = 0.5;          // m per tick
constexpr double RunawayStart = 10000.0;     // m ahead
constexpr double SentAwayDistance = 15000.0; // m ahead
constexpr double TrafficStartAhead = 1000.0; // m ahead at a reset

constexpr double OncomingSpeed = 22.0;       // m/s on double track
constexpr double OncomingBraking = 0.5;      // m/s per tick towards a single-track stretch
constexpr double OncomingStartAhead = 900.0; // m
constexpr int32_t OncomingPassedElements = 30;
constexpr double HornRangeXY = 50.0;  // m in x and in y
constexpr int HornSlot = 17;          // the whistle
constexpr double HornGain = 0.5;
constexpr float HornFadeStep = 0.02f;

constexpr int OncomingCars = 5;
constexpr double Er9CarLength = 21.0;

int32_t OtherTrack() { return 3 - DrivenTrack(); }

const TrackElement* ElementOn(int32_t track, int32_t element) {
    return IsTrackElement(track, element) ? &TrackArrays[track][element] : nullptr;
}

const TrackElement* DrivenElement(int32_t element) { return ElementOn(DrivenTrack(), element); }

bool Held(int32_t key) { return qb::IsKeyPressed(key) != 0; }

// Moves a car's point along a track, with its pitch and heading. The copy
// track holds the driven track's elements without the turn that track 2's
// headings get, so on route 2 the traffic train would face backwards: its
// heading is turned round here as the driven track's would be.
void MoveCar(Wagon& car, int32_t track, int32_t& element, double distance) {
    if (!IsTrackElement(track, element)) return;
    MoveAlongTrack(car.X, car.Y, car.Z, track, element, car.AngleX, car.AngleZ, distance);
    if (track == CopyTrack && DrivenTrack() == 2) {
        car.AngleZ += 180.0;
        car.AngleX = -car.AngleX;
    }
}

// Puts a car's point on the start of an element; an element off the track
// leaves the point where it is.
void PutAtElementStart(Wagon& car, int32_t track, int32_t element) {
    const TrackElement* start = ElementOn(track, element);
    if (!start) return;
    car.X = start->X1;
    car.Y = start->Y1;
    car.Z = start->Z1;
}

// Gives a car its object kind and length; a new kind drops what was bound
// for the old one, so the drawing binds the new kind's files.
void NameCar(Wagon& car, const std::string& name, double length) {
    if (car.Name != name) {
        car.Name = name;
        car.Model = car.LodModel = car.ShadowModel = 0;
        car.Texture = car.NightTexture = 0;
        car.ShadowNumber = 0;
        car.ModelBound = car.TextureBound = 0;
    }
    car.Length = length;
}

// Cars 2 on, each its predecessor's length further along the track by the
// signed factor, from a copy of car 1's point; the train's element stays car 1's.
void PlaceCarsBehind(OtherTrain& train, int32_t track, double factor) {
    const int32_t count = CarsInUse(train);
    if (count < 2) return;
    Wagon walker = train.Cars[1];
    int32_t element = train.Element;
    for (int32_t k = 2; k <= count; ++k) {
        MoveCar(walker, track, element, factor * train.Cars[k - 1].Length);
        MoveCar(walker, track, element, 0.0);
        Wagon& car = train.Cars[k];
        car.X = walker.X;
        car.Y = walker.Y;
        car.Z = walker.Z;
        car.AngleX = walker.AngleX;
        car.AngleZ = walker.AngleZ;
    }
}

// Where car 1 of the traffic train was last put ahead, and from where: the
// walk of 15 km while trouble 69 holds it away takes hundreds of elements
// every tick, and gives the same place until the driven train reaches its
// next element or the track is written (every write, the world's shift and
// a fresh reading among them, goes through EditTrackArrays(), which counts
// it).
struct PlacedAhead {
    bool Valid = false;
    // What the place follows from.
    int32_t From = 0;
    double Distance = 0.0;
    int32_t Direction = 0, Driven = 0;
    uint64_t TrackEdits = 0;
    // The place.
    int32_t Element = 0;
    double X = 0.0, Y = 0.0, Z = 0.0, Pitch = 0.0, Heading = 0.0;
};

PlacedAhead LastPlacedAhead;

// The traffic train's car 1 at the driven train's element, then the
// distance ahead on the copy track.
void PutTrafficTrainAhead(double distance) {
    OtherTrain& train = TrafficTrain;
    Wagon& car = train.Cars[1];
    train.Element = CurrentTrackElement;
    PlacedAhead& last = LastPlacedAhead;
    if (last.Valid && last.From == train.Element && last.Distance == distance && last.Direction == RouteDirection &&
        last.Driven == DrivenTrack() && last.TrackEdits == TrackArraysEdits()) {
        train.Element = last.Element;
        car.X = last.X;
        car.Y = last.Y;
        car.Z = last.Z;
        car.AngleX = last.Pitch;
        car.AngleZ = last.Heading;
        return;
    }
    PutAtElementStart(car, CopyTrack, train.Element);
    MoveCar(car, CopyTrack, train.Element, distance * RouteDirection);
    // Only a walk from an element on the track to one on it is kept.
    if (!IsTrackElement(CopyTrack, CurrentTrackElement) || !IsTrackElement(CopyTrack, train.Element)) return;
    last = {true,          CurrentTrackElement, distance, RouteDirection, DrivenTrack(), TrackArraysEdits(),
            train.Element, car.X,               car.Y,    car.Z,          car.AngleX,    car.AngleZ};
}

double FreeDrivingTrafficSpeed(uint8_t mode, double keep) {
    switch (mode) {
        case 0: return 80.0 / 3.6;
        case 1: return 40.0 / 3.6;
        case 2: return 70.0 / 3.6;
        case 3: return 100.0 / 3.6;
        default: return keep;
    }
}

// The traffic train runs unless it waits in the stretch from 30 elements
// behind the driven train's tail up to its head; past a tail standing on a
// siding it always runs.
bool TrafficTrainRuns() {
    const int32_t element = TrafficTrain.Element;
    const TrackElement* tail = DrivenElement(TailTrackElement);
    const bool tailOnSiding = tail && std::fabs(tail->LateralShift) > SidingShift;
    if (DrivenTrack() == 1)
        return element > CurrentTrackElement || element < TailTrackElement - WaitBehindElements || tailOnSiding;
    return element < CurrentTrackElement || element > TailTrackElement + WaitBehindElements || tailOnSiding;
}

void MoveTrafficTrain() {
    OtherTrain& train = TrafficTrain;
    Wagon& head = train.Cars[1];
    if (TroubleState(TroubleRunaway) != 0) {
        // Runaway wagons roll back towards the driven train until they hit it.
        if (CrashLevel == 0.0f) MoveCar(head, CopyTrack, train.Element, -RunawayStep * RouteDirection);
        return;
    }
    if (!TrafficTrainRuns()) return;
    MoveCar(head, CopyTrack, train.Element, RouteDirection * train.StepDistance);
    if (Held(VkControl) && Held(VkUp))
        MoveCar(head, CopyTrack, train.Element, RouteDirection * train.StepDistance * FastForwardFactor);
}

void PlaceTrafficCars() {
    OtherTrain& train = TrafficTrain;
    if (std::abs(train.Element - CurrentTrackElement) < NearElements) {
        PlaceCarsBehind(train, CopyTrack, -RouteDirection);
    } else if (CarsInUse(train) >= 1) {
        // Far away only the last car follows car 1, for the collision test.
        Wagon& last = train.Cars[CarsInUse(train)];
        last.X = train.Cars[1].X;
        last.Y = train.Cars[1].Y;
    }
}

// No oncoming train where the tracks run together and the driven train is
// on the main line: there is no second track to run on.
void StartOncomingTrain() {
    OtherTrain& train = PartnerTrain;
    SetTroubleState(TroubleOncoming, 2);
    train.Element = CurrentTrackElement;
    train.HornSounded = 0.0f;
    const TrackElement* one = ElementOn(1, CurrentTrackElement);
    const TrackElement* two = ElementOn(2, CurrentTrackElement);
    const TrackElement* driven = DrivenElement(CurrentTrackElement);
    if (one && two && TracksCoincide(*one, *two) && driven && driven->LateralShift == 0.0f)
        SetTroubleState(TroubleOncoming, 0);
    if (TroubleState(TroubleOncoming) != 2) return;
    const int32_t track = OtherTrack();
    for (int32_t k = 1; k <= CarsInUse(train); ++k) PutAtElementStart(train.Cars[k], track, CurrentTrackElement);
    MoveCar(train.Cars[1], track, train.Element, OncomingStartAhead * RouteDirection);
}

bool IsCrossoverMarker(const std::string& marker) {
    return marker == "2-1" || marker == "1-2" || marker == "2+1" || marker == "1+2";
}

void RunOncomingTrain() {
    OtherTrain& train = PartnerTrain;
    const int32_t track = OtherTrack();
    train.StepDistance = train.Speed / TicksPerSecond;

    // Full speed on double track; towards a single-track stretch or a
    // crossover it brakes, unless the driven train stands aside on a siding.
    const TrackElement* driven = DrivenElement(CurrentTrackElement);
    const TrackElement* one = ElementOn(1, train.Element);
    const TrackElement* two = ElementOn(2, train.Element);
    const bool drivenAside = driven && driven->LateralShift != 0.0f;
    const bool doubleTrack = one && two && !TracksCoincide(*one, *two) && !IsCrossoverMarker(one->Marker);
    if (drivenAside || doubleTrack) {
        train.Speed = OncomingSpeed;
    } else if (train.Speed > 0.0) {
        // Braking ends at a stand: the train never backs away.
        train.Speed = std::max(0.0, train.Speed - OncomingBraking);
    }

    if (CarsInUse(train) >= 1) {
        MoveCar(train.Cars[1], track, train.Element, -RouteDirection * train.StepDistance);
        MoveCar(train.Cars[1], track, train.Element, 0.0);
        PlaceCarsBehind(train, track, RouteDirection);
    }

    const bool passed = DrivenTrack() == 1
                            ? CurrentTrackElement > train.Element + OncomingPassedElements || train.Element == 1
                            : CurrentTrackElement < train.Element - OncomingPassedElements ||
                                  train.Element == TrackElementCount;
    if (passed) SetTroubleState(TroubleOncoming, 0);

    double x = 0.0, y = 0.0, z = 0.0;
    LocomotiveTrackPoint(x, y, z);
    const Wagon& head = train.Cars[1];
    if (std::fabs(x - head.X) < HornRangeXY && std::fabs(y - head.Y) < HornRangeXY && train.HornSounded == 0.0f) {
        SetSoundOnOff(1, HornSlot, HornGain);
        train.HornSounded = 1.0f;
    }
    if (train.HornSounded == 1.0f) FadeSound(HornSlot, HornFadeStep, 0.0);
}

// --- the network partner's train ----------------------------------------------

struct LocomotiveCars {
    uint16_t Type;
    const char* FirstName;
    double FirstLength;
    const char* SecondName;  // nullptr: one locomotive car
    double SecondLength;
};

// The partner's locomotive in front of its wagons, by type code.
constexpr LocomotiveCars PartnerLocomotives[] = {
    {523, "chs4kvr", 22.0, nullptr, 0.0},       {524, "chs4kvr", 22.0, nullptr, 0.0},
    {621, "chs4t", 22.0, nullptr, 0.0},         {1462, "m62", 22.0, nullptr, 0.0},
    {812, "chs8a", 16.5, "chs8b", 21.0},        {880, "vl80t_a", 16.0, "vl80t_b", 20.5},
    {882, "vl82a", 16.0, "vl82b", 20.5},        {21014, "2te10u_a", 17.0, "2te10u_b", 21.5},
};

bool IsMultipleUnit(uint16_t type) { return type == 3154 || type == 3159; }

// Cars of the partner train: a multiple unit is all wagons, locomotives of
// one car or two sections come in front. Counted wide, then held to the
// table, so a wagon count near 255 cannot wrap round.
int32_t PartnerCarCount(uint16_t type, int32_t wagons) {
    int32_t locomotiveCars = 2;
    if (IsMultipleUnit(type)) locomotiveCars = 0;
    if (type == 523 || type == 524 || type == 621 || type == 1462) locomotiveCars = 1;
    return std::clamp(wagons + locomotiveCars, 0, MaxOtherTrainCars);
}

void BuildPartnerTrain(const PartnerMessageRecord& message) {
    OtherTrain& train = PartnerTrain;
    train.TrainNumber = message.TrainNumber;
    train.Element = message.Element;
    train.Speed = message.Speed;
    train.CarCount = static_cast<uint8_t>(PartnerCarCount(message.LocomotiveType, message.WagonCount));
    const int32_t count = CarsInUse(train);
    const int32_t track = OtherTrack();
    for (int32_t k = 1; k <= count; ++k) {
        Wagon& car = train.Cars[k];
        PutAtElementStart(car, track, train.Element);
        if (message.WagonKind == 0) NameCar(car, "plac_wagon", 25.0);
        if (message.WagonKind == 1) NameCar(car, "gondola", 14.0);
        if (IsMultipleUnit(message.LocomotiveType)) NameCar(car, "ed4m_mot", 22.0);
    }
    if (count >= 1 && IsMultipleUnit(message.LocomotiveType)) {
        NameCar(train.Cars[1], "ed4m_gol", 22.0);
        NameCar(train.Cars[count], "ed4m_hvost", 22.0);
    }
    for (const LocomotiveCars& row : PartnerLocomotives) {
        if (row.Type != message.LocomotiveType) continue;
        if (count >= 1) NameCar(train.Cars[1], row.FirstName, row.FirstLength);
        if (row.SecondName && count >= 2) NameCar(train.Cars[2], row.SecondName, row.SecondLength);
    }
}

}  // namespace

int32_t CarsInUse(const OtherTrain& train) { return std::min<int32_t>(train.CarCount, MaxOtherTrainCars); }

void ResetTraffic() {
    OtherTrain& traffic = TrafficTrain;
    traffic.Element = CurrentTrackElement;
    traffic.CarCount = 1;
    Wagon& coach = traffic.Cars[1];
    PutAtElementStart(coach, CopyTrack, traffic.Element);
    NameCar(coach, "plac_wagon", coach.Length);
    traffic.Speed = FreeDrivingTrafficSpeed(scenery, traffic.Speed);
    MoveCar(coach, CopyTrack, traffic.Element, TrafficStartAhead * RouteDirection);

    OtherTrain& oncoming = PartnerTrain;
    oncoming.CarCount = OncomingCars;
    for (int32_t k = 1; k <= OncomingCars; ++k) NameCar(oncoming.Cars[k], "er9_pric", Er9CarLength);
    NameCar(oncoming.Cars[1], "er9_gol", Er9CarLength);
    NameCar(oncoming.Cars[OncomingCars], "er9_hv", Er9CarLength);
    // The motor cars carry the pantographs; the middle one is raised to the wire.
    for (int32_t k = 2; k <= 4; ++k) {
        oncoming.Cars[k].Pantograph1.BaseHeight = 4.4f;
        oncoming.Cars[k].Pantograph1.RaiseHeight = k == 3 ? 1.5f : 0.2f;
    }
    oncoming.Speed = OncomingSpeed;
}

void StepTraffic() {
    OtherTrain& traffic = TrafficTrain;
    if (TroubleState(TroubleResetTraffic) == 1) {
        SetTroubleState(TroubleResetTraffic, 0);
        ResetTraffic();
    }
    if (TroubleState(TroubleTrafficFaster) == 1) {
        SetTroubleState(TroubleTrafficFaster, 0);
        traffic.Speed += TrafficSpeedStep;
    }
    if (TroubleState(TroubleTrafficSlower) == 1) {
        SetTroubleState(TroubleTrafficSlower, 0);
        // A slow train may end up backing; a standing one stays.
        traffic.Speed = traffic.Speed > 0.0 ? traffic.Speed - TrafficSpeedStep : 0.0;
    }
    traffic.StepDistance = traffic.Speed / TicksPerSecond;
    MoveTrafficTrain();
    PlaceTrafficCars();

    if (TroubleState(TroubleOncoming) == 1) StartOncomingTrain();
    if (TroubleState(TroubleOncoming) == 2) RunOncomingTrain();

    if (TroubleState(TroubleRunaway) == 1) {
        SetTroubleState(TroubleRunaway, 2);
        PutTrafficTrainAhead(RunawayStart);
    }
    if (TroubleState(TroubleSentAway) == 1) {
        SetTroubleState(TroubleRunaway, 0);
        PutTrafficTrainAhead(SentAwayDistance);
    }
}

void StepPartnerTrain() {
    const PartnerMessageRecord message = PartnerMessage;
    OtherTrain& train = PartnerTrain;
    if (message.TrainNumber == 0) {
        train.TrainNumber = 0;
        SetTroubleState(TroubleOncoming, 0);
        return;
    }
    if (!std::isfinite(message.Speed)) return;
    if (message.TrainNumber != train.TrainNumber) {
        // A train is only built on an element of the other track.
        if (!IsTrackElement(OtherTrack(), message.Element)) return;
        BuildPartnerTrain(message);
    }
    SetTroubleState(TroubleOncoming, 2);
    train.Speed = message.Speed;
    train.StepDistance = train.Speed / TicksPerSecond;
    if (CarsInUse(train) < 1) return;
    const int32_t track = OtherTrack();
    MoveCar(train.Cars[1], track, train.Element, -RouteDirection * train.StepDistance);
    MoveCar(train.Cars[1], track, train.Element, 0.0);
    PlaceCarsBehind(train, track, RouteDirection);
}

bool TracksCoincide(const TrackElement& a, const TrackElement& b) {
    auto near = [](float p, float q) { return std::fabs(static_cast<double>(p) - q) < 2.0; };
    return (near(a.X1, b.X1) && near(a.Y1, b.Y1)) || (near(a.X2, b.X2) && near(a.Y2, b.Y2));
}

void ResetTrafficState() {
    TrafficTrain = OtherTrain();
    PartnerTrain = OtherTrain();
    LastPlacedAhead = PlacedAhead();
}
