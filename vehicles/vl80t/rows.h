// The row types of the VL80t's equipment tables (the *_table.h files). Each
// row is one call of a registry's add procedure. The asset generator reads
// the same tables (tools/assetkit/cxx_tables.py) to draw every control,
// relay and terminal of a panel picture where it is registered, so a row
// keeps to plain numbers, quoted file names and the named constants below.
#pragma once

#include <array>
#include <cstdint>

namespace vl80t {

// How a start state is drawn at load time.
enum class StartDraw : uint8_t {
    Given,     // the start in the row
    Random20,  // Random(20) held at the maximum 1: at 0 one start in twenty
};

// No key steps the control.
constexpr int16_t NoKey = 0;
constexpr int16_t KeySpace = 0x20;
constexpr int16_t KeyBackslash = 220;  // "\" on a US layout

// AddCabControl(id, position, key, max, view, x, y, scale), the click flag
// and the pictures of positions 0 and 1 (nullptr: none) with their
// transparent colour (-1: none).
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
    std::array<const char*, 2> Pictures;
    int32_t Transparent;
};

// AddRelay(id, x, y, 0, view, 3, scale): a relay or breaker of the panels,
// found off; the ready state switches it on.
struct RelayRow {
    int32_t Id;
    int16_t X, Y;
    uint8_t View;
    float Scale;
};

// AddTerminalPoint(x, y, element, view, radius).
struct TerminalRow {
    int16_t X, Y;
    int32_t Element;
    uint8_t View;
    uint8_t Radius;
};

// RegisterCabSwitch(id, x, y, state, picture kind, view, scale, 1): a cock.
struct CabSwitchRow {
    int32_t Id;
    int16_t X, Y;
    int8_t Start;
    uint8_t PictureKind;  // 0: upright while open; 1: upright while shut
    uint8_t View;         // 0: not drawn on a view
    float Scale;
};

// AddReservoir(id, volume, pressure).
struct ReservoirRow {
    int32_t Id;
    float Volume;
    float Pressure;
};

// AddAirValve(id, source, cock, view, x, y, angle, scale).
struct AirValveRow {
    int32_t Id;
    int32_t Source;
    int32_t Cock;
    uint8_t View;  // 0: not drawn
    int16_t X, Y;
    int16_t Angle;
    float Scale;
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

// AddCabView(parent, area, picture, caption); the caption is UTF-8 here.
struct CabViewRow {
    uint8_t Parent;
    int16_t X1, Y1, X2, Y2;
    const char* Picture;
    const char* Caption;
};

// AddAuxMachine(return mark of element, x, y, view, stem, scale, alpha); an
// empty stem takes the previous machine's frames.
struct AuxMachineRow {
    int32_t Element;
    int16_t X, Y;
    uint8_t View;
    const char* Stem;
    float Scale;
    uint8_t Alpha;
};

// AddMachineRoomDevice(id, view, may take 1, may take 2, a click closes,
// x, y, scale) and its pictures closed and open.
struct DeviceRow {
    int32_t Id;
    uint8_t View;
    uint8_t ForceOn, ForceOff, ClickCloses;
    int16_t X, Y;
    float Scale;
    const char* ClosedPicture;
    const char* OpenPicture;
};

// AddWheelset(x, y, 880, limit + Random(spread), motor, overload element,
// cylinder, bogie, picture, 0.6).
struct WheelsetRow {
    int16_t X, Y;
    int32_t Motor;
    int32_t Overload;
    uint8_t Bogie;
    const char* Picture;  // "" takes the previous wheelset's
};

}  // namespace vl80t
