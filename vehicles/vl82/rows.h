// The row types of the VL82m's equipment tables (the *_table.h files). Each
// row is one call of a registry's add procedure. The asset generator reads
// the same tables (tools/assetkit/cxx_tables.py) to draw every terminal,
// breaker, control and device of a panel picture where it is registered, so
// a row keeps to plain numbers, quoted file names and the named constants
// below.
#pragma once

#include <array>
#include <cstdint>

namespace vl82 {

// AddTerminalPoint(x, y, element, view, radius).
struct TerminalRow {
    int16_t X, Y;
    int32_t Element;
    uint8_t View;
    uint8_t Radius;
};

// How a start position or state is drawn at load time.
enum class StartDraw : uint8_t {
    Given,          // the start in the row
    Random20,       // Random(20), capped at the maximum: 0 one time in twenty
    MinusRandom20,  // -Random(20): 0, or 1 one time in twenty
    RareOn,         // 0 nineteen times in twenty, else 1
};

// No key steps the control.
constexpr int16_t NoKey = 0;
constexpr int16_t KeySpace = 32;
constexpr int16_t KeyBackslash = 220;

// AddRelay(element, x, y, state, view, kind 3, scale) for a section-1
// breaker on its view and its section-2 twin on the next view.
struct BreakerPairRow {
    int32_t Element1, Element2;
    int16_t X, Y;
    uint8_t View1, View2;
    bool DrawnOn;  // on unless a draw of 20 gives 0; otherwise off
    float Scale;
};

// AddReservoir(id, volume, pressure) and its pressure switch: the element is
// closed while the pressure is at or above SwitchOn and opens at or above
// CutOff (0 = no cut-off).
struct ReservoirRow {
    int32_t Id;
    float Volume;
    float Pressure;
    int32_t SwitchedElement;  // 0 = no switch
    float SwitchOn, CutOff;
};

// RegisterCabSwitch(id, x, y, state, picture kind, view, scale, highest).
struct CabSwitchRow {
    int32_t Id;
    int16_t X, Y;
    int8_t Start;
    StartDraw Draw;
    uint8_t PictureKind;
    uint8_t View;
    float Scale;
    uint8_t MaxState;
};

// What a gauge shows.
enum class GaugeValue : uint8_t {
    ReservoirPressure,  // of reservoir Number
    ArmatureCurrent,    // of wheelset Number
    LineVoltageDc,
    LineVoltageAc,
};

// AddGauge(value, kind, view, x, y, scale, follow rate).
struct GaugeRow {
    GaugeValue Value;
    int32_t Number;
    uint8_t Kind;
    uint8_t View;
    int16_t X, Y;
    float Scale;
    float Rate;
};

// AddFaultCandidate(element, kind): 0 forced open, 2 shorted to the return.
struct FaultRow {
    int32_t Element;
    uint8_t Kind;
};

// AddCabView(parent, rectangle on the parent, picture, caption); an empty
// picture reuses the previous view's.
struct ViewRow {
    uint8_t Parent;
    int16_t X1, Y1, X2, Y2;
    const char* Picture;
    const char* Caption;
};

// What turns an auxiliary machine's picture.
enum class MachineMark : uint8_t { Supply, Return };

// AddAuxMachine(mark of the element, x, y, view, picture stem, scale, 255).
struct AuxMachineRow {
    int32_t Element;
    MachineMark Mark;
    int16_t X, Y;
    uint8_t View;
    const char* Stem;
    float Scale;
};

// A keyed cab control: no picture, view 0, at (0, 0), scale 1.
struct KeyedControlRow {
    int32_t Id;
    int16_t Key;
    int8_t Max;
    bool Click;
    int8_t Start;
};

// A panel control with one picture for each of its two positions, opaque.
struct PanelControlRow {
    int32_t Id;
    uint8_t View;
    int16_t X, Y;
    int8_t Start;
    StartDraw Draw;
    const char* Off;
    const char* On;
    bool Click;
};

// AddMachineRoomDevice(id, view, may be forced closed, may be forced open, a
// click closes, x, y, scale) with its pictures while closed, open, forced
// closed and forced open (nullptr: none).
struct DeviceRow {
    int32_t Id;
    uint8_t View;
    bool Forced;  // may be forced closed and forced open
    bool ClickCloses;
    int16_t X, Y;
    float Scale;
    std::array<const char*, 4> Pictures;
    bool Keyed;  // the pictures show pure blue as transparent
};

}  // namespace vl82
