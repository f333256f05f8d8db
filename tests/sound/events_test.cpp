/*
 * Checks the event-driven sound logic on a SoundTest fixture. It covers rail-joint knocks timed by
 * Odometer against LastKnockOdometer and shaped by the locomotive's sections, bogies and
 * wheelsets, the motion and speedometer slots set by speed, curve squeal from the marker under the
 * locomotive, coupling, driver-valve and brake sounds, and the sounds tied to troubles 47, 52, 53
 * and 54. Each test sets the globals the sound code reads, calls UpdateSoundEvents or
 * UpdateSpeedSounds, and reads the result back through SoundSlotInfo, SourceGain and SoundState.
 * Many checks call an update twice to show that sounds start on a change only.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "route/track.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"
#include "tests/sound/sound_test_support.h"

using namespace sound_test;

namespace {

// Slot 10 carries both the rail-joint and the flat-wheel knocks; its SoundState holds the index of
// the wheelset that knocked last.
constexpr int RailJointSlot = 10;

class EventsTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        // Troubles 47, 52, 53 and 54 only exist once RegisterTroubles has filled the table;
        // without it they read as off, as the last test shows.
        RegisterTroubles();
    }
    // Sets both speed globals because the code is checked against km/h levels and m/s thresholds
    // alike; 36 km/h gives 10 m/s.
    static void SetSpeedKmh(double kmh) {
        TrainSpeedAbsKmh = kmh;
        TrainSpeedAbsMs = kmh / 3.6;
    }
    // A locomotive of the given sections, each with the wheelsets and
    // bogies given, the first bogie carrying wheelsetsPerBogie.
    static void MakeLocomotive(int sections, int wheelsets, int bogies, int wheelsetsPerBogie) {
        // Each array gets count + 1 entries so the sound code can index from 1; only bogie 1 gets
        // a wheelset count, which decides where the 5 m gap between bogies falls.
        SectionCount = int8_t(sections);
        LocoSections.assign(sections + 1, LocoSection{});
        BogieCount = int8_t(bogies);
        Bogies.assign(bogies + 1, Bogie{});
        if (bogies > 0) Bogies[1].ParallelGroups = int8_t(wheelsetsPerBogie);
        WheelsetCount = int8_t(wheelsets);
        Wheelsets.assign(wheelsets + 1, Wheelset{});
    }
    // Section 1 is the cab; with no sections the pitch reads 0 so pitch checks stay defined.
    static double CabPitch() { return LocoSections.size() > 1 ? LocoSections[1].SectionPitch : 0.0; }
};

// The knocks one drive over a rail joint gives: for each knock, the distance
// from the knock before and the gain. Odometer is moved to just short of and
// then just beyond each expected distance.
struct Knock {
    double spacing;
    double gain;
};

// Knock k must come only once the odometer is strictly past LastKnockOdometer + spacing. At 1e-9
// short of that, nothing starts. At 0.01 beyond it, slot 10 starts once, stores k in its state,
// applies the gain to slot and source, and moves LastKnockOdometer to the odometer. With a cab,
// each knock also adds jolt / sqrt(k) to its pitch.
void ExpectKnockSequence(const std::vector<Knock>& knocks, double jolt) {
    // Counts are compared from this starting value, so the helper works wherever earlier knocks
    // left the slot.
    int starts = SoundSlotInfo(RailJointSlot).StartCount;
    double pitch = LocoSections.size() > 1 ? LocoSections[1].SectionPitch : 0.0;
    for (std::size_t k = 0; k < knocks.size(); ++k) {
        const int wheelset = int(k) + 1;
        SCOPED_TRACE("wheelset " + std::to_string(wheelset));
        // Spacing runs from the previous knock rather than from zero, so sequences chain one after
        // another.
        const double from = LastKnockOdometer;
        Odometer = from + knocks[k].spacing - 1e-9;  // the spacing itself: not yet
        UpdateSoundEvents();
        ASSERT_EQ(SoundSlotInfo(RailJointSlot).StartCount, starts);
        Odometer = from + knocks[k].spacing + 0.01;
        UpdateSoundEvents();
        ASSERT_EQ(SoundSlotInfo(RailJointSlot).StartCount, ++starts);
        EXPECT_EQ(float(SoundState[RailJointSlot]), float(wheelset));
        EXPECT_NEAR(SoundSlotInfo(RailJointSlot).Gain, knocks[k].gain, 1e-3);
        EXPECT_NEAR(SourceGain(RailJointSlot), knocks[k].gain, 1e-3);
        EXPECT_DOUBLE_EQ(LastKnockOdometer, Odometer);
        if (LocoSections.size() > 1) {
            pitch += jolt / std::sqrt(double(wheelset));
            EXPECT_NEAR(LocoSections[1].SectionPitch, pitch, 1e-12);
        }
    }
}

TEST_F(EventsTest, SixWheelsetsOnTwoBogiesKnockWithTheirSpacingsAndGains) {
    MakeLocomotive(1, 6, 2, 3);
    Perestuk = 1;
    SectionMass = 120;
    weight = 900;
    // The jolt is 0.07 times the total mass to the power 0.1, here 120 per section plus 900 of
    // weight: 1020^0.1 is about 2.0, so knock k raises the cab pitch by about 0.14 / sqrt(k).
    const double jolt = 0.07 * std::pow(1020.0, 0.1);
    // The first knock comes after 25 m. Wheelsets on one bogie follow 2.5 m apart, and wheelset 4,
    // the first of bogie 2, comes 5 m after wheelset 3. The gains match 1/k + 0.25 for k from 2,
    // e.g. 0.583 for k = 3.
    ExpectKnockSequence({{25.0, 1.0}, {2.5, 0.75}, {2.5, 0.583}, {5.0, 0.5}, {2.5, 0.45}, {2.5, 0.417}}, jolt);
    // After the last wheelset a whole rail length passes before the next knock.
    Odometer = LastKnockOdometer + 24.9;
    // At 24.9 m past the sixth knock all is still silent; the next sequence begins again at
    // wheelset 1 with a 25 m gap and full gain.
    UpdateSoundEvents();
    EXPECT_EQ(SoundSlotInfo(RailJointSlot).StartCount, 6);
    ExpectKnockSequence({{25.0, 1.0}, {2.5, 0.75}}, jolt);
}

TEST_F(EventsTest, RailJointKnocksFollowTheLocomotiveMakeUp) {
    struct Case {
        const char* name;
        int sections, wheelsets, bogies, perBogie;
        std::vector<Knock> knocks;  // then no further knock within 5 m
    } cases[] = {
        {"four wheelsets, two per bogie", 1, 4, 2, 2, {{25, 1.0}, {2.5, 0.75}, {5.0, 0.583}, {2.5, 0.5}}},
        {"two sections: the first section's wheelsets", 2, 8, 4, 2, {{25, 1.0}, {2.5, 0.75}, {5.0, 0.583}, {2.5, 0.5}}},
        // No wheelset count on the first bogie: no bogie change is known.
        {"bogie without a wheelset count", 1, 4, 2, 0, {{25, 1.0}, {2.5, 0.75}, {2.5, 0.583}, {2.5, 0.5}}},
        {"one wheelset", 1, 1, 1, 1, {{25, 1.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Odometer, the knock mark and the stored wheelset index are rewound so every case starts
        // at wheelset 1 after 25 m; the start count is not reset, but ExpectKnockSequence counts
        // from its current value.
        LastKnockOdometer = Odometer = 0.0;
        SoundState[RailJointSlot] = 0.0f;
        MakeLocomotive(c.sections, c.wheelsets, c.bogies, c.perBogie);
        Perestuk = 1;
        SectionMass = 100;
        weight = 0;
        // With no extra weight the jolt mass is 100 per section, 200 for the two-section case,
        // while only four wheelsets knock there.
        ExpectKnockSequence(c.knocks, 0.07 * std::pow(100.0 * c.sections, 0.1));
        const int starts = SoundSlotInfo(RailJointSlot).StartCount;
        // 5.5 m is past both the 2.5 m and the 5 m spacings, so a knock here would come from a
        // wheelset beyond the expected ones.
        Odometer = LastKnockOdometer + 5.5;
        UpdateSoundEvents();
        EXPECT_EQ(SoundSlotInfo(RailJointSlot).StartCount, starts);
    }
}

TEST_F(EventsTest, RailJointsStaySilentWithoutPerestukOrBogies) {
    struct Case {
        const char* name;
        int perestuk, sections, bogies;
    } cases[] = {{"rail-joint sound off", 0, 1, 2}, {"no bogies", 1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeLocomotive(c.sections, 4, c.bogies, 2);
        Perestuk = c.perestuk;
        // 100 m in 0.5 m steps passes several 25 m rail lengths; with Perestuk 0 or no bogies slot
        // 10 must never start.
        for (Odometer = 0.0; Odometer < 100.0; Odometer += 0.5) UpdateSoundEvents();
        EXPECT_EQ(SoundSlotInfo(RailJointSlot).StartCount, 0);
    }
}

// A vehicle without sections still knocks its first wheelset; nothing jolts
// a cab that is not there, and a negative console weight does not poison the pitch.
TEST_F(EventsTest, KnockWithoutSectionsOrWithNegativeMass) {
    MakeLocomotive(0, 4, 2, 2);
    Perestuk = 1;
    // 30 m passes the first 25 m gap, so wheelset 1 knocks; at 40 m the 2.5 m gap has long passed,
    // yet with no section no second wheelset follows.
    Odometer = 30.0;
    UpdateSoundEvents();
    EXPECT_EQ(SoundSlotInfo(RailJointSlot).StartCount, 1);
    Odometer = 40.0;
    UpdateSoundEvents();
    EXPECT_EQ(SoundSlotInfo(RailJointSlot).StartCount, 1);  // the wheelsets of no section

    MakeLocomotive(1, 4, 2, 2);
    // MakeLocomotive leaves the knock mark alone. The knock at 80 m must still leave a finite cab
    // pitch with a weight of -5000, since std::pow of a negative base with exponent 0.1 gives NaN.
    weight = -5000;
    Odometer = 80.0;
    UpdateSoundEvents();
    EXPECT_EQ(SoundSlotInfo(RailJointSlot).StartCount, 2);
    EXPECT_TRUE(std::isfinite(CabPitch()));
}

// Above the standing threshold the expected level is kmh / 20 rounded half to even, plus 1: 30
// km/h gives 1.5, rounded to 2, level 3; 50 gives 2.5, also 2, level 3; 1.9 km/h (0.53 m/s) gives
// level 1. Slot 7's gain is level / 12, so level 3 plays at 0.25.
TEST_F(EventsTest, SpeedSoundLevels) {
    struct Case {
        const char* name;
        double kmh;
        uint8_t klub;
        int16_t speedometerDrive;  // state of trouble 53
        int level;
        bool speedometerTicks;
    } cases[] = {
        {"standing", 0.0, 0, 0, 0, false},
        {"0.5 km/h is standing", 0.5, 0, 0, 0, false},
        {"just above 0.5 m/s", 1.9, 0, 0, 1, true},
        {"30 km/h: 1.5 goes to 2", 30.0, 0, 0, 3, true},
        {"50 km/h: 2.5 goes to 2", 50.0, 0, 0, 3, true},
        {"70 km/h: 3.5 goes to 4", 70.0, 0, 0, 5, true},
        {"with a KLUB the speedometer is silent", 30.0, 1, 0, 3, false},
        {"failed speedometer drive", 30.0, 0, 1, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds state, troubles and the sound set in an empty folder, so KlubFitted,
        // trouble 53 and the start count checked below belong to that case alone.
        ResetAllState();
        RegisterTroubles();
        {
            ScratchFolder empty;
            InitSound();
        }
        KlubFitted = c.klub;
        Troubles[53].State = c.speedometerDrive;
        SetSpeedKmh(c.kmh);
        // The second call at the same speed must not restart slot 7, which keeps the start count
        // at 1.
        UpdateSpeedSounds();
        UpdateSpeedSounds();
        EXPECT_EQ(float(SoundState[7]), float(c.level));
        const SoundSlotView motion = SoundSlotInfo(7);
        EXPECT_EQ(motion.Playing, c.level >= 1);
        if (c.level >= 1) {
            EXPECT_NEAR(motion.Gain, c.level / 12.0, 1e-6);
            EXPECT_NEAR(SourceGain(7), c.level / 12.0, 1e-6);
            EXPECT_EQ(motion.StartCount, 1);  // on the change only
        }
        // Slot 6 ticks whenever the level is 1 or more, except with KlubFitted set or trouble 53
        // in state 1; in that failed-drive case the expected level at 30 km/h is 5, not 3.
        EXPECT_EQ(SoundSlotInfo(6).Playing, c.speedometerTicks);
    }
}

TEST_F(EventsTest, StoppingSilencesMotionAndSpeedometer) {
    SetSpeedKmh(40.0);
    UpdateSpeedSounds();
    ASSERT_TRUE(SoundSlotInfo(7).Playing);
    // 0.4 km/h is under the standing threshold: slot 7 stops exactly once and slot 6 falls silent
    // with it.
    SetSpeedKmh(0.4);
    UpdateSpeedSounds();
    EXPECT_FALSE(SoundSlotInfo(7).Playing);
    EXPECT_FALSE(SoundSlotInfo(6).Playing);
    EXPECT_EQ(SoundSlotInfo(7).StopCount, 1);
}

// A short driven track whose element 2 carries the marker.
void LayTrack(int route, const std::string& marker) {
    // The route's track gets the marker at element 2 and the other track gets "b". A squeal read
    // from the wrong track would therefore show the junction gain 0.75. The arrays hold 4
    // elements, TrackElementCount is 3, and the locomotive stands on element 2.
    Route = route;
    for (int track = 1; track <= 2; ++track) {
        EditTrackArrays()[track].assign(4, TrackElement{});
        EditTrackArrays()[track][2].Marker = track == route ? marker : "b";
    }
    TrackElementCount = 3;
    CurrentTrackElement = 2;
}

// The expected gain is the speed level over 4 at a junction and over 10 on a listed curve or
// turnout: 40 km/h is level 3, so 0.75; 90 km/h is level 5, so 0.5. Only listed radii and an exact
// "b" count, and 8 km/h is too slow.
TEST_F(EventsTest, CurveSquealFollowsTheMarkerUnderTheLocomotive) {
    struct Case {
        const char* name;
        int route;
        const char* marker;
        double kmh;
        bool squeals;
        float gain;
    } cases[] = {
        {"junction at 40 km/h: level 3 / 4", 1, "b", 40.0, true, 0.75f},
        {"curve 750 at 8 km/h: too slow", 1, "750", 8.0, false, 0.0f},
        {"curve -500 at 30 km/h: level 3 / 10", 1, "-500", 30.0, true, 0.3f},
        {"turnout 1+22 at 50 km/h", 1, "1+22", 50.0, true, 0.3f},
        {"curve 1000 at 90 km/h: level 5 / 10", 1, "1000", 90.0, true, 0.5f},
        {"curve -2000 on track 2", 2, "-2000", 30.0, true, 0.3f},
        {"straight track", 1, "0", 60.0, false, 0.0f},
        {"a radius not in the list", 1, "600", 60.0, false, 0.0f},
        {"marker only beginning with b", 1, "b2", 40.0, false, 0.0f},
        {"no marker", 1, "", 40.0, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayTrack(c.route, c.marker);
        SetSpeedKmh(c.kmh);
        const int starts = SoundSlotInfo(4).StartCount;
        UpdateSpeedSounds();
        // The second call shows the squeal starts once on entry rather than on every update; slot
        // 4's state reads 1 while it squeals.
        UpdateSpeedSounds();
        EXPECT_EQ(SoundSlotInfo(4).Playing, c.squeals);
        EXPECT_EQ(float(SoundState[4]), c.squeals ? 1.0f : 0.0f);
        if (c.squeals) {
            EXPECT_NEAR(SourceGain(4), c.gain, 1e-6);
            EXPECT_EQ(SoundSlotInfo(4).StartCount, starts + 1);
        }
        // Back on straight track the squeal stops, once.
        LayTrack(1, "0");
        const int stops = SoundSlotInfo(4).StopCount;
        UpdateSpeedSounds();
        UpdateSpeedSounds();
        EXPECT_FALSE(SoundSlotInfo(4).Playing);
        EXPECT_EQ(SoundSlotInfo(4).StopCount, stops + (c.squeals ? 1 : 0));
    }
}

TEST_F(EventsTest, NoSquealOffTheTrack) {
    SetSpeedKmh(40.0);
    // Element 0, element 4 beyond the 4-entry arrays, -1 and 1000000 must all stay silent, even
    // though element 2 of track 1 carries a junction marker.
    for (int32_t element : {0, 4, -1, 1000000}) {
        SCOPED_TRACE(element);
        LayTrack(1, "b");
        CurrentTrackElement = element;
        UpdateSpeedSounds();
        EXPECT_FALSE(SoundSlotInfo(4).Playing);
    }
    // After the track is reset, element 1 must not squeal either.
    ResetTrack();
    CurrentTrackElement = 1;
    UpdateSpeedSounds();
    EXPECT_FALSE(SoundSlotInfo(4).Playing);
}

TEST_F(EventsTest, CouplingPlaysOncePerChangeAndNotAtStart) {
    // The first update sees no change from the coupled state slot 0 already holds. Each later
    // change of WagonsCoupled starts slot 0 once at gain 1, and setting 0 counts as such a change
    // here.
    UpdateSpeedSounds();
    EXPECT_EQ(SoundSlotInfo(0).StartCount, 0);
    struct Step {
        uint8_t coupled;
        int starts;
    } steps[] = {{0, 1}, {0, 1}, {1, 2}, {1, 2}};
    for (const Step& s : steps) {
        WagonsCoupled = s.coupled;
        UpdateSpeedSounds();
        EXPECT_EQ(SoundSlotInfo(0).StartCount, s.starts);
        EXPECT_FLOAT_EQ(SoundSlotInfo(0).Gain, 1.0f);
    }
}

// Kinds 0 to 6 stand for the first to seventh position. For a given gain of 0.5, slot 5 gets 0.1,
// 0.4 and 0.5 in positions five to seven, and the given 0.5 in positions two to four even while
// silent.
TEST_F(EventsTest, DriverValveSoundsByPosition) {
    struct Case {
        const char* name;
        int kind;
        bool release, charge, brake;  // slots 1, 2, 5 playing
        int gainSlot;
        float gain;                   // of gainSlot, for a given gain of 0.5
    } cases[] = {
        {"second position", 1, false, true, false, 5, 0.5f},
        {"third position", 2, false, false, false, 5, 0.5f},
        {"fourth position", 3, false, false, false, 5, 0.5f},
        {"fifth position", 4, false, false, true, 5, 0.1f},
        {"sixth position", 5, false, false, true, 5, 0.4f},
        {"seventh position", 6, false, false, true, 5, 0.5f},
        {"back to the first", 0, true, false, false, 1, 0.5f},
    };
    // The valve starts in its first position: nothing sounds until it moves.
    SetDriverValveSounds(0, 0.5);
    EXPECT_FALSE(SoundSlotInfo(1).Playing);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDriverValveSounds(c.kind, 0.5);
        EXPECT_EQ(SoundSlotInfo(1).Playing, c.release);
        EXPECT_EQ(SoundSlotInfo(2).Playing, c.charge);
        EXPECT_EQ(SoundSlotInfo(5).Playing, c.brake);
        EXPECT_NEAR(SourceGain(c.gainSlot), c.gain, 1e-6);
        // Slot 1's state holds the kind of the last position set.
        EXPECT_EQ(float(SoundState[1]), float(c.kind));
    }
    // The same position again starts nothing new.
    const int starts = SoundSlotInfo(1).StartCount;
    // Repeating position 0 starts nothing but still applies the new gain 0.7 to slot 1.
    SetDriverValveSounds(0, 0.7);
    EXPECT_EQ(SoundSlotInfo(1).StartCount, starts);
    EXPECT_NEAR(SourceGain(1), 0.7f, 1e-6);
}

// SoundState[12] is 0 when released or stopped, 1 while braked and rolling, and 2 when braked near
// standstill; a wheel speed of -0.5 counts as near standstill. Slot 13's scrape rises by 0.1 per
// call near standstill and falls by 0.1 once stopped, where 0.05 already counts as stopped. Slot
// 12 takes brakeLevel / 20 on every call.
TEST_F(EventsTest, BrakeNoiseHissesWhileRollingAndScrapesNearStandstill) {
    struct Case {
        const char* name;
        double wheelSpeed, brakeLevel;
        int state;
        bool hiss;
        float scrape;  // slot 13's stored gain after the call
    } cases[] = {
        {"released", 10.0, 0.2, 0, false, 0.0f},
        {"braked and rolling", 10.0, 2.0, 1, true, 0.0f},
        {"braked, nearly stopped", 0.5, 2.0, 2, false, 0.1f},
        {"still nearly stopped", -0.5, 2.0, 2, false, 0.2f},
        {"stopped", 0.05, 2.0, 0, false, 0.1f},
        {"stopped, scrape fades out", 0.0, 2.0, 0, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateBrakeSlipSound(c.wheelSpeed, c.brakeLevel);
        EXPECT_EQ(float(SoundState[12]), float(c.state));
        EXPECT_EQ(SoundSlotInfo(12).Playing, c.hiss);
        EXPECT_NEAR(SourceGain(12), c.brakeLevel / 20.0, 1e-6);
        EXPECT_NEAR(SoundState[13], c.scrape, 1e-6);
    }
    // Across all cases the hiss starts only once, when the braked rolling state is first entered.
    EXPECT_EQ(SoundSlotInfo(12).StartCount, 1);
}

// The sound code reads these four troubles by number, so they must be registered exactly here.
TEST_F(EventsTest, TheSoundTroublesAreTheOnesNamed) {
    EXPECT_EQ(Troubles[47].Name, "petarda");
    EXPECT_EQ(Troubles[52].Name, "polzun");
    EXPECT_EQ(Troubles[53].Name, "privod_skor");
    EXPECT_EQ(Troubles[54].Name, "ugol_ogr");
}

// Trouble 47 in state 1 fires slot 8 on the first update and is reset to 0, so the second update
// fires nothing.
TEST_F(EventsTest, DetonatorFiresOnceAndClearsItsTrouble) {
    Troubles[47].State = 1;
    UpdateSoundEvents();
    UpdateSoundEvents();
    EXPECT_EQ(SoundSlotInfo(8).StartCount, 1);
    EXPECT_EQ(Troubles[47].State, 0);
}

// With trouble 52 set, slot 10 knocks every 4 m of travel and FlatWheelTravel goes back to 0 at
// each knock. At 40 km/h each knock lowers the cab pitch by 0.02; at 90 km/h it does not. Standing
// still adds no travel.
TEST_F(EventsTest, FlatWheelKnocksEveryFourMetres) {
    MakeLocomotive(1, 4, 2, 2);
    Troubles[52].State = 1;
    struct Case {
        const char* name;
        double kmh;
        double pitchChange;
    } cases[] = {{"slow: the cab jolts", 40.0, -0.02}, {"fast: no jolt", 90.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetSpeedKmh(c.kmh);
        TickDistance = 0.25;  // 1 m per update
        const int starts = SoundSlotInfo(RailJointSlot).StartCount;
        const double pitch = CabPitch();
        // Three updates make 3 m, still short of a knock.
        for (int update = 1; update <= 3; ++update) UpdateSoundEvents();
        EXPECT_EQ(SoundSlotInfo(RailJointSlot).StartCount, starts);
        UpdateSoundEvents();
        EXPECT_EQ(SoundSlotInfo(RailJointSlot).StartCount, starts + 1);
        EXPECT_DOUBLE_EQ(FlatWheelTravel, 0.0);
        EXPECT_NEAR(CabPitch() - pitch, c.pitchChange, 1e-12);
    }
    SetSpeedKmh(0.0);
    for (int update = 0; update < 10; ++update) UpdateSoundEvents();
    EXPECT_DOUBLE_EQ(FlatWheelTravel, 0.0);
}

// Places the tone fixture as call.wav under the scenario folder of route "Sample"; the
// ScratchFolder member lives as long as the test.
class RadioTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        RoutePath = "Sample";
        folder.Place("tone16.wav", "routes/Sample/scenaries/call.wav");
    }
    ScratchFolder folder;
};

TEST_F(RadioTest, MessagePlaysFromTheScenarioFolder) {
    // State -1 of trouble 54 requests the message; once handled the state goes to 0 and
    // RadioMessageFile is emptied.
    Troubles[54].State = -1;
    // The name is in capitals while the file on disk is lower case, so the lookup must ignore
    // case; the 600-byte buffer is the tone's 300 16-bit samples.
    RadioMessageFile = "CALL.WAV";
    UpdateSoundEvents();
    EXPECT_EQ(Troubles[54].State, 0);
    EXPECT_TRUE(RadioMessageFile.empty());
    const SoundSlotView radio = SoundSlotInfo(9);
    EXPECT_TRUE(radio.HasData);
    EXPECT_TRUE(radio.Playing);
    EXPECT_FALSE(radio.Looping);
    EXPECT_EQ(SourceInt(9, AL_BUFFER), ALint(radio.Buffer));
    EXPECT_EQ(BufferInt(9, AL_SIZE), 600);
    EXPECT_TRUE(ScreenMessage.empty());
    EXPECT_EQ(MissingFileCount, 0);
    // Consumed: the next update plays nothing more.
    UpdateSoundEvents();
    EXPECT_EQ(SoundSlotInfo(9).StartCount, radio.StartCount);
}

// A missing file is reported with its path in backslashes; a name with .., an absolute path or a
// drive letter is refused. Each case adds one missing-list entry, leaves slot 9 empty and
// unstarted, and still clears trouble 54.
TEST_F(RadioTest, FailuresShowTheirMessageAndLeaveSlotNineSilent) {
    struct Case {
        const char* name;
        const char* file;
        const char* message;
    } cases[] = {
        {"missing file", "nope.wav", "Sound file not found routes\\Sample\\scenaries\\nope.wav"},
        {"climbs out of the folder", "..\\..\\..\\call.wav", "outside the scenario folder"},
        {"climbs out with slashes", "sub/../../x.wav", "outside the scenario folder"},
        {"absolute name", "/etc/passwd", "outside the scenario folder"},
        {"drive name", "C:\\radio.wav", "outside the scenario folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ResetVariables empties the missing list, so each case expects exactly one entry.
        ResetVariables();
        ScreenMessage.clear();
        const int starts = SoundSlotInfo(9).StartCount;
        Troubles[54].State = -1;
        RadioMessageFile = c.file;
        UpdateSoundEvents();
        EXPECT_EQ(Troubles[54].State, 0);
        EXPECT_NE(ScreenMessage.find(c.message), std::string::npos) << ScreenMessage;
        EXPECT_EQ(MissingFileCount, 1);
        EXPECT_FALSE(SoundSlotInfo(9).HasData);
        EXPECT_EQ(SoundSlotInfo(9).StartCount, starts);
    }
}

// Only state -1 triggers the message; in states 0, 1 and 2 the file name waits untouched and slot
// 9 never starts.
TEST_F(RadioTest, WaitsForTheTroubleState) {
    RadioMessageFile = "call.wav";
    for (int16_t state : {0, 1, 2}) {
        Troubles[54].State = state;
        UpdateSoundEvents();
        EXPECT_EQ(RadioMessageFile, "call.wav");
        EXPECT_EQ(SoundSlotInfo(9).StartCount, 0);
    }
}

// Trouble numbers beyond a short table read as off.
TEST_F(EventsTest, WithoutTheTroubleTableNothingFires) {
    // With the short table, troubles 47, 53 and 54 read as off: no detonator, no radio message,
    // and 30 km/h gives the normal level 3.
    ResetTroubles();
    RadioMessageFile = "call.wav";
    SetSpeedKmh(30.0);
    UpdateSoundEvents();
    UpdateSpeedSounds();
    EXPECT_EQ(SoundSlotInfo(8).StartCount, 0);
    EXPECT_EQ(SoundSlotInfo(9).StartCount, 0);
    EXPECT_EQ(float(SoundState[7]), 3.0f);
}

}  // namespace
