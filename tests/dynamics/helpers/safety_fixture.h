// Common ground of the safety-device tests: a brake pipe and a main reservoir
// for the EPK, the cab switches of the VL cabs' EPK cocks, and timelines:
// tables of (step, inputs that change, outputs expected after that step)
// run against one of the ALSN variants.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dynamics/safety.h"
#include "route/signals.h"
#include "sound/sound.h"
#include "tests/dynamics/helpers/brake_fixture.h"

// What a cab hands its ALSN step. lever is the reverser drum position for
// the vigilance variants (1 neutral), the vigilance handle for the VL
// variant, and the signed reverser (1, 0, -1) for the speed control.
struct SafetyInputs {
    uint8_t active = 1;
    int32_t power = 1;
    int32_t code = AlsnYellow;
    float speed = 50.0f;
    int32_t lever = 2;
    uint8_t button2 = 0;
    uint8_t button1 = 0;
};

// Inputs that change at a step. Code, speed, lever and active stay changed;
// the buttons are pressed for that step only.
struct SafetyChange {
    std::optional<uint8_t> active = {};
    std::optional<int32_t> code = {};
    std::optional<float> speed = {};
    std::optional<int32_t> lever = {};
    uint8_t button2 = 0;
    uint8_t button1 = 0;
};

// Outputs after a step; only the fields given are checked.
struct SafetyExpect {
    std::optional<int> held = {}, alarm = {}, lateAck = {}, lamp = {}, period = {}, reaction = {}, code = {},
                       permitted = {}, latch = {}, beep = {};
    std::optional<double> timer = {};
    std::optional<bool> venting = {};  // the EPK let brake-pipe air go in this step
};

struct SafetyRow {
    int step;
    SafetyChange change;
    SafetyExpect expect;
};

// The outputs of one step, kept for every step of a timeline.
struct SafetyOutputs {
    int held = 0, alarm = 0, lateAck = 0, lamp = 0, period = 0, reaction = 0, code = 0;
    int permitted = 0, latch = 0, beep = 0;
    double timer = 0.0;
    bool venting = false;
};

enum class AlsnVariant { Vigilance, Es5k, Vl8x, SpeedControl };

inline const char* VariantName(AlsnVariant variant) {
    switch (variant) {
        case AlsnVariant::Vigilance: return "vigilance";
        case AlsnVariant::Es5k: return "2ES5K";
        case AlsnVariant::Vl8x: return "VL8x";
        case AlsnVariant::SpeedControl: return "speed control";
    }
    return "?";
}

// Sound slots of the EPK whistle and the speed control's beep.
constexpr int WhistleSlot = 3;
constexpr int BeepSlot = 6;

// The VL cabs' EPK cocks, as cab switches.
constexpr int32_t Vl8xVentCock = 41;
constexpr int32_t Vl8xFollowCock = 51;

class SafetyTest : public BrakeTest {
protected:
    Reservoir pipe{0, 15.0f, 5.0f};
    Reservoir main{0, 1000.0f, 9.0f};
    // The EPK's cocks to the brake pipe and from the main reservoir. With
    // the feed closed a released chamber only drains, 0.18 a step, which
    // makes the timelines exact.
    uint8_t epkVent = 1;
    uint8_t epkFollow = 1;

    void SetUp() override {
        BrakeTest::SetUp();
        pipe.Pressure = 5.0f;
        main.Pressure = 9.0f;
        epkVent = 1;
        epkFollow = 1;
    }

    // A train on the move under a taken code: the codes agree, the EPK is
    // held with a full chamber, a code-less signal would show white, and the
    // next check falls due after the given number of steps.
    static void Running(int32_t code, int32_t period) {
        AlsnCode = code;
        AlsnTrackCode = code;
        AlsnCodeChangeDelay = 5.0;
        AlsnWhiteAllowed = 1;
        VigilancePeriodTimer = period;
        VigilanceReactionTimer = VigilanceReactionSteps;
        VigilanceAlarm = 0;
        VigilanceLateAck = 0;
        EpkHeld = 1;
        EpkTimer = 8.0;
    }

    static CabSwitch Cock(int32_t id, uint8_t state) {
        CabSwitch cock;
        cock.Id = id;
        cock.State = static_cast<int8_t>(state);
        cock.MaxState = 1;
        return cock;
    }

