// The drawing of the 2D views, by the calls it makes to the fake engine.
#include "render/panels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program/reset.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "tests/render/helpers/panel_vehicle.h"
#include "tests/support/fake_engine.h"

using namespace panel_vehicle;

namespace {

// The first eight arguments of a DrawTexture2D call, in call order: texture id, position, size,
// angle, alpha and tint.
struct Drawn {
    double Texture, X, Y, W, H, Angle, Alpha, Tint;
};

class PanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
        // The fake engine reports each picture's size from TextureSizes, so sizes must be set
        // before LoadSharedPictures and Register load the pictures.
        for (const Picture& picture : Pictures) Fake.TextureSizes[picture.File] = {picture.Width, picture.Height};
        for (const Picture& picture : SharedPictures) Fake.TextureSizes[picture.File] = {picture.Width, picture.Height};
        ScreenWidth = 1024;
        ScreenHeight = 768;
        LoadSharedPictures();
        AddSupplyAndReturnElements();
        Register();
        MoveTo(1010, 760);  // away from everything
    }
    // The tests write global state directly, so it is cleared again so it cannot leak into later
    // tests.
    void TearDown() override { ResetAllState(); }

    static void MoveTo(int x, int y) {
        Fake.MouseX = x;
        Fake.MouseY = y;
    }
    static void Draw(int32_t view) {
        OpenCabView = view;
        // The recorded calls are cleared first, so the helpers below only see this one frame.
        ClearFakeCalls();
        DrawPanels();
    }
    static std::vector<Drawn> Textures() {
        std::vector<Drawn> drawn;
        for (const FakeCall& c : FakeCallsOf("DrawTexture2D"))
            drawn.push_back({c.Args[0], c.Args[1], c.Args[2], c.Args[3], c.Args[4], c.Args[5], c.Args[6], c.Args[7]});
        return drawn;
    }
    // Texture ids are compared as doubles because the fake records every argument as a double.
    static std::vector<Drawn> TexturesOf(int32_t texture) {
        std::vector<Drawn> drawn;
        for (const Drawn& d : Textures())
            if (d.Texture == texture) drawn.push_back(d);
        return drawn;
    }
    // Maps a shared-picture slot, such as SlotBrakeShoe, to the texture id loaded for it.
    static int32_t Slot(int slot) { return ResTextures[static_cast<std::size_t>(slot)]; }
    static std::vector<std::string> Labels() {
        std::vector<std::string> texts;
        for (const FakeCall& c : FakeCallsOf("DrawText2D")) texts.push_back(c.Text);
        return texts;
    }
};

constexpr double Yellow = 0x00FFFF;
constexpr double White = 0xFFFFFF;

}  // namespace

TEST_F(PanelsTest, NothingIsDrawnWithoutAnOpenView) {
    // None of these views is drawn by DrawPanels, so not even a background call may be recorded.
    for (int32_t view : {0, -1, 4}) {
        Draw(view);
        EXPECT_TRUE(Fake.Calls.empty()) << view;
    }
}

