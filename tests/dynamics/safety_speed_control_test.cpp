/*
 * Tests the speed-control variant of the ALSN safety step: which lamp and permitted speed each
 * track code gives, the slow descent under a white lamp, overspeed releasing the EPK hold,
 * vigilance beeps, delayed code changes, reverser checks, carrier frequency, and the route-map
 * braking curves towards limits and signals. SpeedControlTest builds straight tracks, sets limits,
 * places section 1 and resets all shared globals. A table test calls Restart, then Running, then
 * presets globals, then one StepAt per case. Timeline tests pass a baseline input from Forward to
 * RunTimeline, which overrides fields at listed steps and checks the listed outputs. Because all
 * state is global, skipping Restart lets one case's values leak into the next.
 */
#include "dynamics/safety_speed_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "route/signals.h"
#include "route/track.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "tests/dynamics/helpers/safety_fixture.h"
#include "tests/route/route_test_support.h"

namespace {

// The fixture keeps no members of its own: every helper writes the program's global state, which
// all tests in this file share.
class SpeedControlTest : public SafetyTest {
protected:
    // Route and direction are set after the base SetUp, so scans run along track 1 towards higher
    // x unless a test changes them, as the track-2 test does.
    void SetUp() override {
        SafetyTest::SetUp();
        Route = 1;
        RouteDirection = 1;
    }

    // A straight track along +x of 10 m elements under the given catenary
    // code, the same on both tracks; element i starts at x = (i - 1) * 10 and
    // has the line position i * 10. Every element is limited to 100 km/h.
    static void UseStraightTrack(int elements, int electrification = 3) {
        // One text line per element, in the order start x,y,z, end x,y,z, previous, next, an empty
        // field, catenary code, line position. Element 2 of 3 gives "10,0,0,20,0,0,1,3,,3,20,".
        // The first element gets -1 and the last -2 where a neighbour number would stand.
        std::vector<std::string> lines;
        for (int i = 1; i <= elements; ++i) {
            lines.push_back(std::to_string((i - 1) * 10) + ",0,0," + std::to_string(i * 10) + ",0,0," +
                            (i == 1 ? "-1" : std::to_string(i - 1)) + "," +
                            (i == elements ? "-2" : std::to_string(i + 1)) + ",," + std::to_string(electrification) +
                            "," + std::to_string(i * 10) + ",");
        }
        // Both tracks get the same lines, so track 2 has the same geometry as track 1.
        UseTrackLines(lines, lines);
        // Limits are applied after loading, so they overwrite whatever the loader put in
        // SpeedLimit.
        for (int track = 1; track <= 2; ++track) SetLimit(track, 1, elements, 100);
    }

    static void SetLimit(int track, int first, int last, int16_t limit) {
        // Tracks and elements are both indexed from 1. There is no bounds check here: the track
        // must already hold at least `last` elements.
        std::vector<TrackElement>& elements = EditTrackArrays()[static_cast<std::size_t>(track)];
        for (int i = first; i <= last; ++i) elements[static_cast<std::size_t>(i)].SpeedLimit = limit;
    }

    // Section 1 standing at x on the track (element under it included).
    static void PlaceLocomotive(double x) {
        // A second section is added only when fewer than two exist, so LocoSections[1] is valid
        // and repeated placements reuse it.
        if (LocoSections.size() < 2) AddSection(2, 0, 0, 0, 0, 0);
        // Position and draw position get the same point, so code reading either one sees the
        // locomotive at x.
        LocoSections[1].PosX = LocoSections[1].DrawX = x;
        LocoSections[1].PosY = LocoSections[1].DrawY = 0.0;
        // The element index is the whole tens of metres plus one: x = 195 gives 19 + 1 = 20, the
        // element spanning 190 to 200.
        CurrentTrackElement = static_cast<int32_t>(x / 10.0) + 1;
    }

