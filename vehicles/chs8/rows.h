// The row types of the ChS8's equipment tables (the *_table.h files). Each
// row is one call of a registry's add procedure. The asset generator reads
// the same tables (tools/assetkit/cxx_tables.py) to draw every breaker and
// terminal of a panel picture where it is registered, so a row keeps to plain
// numbers, quoted file names and the named constants below.
#pragma once

#include <array>
#include <cstdint>

namespace chs8 {

// How a start state is drawn at load time.
enum class StartDraw : uint8_t {
    Given,             // the start in the row
    Random20,          // Random(20): on or open, off or shut one time in twenty
    MinusRandom20,     // -Random(20): shut, open one time in twenty
    ReseededRandom20,  // the generator is reseeded, then Random(20)
    Random2,           // Random(2): 0 or 1
    // Registered at the start in the row and set at once to the other of 0
    // and 1, as the loader has always done; only the second counts.
    Flipped,
};

// No key steps the control.
constexpr int16_t NoKey = 0;
constexpr int16_t KeySpace = 0x20;
constexpr int16_t KeyBackspace = 0x08;
constexpr int16_t KeySlash = 191;      // "/" on a US layout
constexpr int16_t KeyBackslash = 220;  // "\" on a US layout

constexpr int MaxControlPictures = 8;

// AddCabControl(id, position, key, max, view, x, y, scale), the click flag
// and one picture per position from 0 (nullptr: none). Pictures carry red
// (0xFF0000) as their transparent colour unless OpaquePictures is set.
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
    bool OpaquePictures;
};

// AddMachineRoomDevice(id, view, may force closed, may force open, a click
// closes, x, y, scale) and its pictures for the indexes -1 (element closed),
// 0 (open), 1 and 2 (forced closed, forced open); nullptr: none. HeldOpen
// devices are forced open from registration until the ready state frees them.
struct DeviceRow {
    int32_t Id;
    uint8_t View;
    uint8_t ForceOn, ForceOff, ClickCloses;
    int16_t X, Y;
    float Scale;
    std::array<const char*, 4> Pictures;
    bool OpaquePictures;
    bool HeldOpen;
};

// AddRelay(id, x, y, state, view, kind, scale): a breaker or relay of the
// panels. Kind 1 follows its on state; kind 2 is an automatic breaker that
// trips.
struct BreakerRow {
    int32_t Id;
    int16_t X, Y;
    StartDraw Draw;  // Given: starts off
    uint8_t View;
    uint8_t Kind;
    float Scale;
};

// AddTerminalPoint(x, y, element, view, radius).
struct TerminalRow {
    int16_t X, Y;
    int32_t Element;
    uint8_t View;
    uint8_t Radius;
};

// AddFaultCandidate(id, kind).
struct FaultRow {
    int32_t Id;
    uint8_t Kind;  // 0 contact open, 1 stuck closed, 2 short, 3 air leak
};

// RegisterCabSwitch(id, x, y, state, picture kind, view, scale, 1): a cock
// or valve handle.
struct CabSwitchRow {
    int32_t Id;
    int16_t X, Y;
    int8_t Start;
    StartDraw Draw;
    uint8_t PictureKind;  // 0: upright while open; 1: upright while shut
    uint8_t View;
    float Scale;
};

// AddReservoir(id, volume, pressure) and its pressure switch: the element
// is closed from SwitchOn up and, where CutOff is above 0, open again from
// CutOff up (0 = no switch).
struct ReservoirRow {
    int32_t Id;
    float Volume;
    float Pressure;
    float SwitchOn;
    float CutOff;
    int32_t SwitchedElement;
};

// AddAirValve(id, source, cock, view, x, y, angle, scale); a negative id
// opens the valve while its element is off. The valve's own reservoir gets
// the volume given (0 keeps the 1.0 it is created with) and, where an
// element is named, a pressure switch closing it from 2.0 atm.
struct AirValveRow {
    int32_t Id;
    int32_t Source;
    int32_t Cock;
    uint8_t View;  // 0: not drawn
    int16_t X, Y;
    int16_t Angle;
    float Scale;
    float ReservoirVolume;
    int32_t SwitchedElement;
};

// What a gauge shows.
enum class GaugeValue : uint8_t {
    ReservoirPressure,   // of reservoir Number
    BogieSupplyVoltage,  // of bogie Number
    ArmatureCurrent,     // of wheelset Number
    LineVoltmeter,       // the catenary voltmeter of the desk
};

// AddGauge(value, kind, view, x, y, scale, needle rate).
struct GaugeRow {
    GaugeValue Value;
    int32_t Number;
    uint8_t Kind;  // 2 pressure, 1 electrical
    uint8_t View;  // 0: a needle of the 3D cab
    int16_t X, Y;
    float Scale;
    float NeedleRate;
};

// AddCabView(parent, area, picture, caption). InLocoFolder puts the picture
// under "data\\chs8\\" + LocNum.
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
    const char* Stem;
    float Scale;
};

// How a door's picture is loaded: by the engine with red transparent, by the
// automatic loader without a transparent colour, or the previous door's.
enum class DoorPicture : uint8_t { RedKey, Auto, Previous };

// AddDoor(state, view, x1, y1, x2, y2, element, side) and its picture.
struct DoorRow {
    int8_t Start;
    StartDraw Draw;  // Given, or Random20 held at 1: open one start in twenty
    uint8_t View;
    int16_t X1, Y1, X2, Y2;
    int32_t Element;
    uint8_t Side;
    const char* Picture;
    DoorPicture Load;
};

// AddWheelset(x, y, 207, limit, motor, overcurrent element, cylinder,
// bogie, picture, 0.65).
struct WheelsetRow {
    int16_t X, Y;
    int16_t CurrentLimit;
    int32_t Motor;
    int32_t Overcurrent;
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

}  // namespace chs8