TEST_F(PanelsTest, ThePlanShowsTheRunningGearAndThePantographs) {
    Wheelsets[1].RolledDistance = 1.0;
    FindReservoir(BrakeCylinder)->Pressure = 0.5f;  // wheelset 1 braked
    Handbrakes[1].Applied = 0;
    Wheelsets[1].BrakeHeat = 10.0f;
    Draw(1);
    std::vector<Drawn> drawn = Textures();
    ASSERT_FALSE(drawn.empty());
    // The plan's own picture is drawn first, at its full 1000 x 500.
    EXPECT_EQ(drawn[0].Texture, CabViews[1].Texture);
    EXPECT_EQ(drawn[0].W, 1000);
    EXPECT_EQ(drawn[0].H, 500);

    // Wheel 96 px at scale 0.5: radius 24, centred on (170, 440); a quarter
    // turn per metre rolled.
    std::vector<Drawn> wheels = TexturesOf(Wheelsets[1].Picture);
    ASSERT_EQ(wheels.size(), 4u);
    EXPECT_EQ(wheels[0].X, 146);
    EXPECT_EQ(wheels[0].Y, 416);
    EXPECT_EQ(wheels[0].W, 48);
    // One metre rolled gives a quarter turn, drawn at -90 degrees; the sign is the direction the
    // wheel is drawn turning.
    EXPECT_EQ(wheels[0].Angle, -90);
    // Shoes (12 x 40) on the braked wheel touch it; on the others they stand off.
    std::vector<Drawn> shoes = TexturesOf(Slot(SlotBrakeShoe));
    // Two shoes for each of the four wheels.
    ASSERT_EQ(shoes.size(), 8u);
    // On the braked wheel the left shoe overlaps the tyre by 4 px: 170 - 24 - 12 + 4 = 138.
    EXPECT_EQ(shoes[0].X, 170 - 24 - 12 + 4);
    EXPECT_EQ(shoes[0].Y, 440 - 20);
    // BrakeHeat 10 raises the shoe's tint by 20 over the base 0x323232.
    EXPECT_EQ(shoes[0].Tint, 0x323232 + 20);
    EXPECT_EQ(shoes[1].X, 170 + 24 - 4);
    EXPECT_EQ(shoes[1].Angle, 180);
    // The wheel at 330 is not braked, so its shoes stand exactly at the tyre: 330 - 24 - 12 = 294.
    EXPECT_EQ(shoes[2].X, 330 - 24 - 12);
    EXPECT_EQ(shoes[3].X, 330 + 24);
    // The second bogie shares the first one's picture.
    EXPECT_EQ(TexturesOf(Bogies[1].Picture).size(), 2u);

    // Two pantographs of five quads; the first raised at scale 2 from (300, 150).
    std::vector<FakeCall> quads = FakeCallsOf("DrawPolygon2D");
    ASSERT_EQ(quads.size(), 10u);
    // The points run from the fifth argument on. At scale 2 from (300, 150), the third corner is
    // (300 - 60, 150 - 20 - 40) = (240, 90).
    const std::vector<double> firstQuad = {310, 150, 300, 160, 240, 90, 250, 90};
    std::vector<double> points(quads[0].Args.begin() + 4, quads[0].Args.end());
    EXPECT_EQ(points, firstQuad);
    EXPECT_EQ(quads[0].Args[1], 3);
    EXPECT_EQ(quads[0].Args[2], 0x0000BB);
    // The second one is down: its head at y - 20e.
    std::vector<double> head(quads[9].Args.begin() + 4, quads[9].Args.end());
    const std::vector<double> loweredHead = {730, 110, 750, 110, 740, 140, 740, 140};
    EXPECT_EQ(head, loweredHead);
    // The plan has the jumper buttons, dimmed while not hovered.
    ASSERT_EQ(TexturesOf(Slot(SlotAddJumper)).size(), 1u);
    // The add button is drawn at alpha 196 while the pointer is away from it.
    EXPECT_EQ(TexturesOf(Slot(SlotAddJumper))[0].Alpha, 196);
    // The delete button sits right of the add button, from x 48; the mouse tests click it in the
    // range 48..96.
    EXPECT_EQ(TexturesOf(Slot(SlotDeleteJumper))[0].X, 48);
}

