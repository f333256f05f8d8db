#include "dynamics/car_placement.h"

#include <cmath>
#include <string>
#include <string_view>

#include "route/track.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

// Cars from this one on take pitch and heading from the first element their
// move entered, which saves a lookup per car on long trains.
constexpr int32_t CarsWithOwnElement = 9;
constexpr double Gravity = 9.8;

// A point travelling back along the driven track.
struct TrackPoint {
    double X = 0.0, Y = 0.0, Z = 0.0;
    double Pitch = 0.0, Heading = 0.0;
    int32_t Element = 0;
};

void Move(TrackPoint& point, double distance) {
    MoveAlongTrack(point.X, point.Y, point.Z, DrivenTrack(), point.Element, point.Pitch, point.Heading, distance);
}

// Asked for every car ten times a second: compared as a view, which knows
// the length of "b" without counting it.
bool OnJunction(int32_t element) {
    int32_t track = DrivenTrack();
    return IsTrackElement(track, element) &&
           std::string_view(TrackArrays[track][static_cast<std::size_t>(element)].Marker) == "b";
}

// A heading turns towards its target at a rate that grows with speed; across
// north (or for a car turned round) the long way would be the wrong way, so
// beyond 179 degrees it jumps.
void FollowHeading(double& heading, double target) {
    if (std::fabs(target - heading) > 179.0)
        heading = target;
    else if (target != heading)
        heading += (target - heading) * (TrainSpeedAbsKmh / 30.0 + 1.0) / TicksPerSecond;
}

void PlaceSecondSection(TrackPoint& point) {
    LocoSection& first = LocoSections[1];
    LocoSection& second = LocoSections[2];
    Move(point, -SectionLength * RouteDirection);
    Move(point, 0.0);
    second.PosX = point.X;
    second.PosY = point.Y;
    second.PosZ = point.Z;
    second.DrawX = point.X;
    second.DrawY = point.Y;
    double target = point.Heading;
    if (OnJunction(point.Element)) CalcTrackBezier(point.Element, second.DrawX, second.DrawY, target, point.X, point.Y);
    FollowHeading(second.SectionHeading, target);
    second.SectionPitch = point.Pitch;
    // Driving from the rear cab: the sections swap places on the drawing.
    if (LocoReversed == 1) {
        first.DrawX = second.PosX;
        first.DrawY = second.PosY;
        second.DrawX = first.PosX;
        second.DrawY = first.PosY;
        second.SectionHeading = first.SectionHeading + 180.0;
    }
}

void PlaceCar(Wagon& car, int32_t number, TrackPoint& point, uint8_t smooth) {
    double distance = number == 1 ? 0.5 * (SectionLength + WagonLength) : static_cast<double>(WagonLength);
    Move(point, -distance * RouteDirection);
    if (number <= CarsWithOwnElement) Move(point, 0.0);
    WagonsGradeForce += -std::sin(point.Pitch) * WagonMass * Gravity;
    car.X = point.X;
    car.Y = point.Y;
    car.Z = point.Z;
    car.DrawX = point.X;
    car.DrawY = point.Y;
    car.AngleX = point.Pitch;
    double target = point.Heading;
    if (OnJunction(point.Element)) CalcTrackBezier(point.Element, car.DrawX, car.DrawY, target, car.X, car.Y);
    if (smooth == 1)
        FollowHeading(car.AngleZ, target);
    else
        car.AngleZ = target;
}

}  // namespace

void PlaceTrainCars(uint8_t smooth) {
    if (SectionCount < 1 || LocoSections.size() < 2) return;
    const LocoSection& first = LocoSections[1];
    TrackPoint point{first.PosX, first.PosY, first.PosZ, first.SectionPitch, first.SectionHeading,
                     CurrentTrackElement};
    if (SectionCount >= 2 && LocoSections.size() > 2) PlaceSecondSection(point);

    WagonsGradeForce = 0.0;
    if (WagonsCoupled == 1) {
        int32_t cars = WagonsAmount;
        if (cars > MaxWagons) {
            AddMissingFile("Too many wagons: only the first " + std::to_string(MaxWagons) + " are coupled");
            cars = MaxWagons;
        }
        for (int32_t i = 1; i <= cars; ++i) PlaceCar(Wagons[static_cast<std::size_t>(i)], i, point, smooth);
    }
    TailTrackElement = point.Element;
}

void ResetCarPlacement() {
    Wagons = {};
}