    // One 10 Hz step of the variant.
    void Step(AlsnVariant variant, const SafetyInputs& in) {
        switch (variant) {
            case AlsnVariant::Vigilance:
                StepAlsnVigilance(in.active, in.power, in.code, in.speed, static_cast<uint8_t>(in.lever), in.button2,
                                  in.button1, VigilanceAlarm, VigilanceLateAck, LocoSignalLamp, pipe, main, epkVent,
                                  epkFollow);
                break;
            case AlsnVariant::Es5k:
                StepAlsnVigilanceEs5k(in.active, in.power, in.code, in.speed, static_cast<uint8_t>(in.lever),
                                      in.button2, in.button1, VigilanceAlarm, LocoSignalLamp, pipe, main, epkVent,
                                      epkFollow);
                break;
            case AlsnVariant::Vl8x:
                StepAlsnVigilanceVl8x(in.active, in.power, in.code, in.speed, in.lever, in.button2, in.button1,
                                      VigilanceAlarm, VigilanceLateAck, LocoSignalLamp, pipe, main,
                                      Cock(Vl8xVentCock, epkVent), Cock(Vl8xFollowCock, epkFollow));
                break;
            case AlsnVariant::SpeedControl:
                AlsnTrackCode = in.code;
                StepAlsnSpeedControl(in.active, in.power, static_cast<int8_t>(in.lever), in.speed, in.button2,
                                     in.button1, pipe, main, epkVent, epkFollow);
                break;
        }
    }

    // Runs steps 1 .. lastStep from the given inputs, applying each row's
    // changes at its step and checking its expectations after it. Gives the
    // outputs of every step (entry 0 unused) for checks on when things happen.
    std::vector<SafetyOutputs> RunTimeline(AlsnVariant variant, SafetyInputs inputs, const std::vector<SafetyRow>& rows,
                                           int lastStep) {
        std::vector<SafetyOutputs> history(static_cast<std::size_t>(lastStep) + 1);
        for (int s = 1; s <= lastStep; ++s) {
            SafetyInputs now = inputs;
            const SafetyRow* row = nullptr;
            for (const SafetyRow& r : rows) {
                if (r.step == s) row = &r;
            }
            if (row) {
                const SafetyChange& c = row->change;
                if (c.active) inputs.active = *c.active;
                if (c.code) inputs.code = *c.code;
                if (c.speed) inputs.speed = *c.speed;
                if (c.lever) inputs.lever = *c.lever;
                now = inputs;
                now.button2 = c.button2;
                now.button1 = c.button1;
            }
            const float pipeBefore = pipe.Pressure;
            Step(variant, now);
            SafetyOutputs& out = history[static_cast<std::size_t>(s)];
            out = Outputs(pipe.Pressure < pipeBefore);
            if (row) Check(s, row->expect, out);
        }
        return history;
    }

    static SafetyOutputs Outputs(bool venting) {
        SafetyOutputs out;
        out.held = EpkHeld;
        out.alarm = VigilanceAlarm;
        out.lateAck = VigilanceLateAck;
        out.lamp = LocoSignalLamp;
        out.period = VigilancePeriodTimer;
        out.reaction = VigilanceReactionTimer;
        out.code = AlsnCode;
        out.permitted = PermittedSpeed;
        out.latch = OverspeedLatch;
        out.beep = SoundSlotInfo(BeepSlot).Playing ? 1 : 0;
        out.timer = EpkTimer;
        out.venting = venting;
        return out;
    }

    static void Check(int step, const SafetyExpect& e, const SafetyOutputs& out) {
        const std::string at = "after step " + std::to_string(step);
        auto same = [&](const std::optional<int>& want, int got, const char* what) {
            if (want) {
                EXPECT_EQ(got, *want) << what << ", " << at;
            }
        };
        same(e.held, out.held, "EPK held");
        same(e.alarm, out.alarm, "alarm");
        same(e.lateAck, out.lateAck, "late acknowledgement / departure");
        same(e.lamp, out.lamp, "lamp");
        same(e.period, out.period, "period timer");
        same(e.reaction, out.reaction, "reaction timer");
        same(e.code, out.code, "taken code");
        same(e.permitted, out.permitted, "permitted speed");
        same(e.latch, out.latch, "overspeed latch");
        same(e.beep, out.beep, "beep");
        if (e.timer) {
            EXPECT_NEAR(out.timer, *e.timer, 1e-9) << "EPK chamber, " << at;
        }
        if (e.venting) {
            EXPECT_EQ(out.venting, *e.venting) << "venting, " << at;
        }
    }

    // The first step of a timeline at which the test holds, 0 when none.
    static int FirstStep(const std::vector<SafetyOutputs>& history,
                         const std::function<bool(const SafetyOutputs&)>& test) {
        for (std::size_t s = 1; s < history.size(); ++s) {
            if (test(history[s])) return static_cast<int>(s);
        }
        return 0;
    }
};

// Counters that fall by 0.1 from 5.0 reach 0 one step later in binary
// arithmetic than on paper (0.1 has no exact binary form): an event timed by
// such a countdown happens at the step worked out in decimals or one later.
#define EXPECT_DECIMAL_STEP_OR_NEXT(actual, decimalStep)                                   \
    do {                                                                                   \
        const int actualStep = (actual);                                                   \
        EXPECT_TRUE(actualStep == (decimalStep) || actualStep == (decimalStep) + 1)        \
            << #actual << " is step " << actualStep << ", expected " << (decimalStep)     \
            << " or " << (decimalStep) + 1;                                                \
    } while (0)