// The quads of the last few pantographs are kept with their place, raise
// and scale: a pantograph that rises, falls, or stands elsewhere, with
// more of them drawn in turn than are kept, must be drawn where a first
// drawing puts it. The first quad's third corner stands at
// (x - 30 e, y - 10 e - 20 e raise).
TEST_F(PanelsTest, APantographIsDrawnWhereItsPlaceAndRaiseSay) {
    struct Case {
        int16_t X, Y;
        double Raise;
        float Scale;
    };
    // Twelve calls: repeats, the same place with a new raise or scale, and places one pixel apart.
    // For example, (102, 200) with raise 0.25 at scale 1 must put the third corner at (72, 185),
    // not at a nearby cached one.
    const Case cases[] = {
        {300, 150, 1.0, 2.0f}, {300, 150, 1.0, 2.0f}, {300, 150, 0.5, 2.0f}, {300, 150, 0.0, 2.0f},
        {300, 150, 1.0, 2.0f}, {300, 150, 1.0, 1.0f}, {100, 200, 1.0, 1.0f}, {101, 200, 1.0, 1.0f},
        {101, 201, 1.0, 1.0f}, {102, 200, 0.25, 1.0f}, {300, 150, 0.5, 2.0f}, {300, 150, 1.0, 2.0f},
    };
    for (const Case& c : cases) {
        ClearFakeCalls();
        DrawPanelPolygons(c.X, c.Y, c.Raise, c.Scale);
        const std::vector<FakeCall> quads = FakeCallsOf("DrawPolygon2D");
        ASSERT_EQ(quads.size(), 5u);
        const double e = c.Scale;
        EXPECT_EQ(quads[0].Args[8], c.X - 30 * e) << c.X << "," << c.Y << " raise " << c.Raise << " scale " << e;
        EXPECT_EQ(quads[0].Args[9], c.Y - 10 * e - 20 * e * c.Raise)
            << c.X << "," << c.Y << " raise " << c.Raise << " scale " << e;
    }
}

TEST_F(PanelsTest, ABottomPanelStandsAlone) {
    Draw(BottomView);
    std::vector<Drawn> drawn = Textures();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].Texture, CabViews[BottomView].Texture);
    // A bottom view draws only its own picture: no plan, wheels, jumper buttons or pantograph
    // quads.
    EXPECT_TRUE(TexturesOf(CabViews[1].Texture).empty());
    EXPECT_TRUE(TexturesOf(Wheelsets[1].Picture).empty());
    EXPECT_TRUE(TexturesOf(Slot(SlotAddJumper)).empty());
    EXPECT_TRUE(FakeCallsOf("DrawPolygon2D").empty());
}

TEST_F(PanelsTest, BreakersShowTheirKindAndState) {
    struct Case {
        const char* name;
        uint8_t kind;
        int8_t on;
        uint8_t armed;
        std::vector<int> slots;
    } cases[] = {
        {"kind 1 on", 1, 1, 1, {SlotBreaker1On}},
        {"kind 1 off", 1, 0, 1, {SlotBreaker1Off}},
        {"kind 2 on", 2, 1, 1, {SlotBreaker2On}},
        {"kind 2 tripped free", 2, 1, 0, {SlotBreaker2On, SlotBreaker2Tripped}},
        {"kind 2 off", 2, 0, 1, {SlotBreaker2Off}},
        {"kind 3 off", 3, 0, 1, {SlotBreaker3Off}},
        {"kind 3 on", 3, 1, 1, {SlotBreaker3On}},
        {"unknown kind", 7, 1, 1, {}},
    };
    for (const Case& c : cases) {
        Relay& relay = Relays[1];
        relay.Kind = c.kind;
        relay.On = c.on;
        relay.Armed = c.armed;
        OpenCabView = PanelView;
        ClearFakeCalls();
        DrawPanelItems(0, 0);
        std::vector<Drawn> drawn;
        // The relay's pictures are the only ones drawn at x 40, which separates them from the
        // other panel items.
        for (const Drawn& d : Textures())
            if (d.X == 40) drawn.push_back(d);
        // The tripped kind-2 breaker draws two pictures, the on picture and then the tripped
        // overlay. An unknown kind draws nothing.
        ASSERT_EQ(drawn.size(), c.slots.size()) << c.name;
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            EXPECT_EQ(drawn[k].Texture, Slot(c.slots[k])) << c.name;
            // 64 x 159 at scale 0.5; 79.5 rounds to the even 80.
            EXPECT_EQ(drawn[k].W, 32) << c.name;
            EXPECT_EQ(drawn[k].H, 80) << c.name;
        }
    }
    // Under the pointer it is tinted yellow.
    Relays[1].Kind = 1;
    // (50, 60) is inside the breaker's 32 x 80 area that starts at (40, 40).
    MoveTo(50, 60);
    ClearFakeCalls();
    DrawPanelItems(0, 0);
    EXPECT_EQ(Textures()[0].Tint, Yellow);
}

