/*
 * Draws the driven train and the other trains of the route into the world pass. DrawOwnConsist
 * handles the second locomotive section and every car up to the clamped car count.
 * DrawRemovalConsist handles the traffic train and the partner train. Each body is placed in its
 * own BeginObj3D/EndObj3D block: moved to its position, turned by 90 degrees minus its heading,
 * rolled by CarRoll and pitched by its slope converted from radians to degrees.
 */
#include "render/consists.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dynamics/car_placement.h"
#include "render/object_lights.h"
#include "render/shared_slots.h"
#include "render/vehicle_drawing.h"
#include "route/route_objects.h"
#include "route/traffic.h"
#include "route/troubles.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/settings.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double RadiansToDegrees = 180.0 / Pi;

constexpr int TroubleOncomingTrain = 43;
constexpr int TroubleTrafficSparks = 42;
constexpr int TroubleTrainSparks = 60;
// The traffic train is drawn only this near; farther cars show their LOD.
constexpr int32_t NearElements = 50;
// The car of the traffic train whose current collector sparks.
constexpr int SparkingTrafficCar = 3;

// A car shows its night texture only at night and only if it has one; such a car is drawn without
// the train light set.
bool NightLook(const WorldObject& car) { return NightFlag == 1 && car.NightTexture != 0; }

// Sparks under a car: the flashing model, untextured and bright.
void DrawSparks() {
    qb::Position3D(0.0f, 0.0f, 0.5f);
    qb::SetTexture(0);
    qb::Color3D(0xDDFFFF, 255, 0, 0.0f);
    qb::DrawModel(SharedModel(SparksModelSlot), 0, 1);
}

void DrawSecondSection() {
    // The section list is indexed from 1, so index 2 exists only when the list holds at least
    // three records.
    if (SectionCount < 2 || LocoSections.size() < 3) return;
    const LocoSection& section = LocoSections[2];
    qb::BeginObj3D();
    SetTrainLights();
    qb::Position3D(static_cast<float>(section.DrawX), static_cast<float>(section.DrawY),
                   static_cast<float>(section.PosZ));
    qb::RotateZ(static_cast<float>(90.0 - section.SectionHeading));
    qb::RotateY(static_cast<float>(CarRoll(Odometer)));
    qb::RotateX(static_cast<float>(-section.SectionPitch * RadiansToDegrees));
    qb::SetTexture(section.BodyTexture);
    qb::DrawModel(section.BodyModel, 0, 1);
    qb::DeactiveLight(-1);
    qb::EndObj3D();
}

// k runs from 1 to count, so k == count is the last car and k == count - 4 is the fifth car from
// the end, where the sparks appear.
void DrawWagon(const Wagon& car, int32_t k, int32_t count) {
    qb::BeginObj3D();
    if (NightLook(car)) {
        qb::SetTexture(car.NightTexture);
    } else {
        SetTrainLights();
        qb::SetTexture(car.Texture);
    }
    qb::Position3D(static_cast<float>(car.DrawX), static_cast<float>(car.DrawY), static_cast<float>(car.Z));
    qb::RotateZ(static_cast<float>(90.0 - car.AngleZ));
    // A derailed last car lies askew.
    if (k == count && LastWagonDerailed == 1) qb::RotateZ(30.0f);
    // Each car's roll is sampled 25 m further along than the car before it, which shifts the 20 m
    // sway by a quarter period from car to car; uncoupled cars do not roll.
    if (WagonsCoupled == 1) qb::RotateY(static_cast<float>(CarRoll(Odometer + 25.0 * k)));
    qb::RotateX(static_cast<float>(-car.AngleX * RadiansToDegrees));
    qb::DrawModel(car.Model, 0, 1);
    qb::DeactiveLight(-1);
    if (k == count - 4 && TroubleState(TroubleTrainSparks) == 1) DrawSparks();
    qb::EndObj3D();
}

void DrawPantographs(const Wagon& car) {
    for (const CarPantograph* pantograph : {&car.Pantograph1, &car.Pantograph2}) {
        if (pantograph->RaiseHeight > 0.0f)
            DrawPantographTp(0.0f, pantograph->Offset, pantograph->BaseHeight, 0.0f, pantograph->RaiseHeight, 1.0f);
    }
}

void DrawOtherCar(Wagon& car, int32_t k, bool useLod, bool sparks) {
    qb::BeginObj3D();
    // The car's header names its object kind, whose files bind on first use.
    if (!car.TextureBound) BindObjectResources(car, BindTextures);
    if (!car.ModelBound) BindObjectResources(car, BindModel);
    bool lit = !NightLook(car);
    if (lit) {
        SetTrainLights();
        qb::SetTexture(car.Texture);
    } else {
        qb::SetTexture(car.NightTexture);
    }
    qb::Position3D(static_cast<float>(car.X), static_cast<float>(car.Y), static_cast<float>(car.Z));
    qb::RotateZ(static_cast<float>(90.0 - car.AngleZ));
    qb::RotateX(static_cast<float>(-car.AngleX * RadiansToDegrees));
    // The LOD model replaces the full model only when one exists; a car without one keeps its full
    // model even far away.
    qb::DrawModel(useLod && car.LodModel != 0 ? car.LodModel : car.Model, 1, 1);
    if (lit) qb::DeactiveLight(-1);
    if (sparks && k == SparkingTrafficCar) DrawSparks();
    DrawPantographs(car);
    qb::EndObj3D();
}

void DrawOtherTrain(OtherTrain& train, bool sparks) {
    int32_t cars = std::min<int32_t>(train.CarCount, MaxOtherTrainCars);
    // Distance is counted in track elements from the driven train. For example, elements 120 and
    // 60 are 60 apart, which is more than 50, so LOD models are used.
    bool useLod = std::abs(train.Element - CurrentTrackElement) > NearElements;
    for (int32_t k = 1; k <= cars; ++k) DrawOtherCar(train.Cars[static_cast<std::size_t>(k)], k, useLod, sparks);
}

}  // namespace

double CarRoll(double s) {
    // At s = 0 both cosines are 1, so at 18 m/s the roll is 18 / 90 = 0.2 degrees.
    return std::fabs(std::cos(1.2 * s * Pi / 90.0)) * std::cos(1.2 * s * Pi / 12.0) * TrainSpeedAbsMs / 90.0;
}

void DrawOwnConsist() {
    DrawSecondSection();
    int32_t count = std::clamp(WagonsAmount, 0, MaxWagons);
    for (int32_t k = 1; k <= count; ++k) DrawWagon(Wagons[static_cast<std::size_t>(k)], k, count);
}

void DrawRemovalConsist() {
    // Because of this check, the traffic train is only ever drawn within 50 elements, so it always
    // gets full models; only the partner train can fall back to LOD.
    if (TrafficTrain.CarCount > 0 && std::abs(TrafficTrain.Element - CurrentTrackElement) < NearElements)
        DrawOtherTrain(TrafficTrain, TroubleState(TroubleTrafficSparks) == 1);
    if (TroubleState(TroubleOncomingTrain) == 2 && PartnerTrain.CarCount > 0) DrawOtherTrain(PartnerTrain, false);
}
