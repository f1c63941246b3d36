// Making surfaces leaves the pointer null on every failure, none of
// DirectDraw's own and none for want of a DirectDraw object; releasing and
// forgetting lets go once.
#include <gtest/gtest.h>

#include "platform/DDrawObjects.h"

namespace {

class DDrawObjects : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
        ASSERT_EQ(dd->SetCooperativeLevel(reinterpret_cast<HWND>(1), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
        ASSERT_EQ(dd->SetDisplayMode(640, 480, 16), DD_OK);
    }
    void TearDown() override {
        Release_And_Forget(dd);
        Reset_Display_Options();
        EXPECT_EQ(Live_Surface_Count(), 0);
    }
    LPDIRECTDRAW dd = nullptr;
};

TEST_F(DDrawObjects, FailuresLeaveNoSurface) {
    auto* stale = reinterpret_cast<LPDIRECTDRAWSURFACE>(0x10);
    LPDIRECTDRAWSURFACE s = stale;
    EXPECT_EQ(Make_Primary_Surface(nullptr, &s), DDERR_INVALIDOBJECT);
    EXPECT_EQ(s, nullptr);
    s = stale;
    EXPECT_EQ(Make_Offscreen_Surface(nullptr, 4, 4, DDSCAPS_OFFSCREENPLAIN, &s), DDERR_INVALIDOBJECT);
    EXPECT_EQ(s, nullptr);
    Display_Options().unsupported_mode = true;
    s = stale;
    EXPECT_EQ(Make_Primary_Surface(dd, &s), DDERR_UNSUPPORTEDMODE);
    EXPECT_EQ(s, nullptr);
    Display_Options().offscreen_left = 0;
    s = stale;
    EXPECT_EQ(Make_Offscreen_Surface(dd, 4, 4, DDSCAPS_OFFSCREENPLAIN, &s), DDERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(s, nullptr);
}

TEST_F(DDrawObjects, MakesTheScreenAndOffscreenSurfacesAndReleasesThemOnce) {
    LPDIRECTDRAWSURFACE primary = nullptr, plain = nullptr;
    ASSERT_EQ(Make_Primary_Surface(dd, &primary), DD_OK);
    ASSERT_EQ(Make_Offscreen_Surface(dd, 20, 10, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY, &plain), DD_OK);
    EXPECT_EQ(primary, Display_Primary());
    EXPECT_EQ(primary->Width(), 640);
    EXPECT_EQ(plain->Width(), 20);
    EXPECT_EQ(plain->Height(), 10);
    EXPECT_EQ(Live_Surface_Count(), 2);
    Release_And_Forget(plain);
    EXPECT_EQ(plain, nullptr);
    EXPECT_EQ(Live_Surface_Count(), 1);
    Release_And_Forget(plain);
    EXPECT_EQ(Live_Surface_Count(), 1) << "nothing to release";
    Release_And_Forget(primary);
    EXPECT_EQ(Display_Primary(), nullptr);
}

}  // namespace