TEST_F(PanelsTest, GaugeNeedleTurnsWithTheShownValue) {
    // The needle turns 26 degrees per unit around 5: a value of 2.5 gives (2.5 - 5) * 26 = -65.
    const std::pair<double, double> cases[] = {{0.0, -130}, {5.0, 0}, {10.0, 130}, {2.5, -65}};
    for (const auto& [value, angle] : cases) {
        Gauges[1].ShownValue = value;
        Draw(PanelView);
        std::vector<Drawn> needles = TexturesOf(Slot(SlotGaugeNeedle));
        ASSERT_EQ(needles.size(), 1u);
        EXPECT_EQ(needles[0].Angle, angle) << value;
        EXPECT_EQ(needles[0].X, 60);
        EXPECT_EQ(needles[0].W, 96);  // 128 at scale 0.75
        EXPECT_EQ(TexturesOf(Slot(SlotGaugeDial)).size(), 1u);
    }
}

TEST_F(PanelsTest, AnOpenDoorShowsAStripAtItsHinge) {
    Doors[1].State = 0;
    Draw(PanelView);
    std::vector<Drawn> door = TexturesOf(Doors[1].Picture);
    ASSERT_EQ(door.size(), 1u);
    // An open door hinged on the right shows only its last 20 px, from 620 to 640, at alpha 254.
    EXPECT_EQ(door[0].X, 620);
    EXPECT_EQ(door[0].W, 20);
    EXPECT_EQ(door[0].H, 300);
    EXPECT_EQ(door[0].Alpha, 254);
    for (const FakeCall& c : FakeCallsOf("DrawTexture2D"))
        if (c.Args[0] == Doors[1].Picture) {
            // Every drawing of the door picture carries 1 as its eleventh argument.
            EXPECT_EQ(c.Args[10], 1);
        }
    Doors[1].HingeSide = 0;
    Doors[1].State = 1;
    MoveTo(500, 300);
    Draw(PanelView);
    door = TexturesOf(Doors[1].Picture);
    // Closed, the whole 190 px door from 450 is drawn; the pointer at (500, 300) lies on it, so it
    // is tinted yellow.
    EXPECT_EQ(door[0].X, 450);
    EXPECT_EQ(door[0].W, 190);
    EXPECT_EQ(door[0].Tint, Yellow);
}

TEST_F(PanelsTest, JumpersNewestRedOlderGreyAndOneFollowsThePointer) {
    AddJumper(1, 2, PanelView);
    AddJumper(2, 1, 1);  // on the plan, not drawn on the panel
    AddJumper(1, 0, PanelView);  // being drawn
    MoveTo(350, 200);
    Draw(PanelView);
    std::vector<FakeCall> lines = FakeCallsOf("DrawLine2D");
    // Only the two jumpers on this panel are drawn. The finished one takes two lines and the one
    // being drawn takes one.
    ASSERT_EQ(lines.size(), 3u);
    // The finished one: grey 5 px with a white 2 px core.
    EXPECT_EQ(lines[0].Args, (std::vector<double>{300, 100, 400, 100, 0x555555, 255, 5, 0}));
    EXPECT_EQ(lines[1].Args, (std::vector<double>{300, 100, 400, 100, White, 255, 2, 0}));
    // A TerminalB of 0 means the jumper is not finished. It runs from terminal 1 at (300, 100) to
    // the pointer, in 0x0000FF.
    EXPECT_EQ(lines[2].Args, (std::vector<double>{300, 100, 350, 200, 0x0000FF, 255, 5, 0}));
}

