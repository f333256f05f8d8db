// The row types of the 2ES5K's equipment tables (the *_table.h files). Each
// row is one call of a registry's add procedure. The asset generators read
// the same tables (tools/assetkit/cxx_tables.py), so a row keeps to plain
// numbers and quoted file names.
#pragma once

#include <cstdint>

namespace es5k {

// AddReservoir(id, volume, pressure).
struct ReservoirRow {
    int32_t Id;
    float Volume;
    float Pressure;
};

// How a cock's start state is drawn at load time.
enum class CockStart : uint8_t {
    Closed,
    Open,
    OpenOnceInTwenty,  // open when Random(20) gives 1
};

// RegisterCabSwitch(id, x, y, state, picture kind 0, view, scale, 1).
struct CockRow {
    int32_t Id;
    int16_t X, Y;
    float Scale;
    uint8_t View;
    CockStart Start;
};

// What a gauge points at.
enum class GaugeValue : uint8_t {
    ReservoirPressure,   // of reservoir Number
    ArmatureCurrent,     // of wheelset Number
    FieldCurrent,        // of wheelset Number
    BogieSupplyVoltage,  // of bogie Number
    PanelGauge,          // Es5kPanelGauge1 to 4
};

// AddGauge(value, kind, view 0, 0, 0, scale, rate).
struct GaugeRow {
    GaugeValue Value;
    int32_t Number;
    uint8_t Kind;
    float Scale;
    float Rate;
};

// AddCabView(parent, area, picture, caption ""): an empty picture takes the
// previous view's.
struct ViewRow {
    uint8_t Parent;
    int16_t X1, Y1, X2, Y2;
    const char* Picture;
};

// A breaker of section 1 (id ending in 01) and its twin of section 2 (02),
// at the same place on their views.
struct BreakerRow {
    int32_t Id1;
    uint8_t View1, View2;
    int16_t X, Y;
    float Scale;
};

// AddCabControl(id, start, key, max, view 0, 0, 0, 1.0) and its click byte.
struct KeyedControlRow {
    int32_t Id;
    int16_t Key;
    int8_t Max;  // 0: a push button
    int8_t Start;
    bool Click;
};

// A vestibule switch: positions 0, 1 and 2 in turn, on a vestibule panel.
struct VestibuleSwitchRow {
    int32_t Id;
    uint8_t View;
    int16_t X, Y;
};

// A relay-panel device: the contact a click forces (negative: a break
// contact, held open) on view 6 and, where the twin exists, on view 7.
struct DeviceRow {
    int32_t Id;
    int16_t X, Y;
    bool Twin;
};

// AddTerminalPoint(x, y, element, view, 7) for view 6 and then view 7.
struct TerminalRow {
    int16_t X, Y;
    int32_t Element6, Element7;
};

}  // namespace es5k
