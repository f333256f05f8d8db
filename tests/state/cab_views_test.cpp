/*
 * Tests the registration of cab views and overlay pictures against a fake engine that records
 * calls, reports set texture sizes and fails named files. ResetAllState then InstallFakeEngine
 * give each test empty tables and a fresh call record. Both tables are counted from 1, so each
 * vector holds one more entry than its count.
 */
#include "state/cab_views.h"

#include <gtest/gtest.h>

#include "platform/cp1251.h"
#include "program/reset.h"
#include "state/variables.h"
#include "tests/support/fake_engine.h"

namespace {

class CabViewsTest : public ::testing::Test {
   protected:
    void SetUp() override {
        ResetAllState();
        InstallFakeEngine();
    }
};

}  // namespace

// A view with no file takes the texture and size of the view just before it, but keeps its own
// parent, area and caption. The first view has nothing before it, so it stays empty. The view
// after the failed load also stays empty, so a failed picture passes nothing on.
TEST_F(CabViewsTest, ViewsLoadTheirPictureOrShareThePreviousOne) {
    Fake.TextureSizes["data\\chs4\\plan.bmp"] = {1200, 460};
    Fake.TextureSizes["data\\chs4\\panel.bmp"] = {800, 600};
    Fake.FailingFiles.insert("data\\chs4\\lost.bmp");
    // The _cp literal gives one byte per letter, so this caption is longer than the 50 bytes a
    // view keeps. That lets the test check the cut.
    std::string longCaption = std::string(10, 'x') + "Щит управления, левая сторона, ряд 2, автоматы"_cp;
    ASSERT_EQ(longCaption.size(), 56u);

    AddCabView(0, 0, 0, 0, 0, "", "nothing before it");
    AddCabView(0, 1, 2, 3, 4, "data\\chs4\\plan.bmp", "Plan");
    AddCabView(1, 100, 50, 180, 120, "", longCaption);
    AddCabView(255, -5, -6, 7, 8, "data\\chs4\\panel.bmp", "Bottom");
    AddCabView(1, 0, 0, 10, 10, "data\\chs4\\lost.bmp", "Lost");
    AddCabView(1, 0, 0, 10, 10, "", "After the lost one");
    ASSERT_EQ(CabViewCount, 6);
    ASSERT_EQ(CabViews.size(), 7u);

    struct Want {
        bool hasPicture;
        int width, height;
        uint8_t parent;
        int16_t x1, y1, x2, y2;
    } want[] = {
        {},
        {false, 0, 0, 0, 0, 0, 0, 0},
        {true, 1200, 460, 0, 1, 2, 3, 4},
        {true, 1200, 460, 1, 100, 50, 180, 120},
        {true, 800, 600, 255, -5, -6, 7, 8},
        {false, 0, 0, 1, 0, 0, 10, 10},
        {false, 0, 0, 1, 0, 0, 10, 10},
    };
    for (int i = 1; i <= CabViewCount; ++i) {
        SCOPED_TRACE(i);
        const CabView& view = CabViews[i];
        EXPECT_EQ(view.Texture != 0, want[i].hasPicture);
        EXPECT_EQ(view.Width, want[i].width);
        EXPECT_EQ(view.Height, want[i].height);
        EXPECT_EQ(view.Parent, want[i].parent);
        EXPECT_EQ(view.AreaX1, want[i].x1);
        EXPECT_EQ(view.AreaY1, want[i].y1);
        EXPECT_EQ(view.AreaX2, want[i].x2);
        EXPECT_EQ(view.AreaY2, want[i].y2);
    }
    // The panel without a file of its own shows the plan's picture with its
    // own caption and click area.
    EXPECT_EQ(CabViews[3].Texture, CabViews[2].Texture);
    EXPECT_EQ(CabViews[3].Caption, longCaption.substr(0, 50));
    EXPECT_EQ(CabViews[2].Caption, "Plan");
    // Pictures load as they stand, with no transparent colour.
    auto loads = FakeCallsOf("LoadTextureFromFile");
    // Only the three views that name a file call the loader. Views that share a picture do not
    // load it again.
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[0].Text, "data\\chs4\\plan.bmp");
    EXPECT_EQ(loads[0].Args, (std::vector<double>{0, -1}));
    // The picture that failed is reported once and leaves an empty view.
    ASSERT_EQ(MissingFileCount, 1);
    EXPECT_EQ(MissingFiles[1], "Cab view picture not found data\\chs4\\lost.bmp");
}

// Adding 255 entries with empty names reports nothing missing, so the single entry in the list
// comes from the refused 256th. The count stays at 255 and the vector holds 256 entries, slot 0
// included. An empty name leaves the texture at 0.
TEST_F(CabViewsTest, OverlayTableRefusesThe256thPicture) {
    for (int i = 0; i < 255; ++i) ASSERT_TRUE(AddOverlayTexture(0, 1, ""));
    EXPECT_FALSE(AddOverlayTexture(0, 1, "extra.bmp"));
    EXPECT_EQ(OverlayPictureCount, 255);
    EXPECT_EQ(OverlayPictures.size(), 256u);
    EXPECT_EQ(OverlayPictures[1].Texture, 0);
    EXPECT_EQ(MissingFileCount, 1);
}