TEST_F(PanelsTest, TerminalsShowOnlyUnderThePointerWithTheirElement) {
    ShowInfo = 1;
    // (405, 95) is about 7 px from terminal 2 at (400, 100), inside its 9 px hover radius.
    MoveTo(405, 95);
    Draw(PanelView);
    std::vector<FakeCall> circles = FakeCallsOf("DrawCircle2D_Fill");
    ASSERT_EQ(circles.size(), 1u);
    // Only the hovered terminal gets a filled circle: radius 9, colour 0x0000FF, alpha 150.
    EXPECT_EQ(circles[0].Args, (std::vector<double>{400, 100, 9, 0x0000FF, 150}));
    std::vector<std::string> labels = Labels();
    EXPECT_NE(std::find(labels.begin(), labels.end(), "21"), labels.end());
    ShowInfo = 0;
    Draw(PanelView);
    labels = Labels();
    // Its element number is labelled only while ShowInfo is set.
    EXPECT_EQ(std::find(labels.begin(), labels.end(), "21"), labels.end());
}

TEST_F(PanelsTest, DevicePictureFollowsItsElement) {
    MachineRoomDevice& device = MachineRoomDevices[1];
    CircuitElement& element = *FindCircuitElement(DeviceElement);
    struct Case {
        const char* name;
        int8_t position;
        uint8_t closed, returnMark;
        bool livePicture;
        int8_t index;
    } cases[] = {
        {"open", 0, 0, 0, true, 0},
        {"closed", 0, 1, 0, true, -1},
        {"closed carrying current", 0, 1, 1, true, -2},
        {"carrying current without a picture for it", 0, 1, 1, false, -1},
        {"in position 1", 1, 1, 1, true, 1},
    };
    // The picture of the current-carrying state is kept so the fourth case can clear it and later
    // cases can restore it.
    uint16_t live = device.Pictures[0];
    for (const Case& c : cases) {
        device.Position = c.position;
        element.Closed = c.closed;
        element.ReturnMark = c.returnMark;
        device.Pictures[0] = c.livePicture ? live : 0;
        Draw(PanelView);
        // PictureIndex + 2 selects the picture, so index -2 uses Pictures[0]. Without that picture
        // a closed, current-carrying element falls back to -1.
        EXPECT_EQ(device.PictureIndex, c.index) << c.name;
        EXPECT_EQ(TexturesOf(device.Pictures[static_cast<std::size_t>(c.index + 2)]).size(), 1u) << c.name;
    }
    // While a circuit step runs the cached picture stays.
    CircuitsIdle = 0;
    device.Position = 0;
    element.Closed = 0;
    Draw(PanelView);
    // The index cached by the last case stays, even though the device is now open at position 0.
    EXPECT_EQ(device.PictureIndex, 1);
    CircuitsIdle = 1;
}

TEST_F(PanelsTest, MachinesTurnOverOnlyWhileTheyRun) {
    std::vector<int> frames;
    const AuxMachine& fan = AuxMachines[1];
    // Supplying LampElement makes the fan run, so its frame advances between draws.
    FindCircuitElement(LampElement)->SupplyMark = 1;
    for (int n = 0; n < 8; ++n) {
        Draw(1);
        for (int k = 0; k < 3; ++k)
            if (!TexturesOf(fan.Frames[static_cast<std::size_t>(k)]).empty()) frames.push_back(k + 1);
    }
    // The frame drawn on each of the eight draws; the sequence comes back to frame 1.
    EXPECT_EQ(frames, (std::vector<int>{1, 1, 2, 2, 2, 2, 3, 1}));
    FindCircuitElement(LampElement)->SupplyMark = 0;
    uint8_t counter = fan.FrameCounter;
    Draw(1);
    // With no supply the counter stays put, so the machine stands still.
    EXPECT_EQ(fan.FrameCounter, counter);
    // Drawn in frame 1's scaled size at the machine's alpha.
    std::vector<Drawn> drawn = TexturesOf(fan.Frames[0]);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].X, 450);
    EXPECT_EQ(drawn[0].W, 80);
}