    // ResetAllState also wipes the trouble registrations, so RegisterTroubles must run again
    // before the next step; pressures and route return to the fixture's starting values.
    void Restart() {
        ResetAllState();
        RegisterTroubles();
        pipe.Pressure = 5.0f;
        main.Pressure = 9.0f;
        Route = 1;
        RouteDirection = 1;
    }

    // One step running forward at the given speed.
    void StepAt(int32_t code, float speed, uint8_t button2 = 0, uint8_t button1 = 0) {
        // The lever is 1 (forward) in every StepAt call; tests that need another reverser position
        // build SafetyInputs themselves.
        SafetyInputs in;
        in.code = code;
        in.speed = speed;
        in.lever = 1;
        in.button2 = button2;
        in.button1 = button1;
        Step(AlsnVariant::SpeedControl, in);
    }
};

// Baseline input for RunTimeline: forward lever at the given code and speed, and every other field
// at its default until a timeline row overrides it.
SafetyInputs Forward(int32_t code, float speed) {
    SafetyInputs in;
    in.code = code;
    in.speed = speed;
    in.lever = 1;
    return in;
}

}  // namespace

// Each lamp maps to a fixed permitted speed. The white-lamp result also depends on the previous
// permitted speed, which is why each case presets it.
TEST_F(SpeedControlTest, PermittedSpeedForEachLamp) {
    struct Case {
        const char* name;
        int32_t code;
        int16_t whiteAllowed;
        uint8_t shunting;
        int16_t before;
        int lamp, permitted;
    } cases[] = {
        {"green", AlsnGreen, 1, 0, 0, LampGreen, 160},
        {"yellow", AlsnYellow, 1, 0, 0, LampYellow, 160},
        {"red-yellow", AlsnRedYellow, 1, 0, 160, LampRedYellow, 60},
        {"red", AlsnNoCode, 0, 0, 160, LampRed, 20},
        {"white from below the white speed", AlsnNoCode, 1, 0, 20, LampWhite, 40},
        {"white at the white speed", AlsnNoCode, 1, 0, 40, LampWhite, 40},
        {"white in shunting mode", AlsnNoCode, 1, 1, 20, LampWhite, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Running(c.code, 500);
        AlsnWhiteAllowed = c.whiteAllowed;
        KlubShuntingMode = c.shunting;
        // From 20 the white lamp lifts the permitted speed to 40; from 40 it stays at 40; in
        // shunting mode it is 60.
        PermittedSpeed = c.before;
        StepAt(c.code, 0.0f);
        EXPECT_EQ(LocoSignalLamp, c.lamp);
        EXPECT_EQ(PermittedSpeed, c.permitted);
        EXPECT_EQ(TargetSpeed, 0);  // no target without the route map
    }
}

// The odometer advances 0.5 m a step. Every 40.5 m of travel takes 1 km/h off, down to a floor of
// 40: at 120 × 40.5 = 4860 m the permitted speed is 160 − 120 = 40, and it is still 40 at 6000 m.
TEST_F(SpeedControlTest, UnderAWhiteLampThePermittedSpeedComesDownOneKmhPerFortyMetres) {
    Running(AlsnNoCode, 500);
    PermittedSpeed = 160;
    struct Row {
        double odometer;
        int permitted;
    } rows[] = {
        {0.5, 160}, {40.0, 160}, {40.5, 159}, {81.0, 158}, {81.5, 158}, {120 * 40.5, 40}, {6000.0, 40},
    };
    std::size_t next = 0;
    // 12000 steps cover 6000 m. The loop stops once every row has been checked, and the final
    // EXPECT proves that no row was skipped.
    for (int s = 1; s <= 12000 && next < std::size(rows); ++s) {
        Odometer = s * 0.5;
        StepAt(AlsnNoCode, 0.0f);
        // An exact comparison works here because s × 0.5 and every row value are multiples of 0.5,
        // which a double holds exactly.
        if (Odometer == rows[next].odometer) {
            EXPECT_EQ(PermittedSpeed, rows[next].permitted) << "at " << Odometer << " m";
            ++next;
        }
    }
    EXPECT_EQ(next, std::size(rows));
}

// With a permitted speed of 60, the hold is dropped only above 60 (at 61). Once dropped it stays
// dropped at 60 and returns at 59, so 60 gives a different result depending on the latch. The beep
// sounds from 58.5 upwards but not at 57 or 55.
TEST_F(SpeedControlTest, OverspeedReleasesTheEpkUntilTheSpeedIsBackBelow) {
    Running(AlsnRedYellow, 500);
    RunTimeline(AlsnVariant::SpeedControl, Forward(AlsnRedYellow, 60.0f),
                {
                    // At the permitted speed itself: a warning, no overspeed.
                    {1, {}, {.held = 1, .permitted = 60, .latch = 0, .beep = 1}},
                    {2, {.speed = 55.0f}, {.held = 1, .latch = 0, .beep = 0}},
                    {3, {.speed = 58.5f}, {.held = 1, .latch = 0, .beep = 1}},  // within 2 km/h
                    {4, {.speed = 61.0f}, {.held = 0, .latch = 1, .beep = 1}},
                    {5, {.speed = 60.0f}, {.held = 0, .latch = 1, .beep = 1}},
                    {6, {.speed = 59.0f}, {.held = 1, .latch = 0, .beep = 1}},
                    {7, {.speed = 57.0f}, {.held = 1, .latch = 0, .beep = 0}},
                },
                7);
}

// The check starts at step 2 with 79 left on the reaction count, which falls by one per step. The
// beep lasts while the count is 79 down to 71 and stops at 70; button 2 at step 21 ends the alarm.
TEST_F(SpeedControlTest, BeepsForTheFirstSecondOfAVigilanceCheck) {
    Running(AlsnYellow, 1);
    RunTimeline(AlsnVariant::SpeedControl, Forward(AlsnYellow, 15.0f),
                {
                    {1, {}, {.alarm = 0, .period = 0, .beep = 0}},
                    {2, {}, {.alarm = 1, .reaction = 79, .beep = 1}},
                    {10, {}, {.alarm = 1, .reaction = 71, .beep = 1}},
                    {11, {}, {.alarm = 1, .reaction = 70, .beep = 0}},
                    {20, {}, {.alarm = 1, .reaction = 61, .beep = 0}},
                    {21, {.button2 = 1}, {.alarm = 0, .beep = 0}},
                },
                21);
}

// A yellow code arriving at step 1 is not shown at once: lamp and code stay green, an alarm comes
// around step 46, and the yellow is taken around step 51. When taken, the hold drops with a
// reaction count of 80, and button 2 restores it with a period of 399.
TEST_F(SpeedControlTest, CodeChangeForcesACheckBeforeItIsTaken) {
    Running(AlsnGreen, 900);
    auto history = RunTimeline(AlsnVariant::SpeedControl, Forward(AlsnGreen, 50.0f),
                               {
                                   {1, {.code = AlsnYellow}, {.held = 1, .alarm = 0, .lamp = LampGreen}},
                                   // No dark lamp on this device.
                                   {45, {}, {.held = 1, .alarm = 0, .lamp = LampGreen, .code = AlsnGreen}},
                                   {48, {}, {.held = 1, .alarm = 1, .lamp = LampGreen, .code = AlsnGreen}},
                                   // Taken: a lower code drops the hold until acknowledged.
                                   {53,
                                    {},
                                    {.held = 0, .alarm = 0, .lamp = LampYellow, .reaction = 80, .code = AlsnYellow}},
                                   {55, {.button2 = 1}, {.held = 1, .alarm = 0, .period = 399}},
                               },
                               55);
    // The macro accepts the named step or the one after it.
    EXPECT_DECIMAL_STEP_OR_NEXT(FirstStep(history, [](const SafetyOutputs& o) { return o.alarm == 1; }), 46);
    const int taken = FirstStep(history, [](const SafetyOutputs& o) { return o.code == AlsnYellow; });
    EXPECT_DECIMAL_STEP_OR_NEXT(taken, 51);
    // The history is indexed by step number, so `taken` picks the outputs of the step that adopted
    // the yellow; the period is 899 there.
    EXPECT_EQ(history[static_cast<std::size_t>(taken)].period, 899);

    // With the route map a yellow is taken without dropping the hold.
    Restart();
    Running(AlsnGreen, 900);
    // With the route map active, the same code change at step 53 shows yellow with the hold kept.
    KlubMapActive = 1;
    history = RunTimeline(AlsnVariant::SpeedControl, Forward(AlsnGreen, 50.0f), {{1, {.code = AlsnYellow}, {}}}, 53);
    EXPECT_EQ(history[53].code, AlsnYellow);
    EXPECT_EQ(history[53].held, 1);
}

// Only a standstill in neutral with the device powered arms the hold, resets the period to 600 and
// clears the late acknowledgement. Rolling against the reverser drops the hold at 3 km/h but
// tolerates creeping back at 2. In every other case the period is 49.
TEST_F(SpeedControlTest, ReverserArmsAtStandstillAndCatchesRollingTheWrongWay) {
    struct Case {
        const char* name;
        int32_t reverser;
        float speed;
        int32_t power;
        int held, period, lateAck;
    } cases[] = {
        {"neutral at standstill arms", 0, 0.0f, 1, 1, 600, 0},
        {"neutral, device unpowered", 0, 0.0f, 0, 0, 600, 0},
        {"neutral while rolling", 0, 3.0f, 1, 0, 49, 1},
        {"forward, rolling forward", 1, 30.0f, 1, 1, 49, 1},
        {"forward, rolling back", 1, -3.0f, 1, 0, 49, 1},
        {"forward, creeping back at 2", 1, -2.0f, 1, 1, 49, 1},
        {"backward, rolling back", -1, -30.0f, 1, 1, 49, 1},
        {"backward, rolling forward", -1, 3.0f, 1, 0, 49, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Running(AlsnYellow, 50);
        // The flag is preset to 1 so the table shows which cases clear it; only the armed
        // standstill case does.
        VigilanceLateAck = 1;
        SafetyInputs in = Forward(AlsnYellow, c.speed);
        in.lever = c.reverser;
        in.power = c.power;
        Step(AlsnVariant::SpeedControl, in);
        EXPECT_EQ(EpkHeld, c.held);
        EXPECT_EQ(VigilancePeriodTimer, c.period);
        EXPECT_EQ(VigilanceLateAck, c.lateAck);
    }
}

// The code is heard only when the frequency matches the catenary under the locomotive: 25 Hz on
// code 25, 50 Hz on code 3 or on no catenary. No shown line hears 75 Hz. With the route map
// active, a mismatched 50 Hz is still heard.
TEST_F(SpeedControlTest, CodeIsHeardOnlyOnTheCarrierOfTheLine) {
    struct Case {
        const char* name;
        int electrification;
        uint8_t frequency;
        uint8_t map;
        bool heard;
    } cases[] = {
        {"AC line, 25 Hz", 25, 25, 0, true},   {"AC line, 50 Hz", 25, 50, 0, false},
        {"DC line, 50 Hz", 3, 50, 0, true},    {"DC line, 25 Hz", 3, 25, 0, false},
        {"no catenary, 50 Hz", 0, 50, 0, true}, {"AC line, 75 Hz", 1, 75, 0, false},
        {"DC line, 75 Hz", 3, 75, 0, false},   {"AC line, 50 Hz, route map", 25, 50, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // A track is loaded so that the catenary code can be read under the locomotive; x = 15
        // puts it on element 2.
        UseStraightTrack(3, c.electrification);
        PlaceLocomotive(15.0);
        Running(AlsnGreen, 500);
        AlsnFrequency = c.frequency;
        KlubMapActive = c.map;
        StepAt(AlsnGreen, 50.0f);
        EXPECT_EQ(AlsnTrackCode, c.heard ? AlsnGreen : AlsnNoCode);
        // A lost code starts the change delay.
        EXPECT_EQ(AlsnCodeChangeDelay == 5.0, c.heard);
    }
}

// Elements 61 to 100 of track 1 are limited to 40, starting at x = 600, and the target position is
// element 61's line position of 610. The distance is 600 − x: from 195 it is 405 m with 80
// permitted, from 545 it is 55 m with 46, and from 599 it is 1 m with 40. From element 10, a
// look-ahead of 50 elements ends before element 61.
TEST_F(SpeedControlTest, BrakingCurveTowardsALowerLimitAhead) {
    // 100 km/h up to x = 600, 40 from there; the next signal is far away.
    struct Case {
        const char* name;
        double x;
        int target, position;
        float distance;
        int permitted;
    } cases[] = {
        {"lower limit beyond the 50-element look-ahead", 95.0, 100, 0, 0.0f, 100},
        {"on the curve, 40.5 rounds to even", 195.0, 40, 610, 405.0f, 80},
        {"on the curve, 5.5 rounds to even", 545.0, 40, 610, 55.0f, 46},
        {"a metre before the limit", 599.0, 40, 610, 1.0f, 40},
        {"inside the lower limit", 605.0, 40, 0, 0.0f, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        UseStraightTrack(100);
        SetLimit(1, 61, 100, 40);
        PlaceLocomotive(c.x);
        Running(AlsnGreen, 500);
        KlubMapActive = 1;
        // The signal is placed 5000 m away so that the speed limit, not the signal, becomes the
        // target.
        NextSignalDistance = 5000;
        StepAt(AlsnGreen, 0.0f);
        EXPECT_EQ(TargetSpeed, c.target);
        EXPECT_EQ(TargetPosition, c.position);
        EXPECT_FLOAT_EQ(TargetDistance, c.distance);
        EXPECT_EQ(PermittedSpeed, c.permitted);
    }
}

// Yellow sets a target of 60 at the signal; red-yellow sets a target of 1 at 20 m past it. Close
// to a red-yellow signal, the permitted speed is 20 without white allowed and 13 with it. Green
// sets no signal target and keeps the limit of 100.
TEST_F(SpeedControlTest, BrakingCurveTowardsTheNextSignal) {
    struct Case {
        const char* name;
        int32_t code;
        int16_t whiteAllowed;
        int32_t signal;
        int target;
        float distance;
        int permitted;
    } cases[] = {
        {"yellow: 60 at the signal", AlsnYellow, 1, 300, 60, 300.0f, 90},
        {"yellow, signal beyond the curve", AlsnYellow, 1, 500, 60, 500.0f, 100},
        {"red-yellow: stop 20 m past the signal", AlsnRedYellow, 1, 200, 1, 220.0f, 23},
        {"red-yellow close: 20 km/h to creep up", AlsnRedYellow, 0, 100, 1, 120.0f, 20},
        {"red-yellow close with white allowed", AlsnRedYellow, 1, 100, 1, 120.0f, 13},
        {"green: no signal target", AlsnGreen, 1, 100, 100, 0.0f, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        UseStraightTrack(100);
        PlaceLocomotive(195.0);
        Running(c.code, 500);
        AlsnWhiteAllowed = c.whiteAllowed;
        KlubMapActive = 1;
        NextSignalDistance = c.signal;
        StepAt(c.code, 0.0f);
        EXPECT_EQ(TargetSpeed, c.target);
        EXPECT_FLOAT_EQ(TargetDistance, c.distance);
        EXPECT_EQ(PermittedSpeed, c.permitted);
    }

    // A lower limit closer than the signal stays the target.
    Restart();
    UseStraightTrack(100);
    SetLimit(1, 61, 100, 40);
    PlaceLocomotive(195.0);
    Running(AlsnYellow, 500);
    KlubMapActive = 1;
    NextSignalDistance = 1000;
    StepAt(AlsnYellow, 0.0f);
    EXPECT_EQ(TargetSpeed, 40);
    EXPECT_EQ(PermittedSpeed, 80);
}

// Elements 1 to 10 (x 0 to 100) are limited to 40 and the train is 240 m long. From x = 295 the
// tail is at 55, inside the limit, so 40 holds. From 345 the tail is at 105 and 100 applies. Under
// a white lamp the permitted speed is 70 instead.
TEST_F(SpeedControlTest, ARestrictionHoldsUntilTheTailHasLeftIt) {
    // 40 km/h on the first 100 m; a train 240 m long.
    struct Case {
        const char* name;
        double x;
        int32_t code;
        int permitted;
    } cases[] = {
        {"tail still inside", 295.0, AlsnGreen, 40},
        {"tail just out", 345.0, AlsnGreen, 100},
        {"white lamp keeps its own descent", 295.0, AlsnNoCode, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        UseStraightTrack(100);
        SetLimit(1, 1, 10, 40);
        PlaceLocomotive(c.x);
        Running(c.code, 500);
        KlubMapActive = 1;
        KlubTrainLength = 240;
        KlubWhiteSpeed = 70;
        NextSignalDistance = 5000;
        StepAt(c.code, 0.0f);
        EXPECT_EQ(PermittedSpeed, c.permitted);
    }
}

TEST_F(SpeedControlTest, OnTrackTwoTheScanRunsDownTheElementsAndMeasuresToTheirEnds) {
    UseStraightTrack(100);
    Route = 2;
    RouteDirection = -1;
    SetLimit(2, 1, 60, 40);  // below x = 600, the way the train runs
    PlaceLocomotive(705.0);
    Running(AlsnGreen, 500);
    KlubMapActive = 1;
    KlubTrainLength = 240;  // the tail lies at x = 945, under 100 km/h
    NextSignalDistance = 5000;
    StepAt(AlsnGreen, 0.0f);
    EXPECT_EQ(TargetSpeed, 40);
    EXPECT_EQ(TargetPosition, 600);
    EXPECT_FLOAT_EQ(TargetDistance, 105.0f);
    EXPECT_EQ(PermittedSpeed, 40 + 10);  // 10.5 rounds to even

    // The tail end of track 2 is at higher x: a restriction there holds.
    SetLimit(2, 91, 100, 30);
    // Elements 91 to 100 cover x 900 to 1000, where the tail at 945 lies, so the 30 limit holds at
    // once.
    StepAt(AlsnGreen, 0.0f);
    EXPECT_EQ(PermittedSpeed, 30);
}

// Element 1 with no track loaded, 0, −5, and 100000 past a five-element track all leave the
// permitted speed at 160 and the hold kept.
TEST_F(SpeedControlTest, AMapWithoutTrackOrPositionStaysHarmless) {
    // No track loaded, or the locomotive beyond it: nothing to read, nothing
    // limited, no crash.
    for (int32_t element : {1, 0, -5, 100000}) {
        SCOPED_TRACE(element);
        Restart();
        // A track is loaded only for 100000, so that index points past a real array rather than
        // into an empty one.
        if (element == 100000) UseStraightTrack(5);
        CurrentTrackElement = element;
        Running(AlsnGreen, 500);
        KlubMapActive = 1;
        KlubTrainLength = 240;
        StepAt(AlsnGreen, 30.0f);
        EXPECT_EQ(PermittedSpeed, 160);
        EXPECT_EQ(EpkHeld, 1);
    }
}
