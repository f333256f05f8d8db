// Row types of the equipment tables that the ChS4, the ChS4 KVR and the
// ChS4t share (vehicles/<unit>/*_table.h). Each row is one call of a
// registry's add procedure. The asset generators read the same tables
// (tools/assetkit/cxx_tables.py), so a row keeps to plain numbers, quoted
// file names and the named constants below.
#pragma once

#include <array>
#include <cstdint>

namespace chs4_family {

// How a start position or state is drawn at load time.
enum class StartDraw : uint8_t {
    Given,           // the start in the row
    Random20,        // Random(20): the maximum, or 0 one time in twenty
    MinusRandom20,   // -Random(20): 0, or 1 one time in twenty
    TwoDraws,        // Random(20): 0 above 0, else Random(2)
    ReseededRandom2, // the generator is reseeded, then Random(2)
    OneIn20,         // Random(20): 1 when it gives 0, else 0
    // Registered at the given start and drawn later by the unit (the ChS4:
    // just before the generator is next reseeded, as TwoDraws).
    Deferred,
};

// No key steps the control.
constexpr int16_t NoKey = 0;
// The back-slash key (virtual key 220) and the slash key (191).
constexpr int16_t KeyBackslash = 220;
constexpr int16_t KeySlash = 191;
constexpr int16_t KeySpace = 0x20;
constexpr int16_t KeyBackspace = 8;

constexpr int MaxControlPictures = 8;

// AddCabControl(id, position, key, max, view, x, y, scale), the click flag
// and one picture per position from 0.
struct CabControlRow {
    int32_t Id;
    int8_t Start;
    StartDraw Draw;
    int16_t Key;
    int8_t Max;
    uint8_t View;
    int16_t X, Y;
    float Scale;
    bool Click;
    std::array<const char*, MaxControlPictures> Pictures;
};

// RegisterCabSwitch(id, x, y, state, picture kind, view, scale, 1).
struct CabSwitchRow {
    int32_t Id;
    int16_t X, Y;
    int8_t Start;
    StartDraw Draw;
    uint8_t PictureKind;
    uint8_t View;
    float Scale;
};

// AddReservoir(id, volume, pressure) and its pressure switch: the element
// closes while the pressure is at or above the switch pressure (0 = none).
struct ReservoirRow {
    int32_t Id;
    float Volume;
    float Pressure;
    float SwitchPressure;
    int32_t SwitchedElement;
};

// AddAirValve(id, source, cock, view, x, y, angle, scale); the valve's own
// reservoir gets the volume given (0 keeps the 1.0 it is created with).
struct AirValveRow {
    int32_t Id;
    int32_t Source;
    int32_t Cock;
    uint8_t View;
    int16_t X, Y;
    int16_t Angle;
    float Scale;
    float ReservoirVolume;
};

// AddCabView(parent, area, picture, caption). An empty picture takes the
// previous view's; InLocoFolder puts the picture under the unit's folder +
// LocNum.
struct CabViewRow {
    uint8_t Parent;
    int16_t X1, Y1, X2, Y2;
    const char* Picture;
    const char* Caption;
    bool InLocoFolder;
};

// What animates a machine: the supply mark of its element, or its return mark.
enum class MachineMark : uint8_t { Supply, Return };

// AddAuxMachine(mark of element, x, y, view, stem, scale, 255).
struct AuxMachineRow {
    int32_t Element;
    MachineMark Mark;
    int16_t X, Y;
    uint8_t View;
    const char* Stem;  // "" takes the previous machine's frames
    float Scale;
};

// AddMachineRoomDevice(id, view, may force on, may force off, closes on
// click, x, y, scale) and its pictures for the indexes -2 to 2.
struct DeviceRow {
    int32_t Id;  // negative: the inverted sense
    uint8_t View;
    uint8_t ForceOn, ForceOff, ClosesOnClick;
    int16_t X, Y;
    float Scale;
    std::array<const char*, 5> Pictures;  // indexes -2, -1, 0, 1, 2; nullptr none
    bool RandomlyCutOut;                  // one load in twenty at position 2
};

// AddDoor(state, view, x1, y1, x2, y2, element, kind) and its picture.
struct DoorRow {
    int8_t Start;
    StartDraw Draw;
    uint8_t View;
    int16_t X1, Y1, X2, Y2;
    int32_t Element;
    uint8_t Kind;
    const char* Picture;  // "" takes the previous door's
};

// AddWheelset(x, 533, motor kind, limit, motor, overload relay, cylinder,
// bogie, picture, 0.625).
struct WheelsetRow {
    int16_t X;
    int16_t CurrentLimit;
    int32_t Motor;
    int32_t OverloadRelay;
    int32_t BrakeCylinder;
    uint8_t Bogie;
    const char* Picture;  // "" takes the previous wheelset's
};

// AddHeatedElement(1, x1, y1, x2, y2, rise, fall, element, cooling flag);
// the element named last cools it while supplied (0: nothing cools it).
struct HeatedRow {
    int32_t Element;
    int16_t X1, Y1, X2, Y2;
    float Rise, Fall;
    int32_t CooledBy;
};

}  // namespace chs4_family
