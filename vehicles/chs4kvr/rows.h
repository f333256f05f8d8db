// The row types of the ChS4 KVR's equipment tables (the *_table.h files).
// Each row is one call of a registry's add procedure. The asset generator
// reads the same tables (tools/assetkit/cxx_tables.py), so a row keeps to
// plain numbers, quoted file names and the named constants below.
#pragma once

#include <array>
#include <cstdint>

namespace chs4kvr {

// How a start position or state is drawn at load time.
enum class StartDraw : uint8_t {
    Given,           // the start in the row
    Random20,        // Random(20): the maximum, or 0 one time in twenty
    MinusRandom20,   // -Random(20): 0, or 1 one time in twenty
    TwoDraws,        // Random(20): 0 above 0, else Random(2)
    ReseededRandom2, // the generator is reseeded, then Random(2)
};

// No key steps the control.
constexpr int16_t NoKey = 0;
// The back-slash key (virtual key 220).
constexpr int16_t KeyBackslash = 220;
constexpr int16_t KeySpace = 0x20;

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

// What a gauge shows.
enum class GaugeValue : uint8_t {
    ReservoirPressure,   // of reservoir Number
    BogieSupplyVoltage,  // of bogie Number
    ArmatureCurrent,     // of wheelset Number
    LineVoltmeter,       // the unit's catenary kilovoltmeter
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

// AddCabView(parent, area, picture, caption). An empty picture takes the
// previous view's; InLocoFolder puts the picture under "Data\chs4kvr\" +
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

// AddWheelset(x, 533, 202, limit, motor, overload contact, cylinder, bogie,
// picture, 0.625).
struct WheelsetRow {
    int16_t X;
    int16_t CurrentLimit;
    int32_t Motor;
    int32_t OverloadContact;
    int32_t BrakeCylinder;
    uint8_t Bogie;
    const char* Picture;  // "" takes the previous wheelset's
};

// AddHeatedElement(1, x1, y1, x2, y2, rise, fall, element, cooling); the
// element named last cools it while supplied (0: nothing cools it).
struct HeatedRow {
    int32_t Element;
    int16_t X1, Y1, X2, Y2;
    float Rise, Fall;
    int32_t CooledBy;
};

// How a breaker starts.
enum class BreakerStart : uint8_t {
    Off,       // a spare: always off at load
    Random20,  // Random(20): on, off one load in twenty
};

// AddRelay(id, x, y, state, view, 1, scale): a panel breaker whose element
// is closed while it is on.
struct BreakerRow {
    int32_t Id;
    int16_t X, Y;
    BreakerStart Start;
    uint8_t View;
    float Scale;
};

// AddTerminalPoint(x, y, element, view, radius). ReseedBefore reseeds the
// generator before the row. A row of a strip (1 or 2) carries Crossed instead
// of Element when the strip's draw of Random(5), made at its first row, is 3;
// a Loose row is registered with element 0 (wired to nothing) when its own
// draw of Random(20) gives 0.
struct TerminalRow {
    int16_t X, Y;
    int32_t Element;
    uint8_t View;
    uint8_t Radius;
    bool ReseedBefore;
    uint8_t Strip;
    int32_t Crossed;
    bool Loose;
};

// AddFaultCandidate(id, kind).
struct FaultRow {
    int32_t Id;
    uint8_t Kind;  // 0 contact open, 1 stuck closed, 2 short, 3 air leak
};

}  // namespace chs4kvr