TEST_F(PanelsTest, HoveredItemsAreYellowWithTheirLabels) {
    // Texts are given to the language entries the labels use, so they can be found by value.
    LangText[93] = "applied";
    LangText[94] = "released";
    LangText[95] = "add";
    LangText[97] = "to the cab";
    Handbrakes[1].Applied = 1;
    MoveTo(30, 420);
    Draw(1);
    EXPECT_EQ(TexturesOf(Handbrakes[1].AppliedPicture)[0].Tint, Yellow);
    std::vector<std::string> labels = Labels();
    EXPECT_NE(std::find(labels.begin(), labels.end(), "applied"), labels.end());

    // The plan's click areas light up with their captions.
    MoveTo(130, 350);
    Draw(1);
    std::vector<FakeCall> boxes = FakeCallsOf("DrawRectangle2D");
    bool areaLit = false;
    for (const FakeCall& box : boxes)
        if (box.Args == std::vector<double>{100, 300, 60, 100, Yellow, 100, 1}) areaLit = true;
    EXPECT_TRUE(areaLit);
    labels = Labels();
    // This caption comes from the vehicle's plan area itself, not from a language entry.
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Щит автоматов"_cp), labels.end());
    MoveTo(40, 340);
    Draw(1);
    labels = Labels();
    EXPECT_NE(std::find(labels.begin(), labels.end(), "to the cab"), labels.end());

    // An armed jumper tool keeps the add button lit, its label at the pointer.
    JumperToolState = JumperToolArmed;
    MoveTo(600, 400);
    Draw(PanelView);
    // Armed, the add button is drawn at full alpha and yellow even though the pointer at (600,
    // 400) is far from it.
    EXPECT_EQ(TexturesOf(Slot(SlotAddJumper))[0].Alpha, 255);
    EXPECT_EQ(TexturesOf(Slot(SlotAddJumper))[0].Tint, Yellow);
    bool labelAtPointer = false;
    for (const FakeCall& c : FakeCallsOf("DrawText2D"))
        if (c.Text == "add") labelAtPointer = true;
    EXPECT_TRUE(labelAtPointer);
}

TEST_F(PanelsTest, ValvesShowTheirStateAndTheLatch) {
    AirValve& valve = AirValves[1];
    const std::pair<std::pair<uint8_t, uint8_t>, int> cases[] = {
        {{0, 0}, SlotValveClosed}, {{1, 0}, SlotValveOpen}, {{0, 2}, SlotValveLatched}, {{1, 1}, SlotValveOpen}};
    for (const auto& [state, slot] : cases) {
        valve.State = state.first;
        valve.ManualFlag = state.second;
        Draw(PanelView);
        std::vector<Drawn> drawn = TexturesOf(Slot(slot));
        ASSERT_EQ(drawn.size(), 1u) << slot;
        EXPECT_EQ(drawn[0].Angle, 45);
        EXPECT_EQ(drawn[0].W, 32);
    }
}

TEST_F(PanelsTest, SwitchesAndBreakersDrawBeforeTheDoors) {
    Draw(PanelView);
    std::vector<Drawn> drawn = Textures();
    auto firstOf = [&](int32_t texture) {
        for (std::size_t k = 0; k < drawn.size(); ++k)
            if (drawn[k].Texture == texture) return static_cast<int>(k);
        return -1;
    };
    int cock = firstOf(Slot(2));
    int breaker = firstOf(Slot(SlotBreaker1On));
    int door = firstOf(Doors[1].Picture);
    ASSERT_GE(cock, 0);
    // Cocks come before breakers, and breakers before doors, so an item drawn later covers an
    // earlier one where they overlap.
    EXPECT_LT(cock, breaker);
    EXPECT_LT(breaker, door);
    // The rear end cock open (state 1, kind 0) stands at 0 degrees, the
    // front one shut (state 0, kind 1) at 0 as well, both dimmed.
    EXPECT_EQ(drawn[static_cast<std::size_t>(cock)].Angle, 0);
    // Both end cocks are drawn at 0 degrees with the dimmed tint 0xCCCCCC, whatever their state
    // and kind.
    EXPECT_EQ(drawn[static_cast<std::size_t>(cock)].Tint, 0xCCCCCC);
}
