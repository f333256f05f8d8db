// A small hand-made vehicle for the panel tests, registered through the
// shared registries and the circuit add procedures the way a vehicle loader
// does: a machine-room plan with running gear, pantographs, a fan and a hand
// brake; one pop-up panel with breakers, terminals, a device, a door, an air
// valve, a gauge, two controls and the two end cocks; a bottom panel.
//
// Its circuit, besides the supply 100 and the return 999:
//   10 breaker contact (fed from 100) -> 11 lamp (a load, to the return)
//   20 a dead end fed from 100        | 21 a load to the return, unfed
//   30 device contact (open)  -> 31 load to the return
//   40 door interlock (closed) -> 41 load to the return
// A jumper from terminal 1 (element 20) to terminal 2 (element 21) feeds 21.
#pragma once

#include <cstdint>
#include <string>

#include "circuits/circuit_model.h"
#include "dynamics/cab_controls.h"
#include "dynamics/train_brakes.h"
#include "platform/cp1251.h"
#include "render/panels.h"
#include "state/cab_views.h"
#include "state/registries.h"
#include "state/resources.h"

namespace panel_vehicle {

struct Picture {
    const char* File;
    int32_t Width, Height;
};

// Every picture the vehicle and the panels load, with its size; the fake
// engine answers these sizes, the screen test paints the files.
inline constexpr Picture Pictures[] = {
    {"data\\fixture\\plan.bmp", 1000, 500},     {"data\\fixture\\panel.bmp", 640, 480},
    {"data\\fixture\\bottom.bmp", 400, 150},    {"data\\fixture\\wheel.bmp", 96, 96},
    {"data\\fixture\\bogie.bmp", 300, 60},      {"data\\fixture\\fan1.bmp", 80, 80},
    {"data\\fixture\\fan2.bmp", 80, 80},        {"data\\fixture\\fan3.bmp", 80, 80},
    {"data\\fixture\\handbrake0.bmp", 40, 60},  {"data\\fixture\\handbrake1.bmp", 40, 60},
    {"data\\fixture\\knife0.bmp", 50, 90},      {"data\\fixture\\knife1.bmp", 50, 90},
    {"data\\fixture\\knife_live.bmp", 50, 90},  {"data\\fixture\\door.bmp", 200, 300},
    {"data\\fixture\\switch0.bmp", 40, 40},     {"data\\fixture\\switch1.bmp", 40, 40},
    {"data\\fixture\\rotary0.bmp", 60, 60},     {"data\\fixture\\rotary1.bmp", 60, 60},
    {"data\\fixture\\rotary2.bmp", 60, 60},     {"data\\fixture\\rotary3.bmp", 60, 60},
};

// The shared pictures of the panels, as the initialisation names them.
inline constexpr Picture SharedPictures[] = {
    {"data\\loc\\kran.jpg", 40, 40},       {"Data\\loc\\add_jumper.bmp", 48, 48},
    {"Data\\loc\\del_jumper.bmp", 48, 48}, {"Data\\loc\\ventil0.bmp", 32, 32},
    {"Data\\loc\\manometr.bmp", 128, 128}, {"Data\\loc\\manometr_str.bmp", 128, 128},
    {"Data\\loc\\ognegas.bmp", 32, 64},    {"Data\\loc\\kolodka.bmp", 12, 40},
};

// Circuit elements and terminals named in the tests.
constexpr int32_t BreakerElement = 10;
constexpr int32_t LampElement = 11;
constexpr int32_t FedDeadEnd = 20;
constexpr int32_t UnfedLoad = 21;
constexpr int32_t DeviceElement = 30;
constexpr int32_t DoorElement = 40;
constexpr int32_t RearCock = 9712;
constexpr int32_t FrontCock = 9713;
constexpr int32_t BrakeCylinder = 601;
constexpr int32_t ValveElement = 50;
// A control stepped by Shift+K / K up to 3 and one cycling through 0..3.
constexpr int32_t StoppingControl = 70;
constexpr int32_t CyclingControl = 71;
constexpr int32_t KeyK = 0x4B;

// Where things are: the panel (view 2) opens from (100..160, 300..400) on
// the plan; on the panel the lamp breaker sits at (40, 40) at scale 0.5
// (32 x 80 pixels), the terminals at (300, 100) and (400, 100), the rear end
// cock at (500, 100), the device at (200, 250), the door over (450..640,
// 180..480).
constexpr int PanelView = 2;
constexpr int BottomView = 3;

inline void LoadSharedPictures() {
    // Slots 1 to 57 as the initialisation fills them; only the panels' own
    // pictures matter here, the rest stand in under placeholder names.
    const std::pair<int, const char*> named[] = {
        {2, "data\\loc\\kran.jpg"},          {3, "Data\\loc\\azv1a.bmp"},       {4, "Data\\loc\\azv1b.bmp"},
        {5, "Data\\loc\\add_jumper.bmp"},    {6, "Data\\loc\\del_jumper.bmp"},  {9, "Data\\loc\\ventil0.bmp"},
        {10, "Data\\loc\\ventil1.bmp"},      {11, "Data\\loc\\manometr.bmp"},   {12, "Data\\loc\\manometr_str.bmp"},
        {13, "Data\\loc\\ognegas.bmp"},      {14, "Data\\loc\\kolodka.bmp"},    {15, "Data\\loc\\azv2a.bmp"},
        {16, "Data\\loc\\azv2b.bmp"},        {17, "Data\\loc\\azv2c.bmp"},      {23, "Data\\loc\\azv3a.bmp"},
        {24, "Data\\loc\\azv3b.bmp"},        {40, "Data\\loc\\ventil2.bmp"},    {47, "data\\global\\drop_on_glass.tga"},
        {57, "Data\\global\\smoke.tga"},
    };
    for (int slot = 1; slot <= 57; ++slot) {
        std::string file = "placeholder" + std::to_string(slot) + ".bmp";
        for (const auto& [number, name] : named)
            if (number == slot) file = name;
        AddResTexture(file, -1);
    }
}

inline uint16_t LoadPicture(const char* file) { return static_cast<uint16_t>(LoadTextureAuto(file, 0, 0xFF0000)); }

inline void RegisterViews() {
    AddCabView(0, 0, 0, 0, 0, "data\\fixture\\plan.bmp", "");
    AddCabView(1, 100, 300, 160, 400, "data\\fixture\\panel.bmp", "Щит автоматов"_cp);
    AddCabView(255, 0, 0, 0, 0, "data\\fixture\\bottom.bmp", "");
    MachineRoomCabRect = {0, 300, 80, 380};
    MachineRoomWalkRect = {900, 300, 980, 450};
}

inline void RegisterCircuit() {
    struct Row {
        int32_t Id, Feeder;
        uint8_t Load, Closed;
    };
    constexpr Row rows[] = {
        {1, 100, 0, 1},  {2, 100, 0, 1},  {10, 100, 0, 1}, {11, 10, 1, 1}, {20, 100, 0, 1},
        {21, 21, 1, 1},  {30, 100, 0, 0}, {31, 30, 1, 1},  {40, 100, 0, 1}, {41, 40, 1, 1},
        {12, 100, 0, 1}, {13, 12, 1, 1},  {14, 100, 0, 1}, {15, 14, 1, 1},  {50, 100, 0, 1},
    };
    for (const Row& row : rows) AddCircuitElement(row.Id, row.Feeder, row.Load, row.Closed, 0, 0, 0, 0);
    for (int32_t load : {11, 13, 15, 21, 31, 41}) AddCircuitLink(load, 999, 1);
    AddRelay(BreakerElement, 40, 40, 1, PanelView, 1, 0.5f);
    AddRelay(12, 90, 40, 1, PanelView, 2, 0.5f);
    AddRelay(14, 140, 40, 0, PanelView, 3, 0.5f);
    AddTerminalPoint(300, 100, FedDeadEnd, PanelView, 9);
    AddTerminalPoint(400, 100, UnfedLoad, PanelView, 9);
}

inline void RegisterRunningGear() {
    AddSection(2, 0, 0, 0, 1, 2);
    LocoSection& section = LocoSections[1];
    section.PantographPicX1 = 300;
    section.PantographPicY1 = 150;
    section.PantographPicScale1 = 2.0f;
    section.PantographPicX2 = 700;
    section.PantographPicY2 = 150;
    section.PantographPicScale2 = 2.0f;
    section.PantographHeight1 = 1.0;
    AddBogie(100, 380, 2, 1, "data\\fixture\\bogie.bmp", 1.0f);
    AddBogie(600, 380, 2, 1, "", 1.0f);
    for (int32_t k = 0; k < 4; ++k) {
        int32_t cylinder = BrakeCylinder + k;
        AddReservoir(cylinder, 1.0f, 0.0f);
        int16_t x = static_cast<int16_t>(k < 2 ? 170 + 160 * k : 670 + 160 * (k - 2));
        AddWheelset(x, 440, 0, 500, 0, 0, cylinder, static_cast<uint8_t>(1 + k / 2),
                    k == 0 ? "data\\fixture\\wheel.bmp" : "", 0.5);
    }
    AddHandbrake(0, 1, 20, 400, 1.0f, 1);
    Handbrakes[1].ReleasedPicture = LoadPicture("data\\fixture\\handbrake0.bmp");
    Handbrakes[1].AppliedPicture = LoadPicture("data\\fixture\\handbrake1.bmp");
    AddAuxMachine(SupplyMarkOf(LampElement), 450, 200, 1, "data\\fixture\\fan", 1.0f, 255);
}

inline void RegisterPanelItems() {
    AddMachineRoomDevice(DeviceElement, PanelView, 1, 0, 0, 200, 250, 1.0f);
    MachineRoomDevice& device = MachineRoomDevices[1];
    device.Pictures[0] = LoadPicture("data\\fixture\\knife_live.bmp");
    device.Pictures[1] = LoadPicture("data\\fixture\\knife1.bmp");
    device.Pictures[2] = LoadPicture("data\\fixture\\knife0.bmp");
    device.Pictures[3] = device.Pictures[1];
    AddDoor(1, PanelView, 450, 180, 640, 480, DoorElement, 1);
    Doors[1].Picture = LoadPicture("data\\fixture\\door.bmp");
    AddAirValve(-ValveElement, 0, 0, PanelView, 300, 300, 45, 1.0);
    AddGauge(ReservoirPressure(BrakeCylinder), 2, PanelView, 60, 300, 0.75f, 2.0f);
    AddCabControl(StoppingControl, 0, static_cast<int16_t>(KeyK), 3, PanelView, 200, 380, 1.0f);
    AddCabControl(CyclingControl, 0, 0, -3, PanelView, 300, 380, 1.0f);
    for (int32_t id : {StoppingControl, CyclingControl}) {
        CabControl& control = *FindCabControl(id);
        for (int p = 0; p <= 3; ++p)
            control.Pictures[static_cast<std::size_t>(p)] =
                LoadPicture(("data\\fixture\\rotary" + std::to_string(p) + ".bmp").c_str());
        control.ClickSound = 1;
    }
    RegisterCabSwitch(RearCock, 500, 100, 1, 0, PanelView, 1.0, 1);
    RegisterCabSwitch(FrontCock, 580, 100, 0, 1, PanelView, 1.0, 1);
    RearEndCockId = RearCock;
    FrontEndCockId = FrontCock;
    AddHeatedElement(1, 400, 150, 520, 260, 1.0f, 1.0f, LampElement, FlagSource());
}

// The whole vehicle, as its loader would register it.
inline void Register() {
    RegisterViews();
    RegisterCircuit();
    RegisterRunningGear();
    RegisterPanelItems();
}

}  // namespace panel_vehicle
