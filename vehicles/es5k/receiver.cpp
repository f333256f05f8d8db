// The 2ES5K's side of the receiver program's exchange: a "k2" reply sets
// handles, buttons, switches, the controller and the setpoint; the "wq="
// answer carries currents, voltages, pressures, lamps and the clock. The
// controller's current-limit step runs on every call, so that while the
// receiver is there without a reply the controller runs back towards 0.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "dynamics/brake_valves.h"
#include "dynamics/safety_alsn.h"
#include "links/receiver.h"
#include "platform/rounding.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/variables.h"
#include "vehicles/es5k/es5k.h"
#include "vehicles/es5k/logic.h"

namespace es5k {
namespace {

constexpr std::size_t MinReplyLength = 11;
constexpr int FieldCount = 32;
// Digits beyond these read as the largest value: no field means more.
constexpr long long FieldLimit = 1'000'000'000LL;

// What each field of a "k2" reply sets.
enum class Target { Train, Loco, Control, Button2, Button1, Reverser, Controller, Setpoint, FieldUp, FieldDown, None };
struct FieldRow {
    Target To;
    int32_t ControlId = 0;
};
constexpr FieldRow Fields[FieldCount] = {
    {Target::Train},          {Target::Loco},           {Target::Control, 1505},   {Target::Button2},
    {Target::Button1},        {Target::Reverser},       {Target::Control, 192021}, {Target::Control, 192015},
    {Target::Control, 195812}, {Target::Control, 195912}, {Target::Control, 192912}, {Target::Control, 19201},
    {Target::Control, 19203}, {Target::Control, 19205}, {Target::Control, 19207},  {Target::Control, 19208},
    {Target::Control, 192012}, {Target::Control, 192014}, {Target::Control, 192017}, {Target::Control, 192019},
    {Target::Controller},     {Target::Control, 192312}, {Target::Control, 193112}, {Target::Control, 195412},
    {Target::Control, 195612}, {Target::Control, 31112}, {Target::Control, 32112},  {Target::None},
    {Target::None},           {Target::Setpoint},       {Target::FieldUp},         {Target::FieldDown},
};

// A field's leading number: an optional sign and digits (and, for a decimal
// field, a point and more digits); what follows the first other character is
// ignored and an empty field reads 0.
double ReadNumber(std::string_view field, bool decimal) {
    std::size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
    long long whole = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        whole = std::min(FieldLimit, whole * 10 + (field[i] - '0'));
    double value = static_cast<double>(whole);
    if (decimal && i < field.size() && field[i] == '.') {
        double scale = 0.1;
        for (++i; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i, scale /= 10.0)
            value += (field[i] - '0') * scale;
    }
    return negative ? -value : value;
}

int32_t Clamp(double value, int32_t low, int32_t high) {
    return static_cast<int32_t>(std::clamp(value, static_cast<double>(low), static_cast<double>(high)));
}

// The handles and the reverser take their values as they stand: a train
// brake handle off the valve's notches is no position to the valve, and
// none of them indexes a table. A control is held to its positions (a push
// button to 0 and 1) on the way in.
void Apply(const FieldRow& row, std::string_view field) {
    const double v = ReadNumber(field, row.To == Target::Loco);
    const auto whole = static_cast<int32_t>(v);
    switch (row.To) {
        case Target::Train: TrainBrakeHandle = whole; break;
        case Target::Loco: LocoBrakeHandle = static_cast<float>(v / 10.0); break;
        case Target::Control:
            if (CabControl* control = FindCabControl(row.ControlId))
                control->Position = static_cast<int8_t>(Clamp(v, 0, std::max<int32_t>(control->MaxPosition, 1)));
            break;
        case Target::Button2: VigilanceButton2 = whole; break;
        case Target::Button1: VigilanceButton1 = whole; break;
        case Target::Reverser: Es5kReverser = static_cast<int16_t>(whole == 2 ? -1 : whole); break;
        case Target::Controller: Es5kControllerPosition = static_cast<float>(whole); break;
        case Target::Setpoint: Es5kSpeedSetpoint = static_cast<int16_t>(whole); break;
        case Target::FieldUp: Es5kFieldUpButton = static_cast<int16_t>(whole); break;
        case Target::FieldDown: Es5kFieldDownButton = static_cast<int16_t>(whole); break;
        case Target::None: break;
    }
}

void ReadReply(const std::string& reply) {
    const std::size_t equals = reply.find('=');
    std::string_view rest(reply);
    rest.remove_prefix(equals == std::string::npos ? 0 : equals + 1);
    for (const FieldRow& row : Fields) {
        const std::size_t end = rest.find('_');
        Apply(row, rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
}

void Put(std::string& out, long long value) {
    out += std::to_string(value);
    out += '_';
}
void PutPressure(std::string& out, float pressure) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f_", static_cast<double>(pressure));
    out += text;
}

constexpr int32_t LampNodes[] = {3191,  3192,  3193,  3194,  3195,  3196,  3197,  3198,  3199,
                                 31100, 31101, 31102, 31103, 31104, 31105, 31106, 31107, 31109};

}  // namespace

std::string ReceiverAnswer() {
    std::string out = "wq=";
    const Wheelset& first = WheelsetOf(1);
    const Bogie& bogie = BogieOf(1);
    Put(out, ReturnOf(812101));
    Put(out, ReturnOf(812201));
    Put(out, RoundInt(first.ArmatureCurrent));
    Put(out, RoundInt(first.FieldCurrent));
    Put(out, RoundInt(Es5kLineVoltage));
    Put(out, RoundInt(std::fabs(first.WheelSpeedKmh)));
    char clock[24];
    std::snprintf(clock, sizeof clock, "%d%02d_", Hour, Minute);
    out += clock;
    Put(out, VigilanceAlarm);
    Put(out, LocoSignalLamp);
    Put(out, SupplyOf(15271));
    Put(out, SupplyOf(151101));
    for (int32_t id : {BrakePipeCopy, EqualisingReservoir, MainReservoir, CylinderCopy1}) PutPressure(out, PressureOf(id));
    for (int32_t node : LampNodes) Put(out, SupplyOf(node));
    Put(out, RoundInt(FieldStage()));
    Put(out, Es5kAutoRegulation);
    Put(out, bogie.Direction);
    Put(out, bogie.ElectricBrake + 1);
    Put(out, RoundInt(bogie.SupplyVoltage));
    out += std::to_string(Es5kMsudPage);
    return out;
}

}  // namespace es5k

using namespace es5k;

void es5k_ExchangeWithReceiver() {
    if (ReceiverReply.size() >= MinReplyLength && ReceiverReplyKind == "k2") {
        ReadReply(ReceiverReply);
        // The simulation thread may have begun a circuit step since the
        // caller looked.
        if (CircuitsIdle.load() == 1) ReceiverOutgoing = ReceiverAnswer();
    }
    // Field 21 is the current limit in amperes; the controller is drawn at
    // limit / 37.5, at 4 either way for a limit of 1.
    const float x = Es5kControllerPosition;
    Es5kCurrentLimit = x;
    Es5kControllerPosition = x == 1.0f ? ZeroZone : x == -1.0f ? -ZeroZone : x / AmperesPerPosition;
}
