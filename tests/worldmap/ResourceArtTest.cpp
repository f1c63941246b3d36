// The world map's own pictures as the program carries them: the terrain
// with both bands, cliffs, peaks, rough ground, roads, the home town on a
// road and sea wherever the screen never shows it (beyond the scroll limits
// and behind the frame), so that no click walks out of sight; the map
// painted from it;
// the frame open over the view but for its strips; the flames, the marker
// and the palette's cycled colours; and the same bytes on every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tools/artgen/worldmap/WorldPalette.h"
#include "tools/artgen/worldmap/WorldTerrain.h"
#include "worldmap/Scrolling.h"
#include "worldmap/WorldMapFixture.h"

namespace {

namespace wm = art::worldmap;

int Band(int c) { return c >= 4 && c <= 15 ? 1 : c >= 16 && c <= 23 ? 2 : 0; }

using ResourceArt = WorldMapTest;

// Counts the pixels of the view that the frame leaves open (index 0), one
// count for each parity of column and row, over any rectangle.
class open_view_pixels {
  public:
    explicit open_view_pixels(const resource_picture& frame) {
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const bool open =
                    x >= VIEW_LEFT && x < VIEW_RIGHT && y >= VIEW_TOP && y < VIEW_BOTTOM && frame.At(x, y) == 0;
                for (int p = 0; p < 4; ++p)
                    sums_[p][y + 1][x + 1] =
                        sums_[p][y][x + 1] + sums_[p][y + 1][x] - sums_[p][y][x] + (open && p == x % 2 + 2 * (y % 2));
            }
    }
    // Open pixels (x, y) with x in left..right, y in top..bottom, both ends
    // included, and x and y of the given parities.
    int Count(int left, int right, int top, int bottom, int x_parity, int y_parity) const {
        left = std::max(left, 0), top = std::max(top, 0), right = std::min(right, 639), bottom = std::min(bottom, 479);
        if (left > right || top > bottom) return 0;
        const auto& s = sums_[x_parity + 2 * y_parity];
        return s[bottom + 1][right + 1] - s[top][right + 1] - s[bottom + 1][left] + s[top][left];
    }

  private:
    std::vector<std::vector<int>> Grid() const { return std::vector<std::vector<int>>(481, std::vector<int>(641, 0)); }
    std::vector<std::vector<int>> sums_[4] = {Grid(), Grid(), Grid(), Grid()};
};

// Whether each terrain cell ever shows on the screen: one of its four map
// pixels through an open pixel of the view at some scroll position. The
// edges scroll by 2 from an even start and stop at the (even) limits, so
// the positions are the even ones within the limits; map pixel (mx, my)
// shows at (mx - scroll x + 7, my - scroll y + 7).
std::vector<bool> Cells_Ever_Shown(const resource_picture& frame) {
    static_assert(SCROLL_START_X % 2 == 0 && SCROLL_START_Y % 2 == 0 && SCROLL_MIN % 2 == 0 && SCROLL_MAX_X % 2 == 0 &&
                  SCROLL_MAX_Y % 2 == 0 && SCROLL_STEP == 2);
    const open_view_pixels open(frame);
    std::vector<bool> shown(400 * 400, false);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
            for (int p = 0; p < 4 && !shown[y * 400 + x]; ++p) {
                const int mx = 2 * x + p % 2, my = 2 * y + p / 2;
                shown[y * 400 + x] =
                    open.Count(mx + VIEW_LEFT - SCROLL_MAX_X, mx + VIEW_LEFT - SCROLL_MIN, my + VIEW_TOP - SCROLL_MAX_Y,
                               my + VIEW_TOP - SCROLL_MIN, (mx + VIEW_LEFT) % 2, (my + VIEW_TOP) % 2) > 0;
            }
    return shown;
}

TEST_F(ResourceArt, TheTerrainHasItsFeatures) {
    const resource_picture hmap("HMAP");
    ASSERT_EQ(hmap.info.bmWidth, 400);
    ASSERT_EQ(hmap.info.bmHeight, 400);
    int water = 0, peaks = 0, roads = 0, cliffs[3] = {0, 0, 0}, rough[3] = {0, 0, 0}, band[3] = {0, 0, 0};
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            const int t = hmap.At(x, y), c = t & 31, b = Band(c);
            water += b == 0;
            ++band[b];
            peaks += c == 23;
            roads += (t & 0x40) != 0;
            if (t & 0x20) ++rough[b];
            if (x + 1 < 400 && Band(hmap.At(x + 1, y) & 31) == b && b != 0 &&
                std::abs((hmap.At(x + 1, y) & 31) - c) > 2)
                ++cliffs[b];
        }
    EXPECT_GT(water, 20000);
    EXPECT_GT(band[1], 40000);
    EXPECT_GT(band[2], 5000);
    EXPECT_GT(peaks, 50);
    EXPECT_GT(roads, 500);
    EXPECT_GT(cliffs[1], 50) << "the mesas";
    EXPECT_GT(cliffs[2], 50) << "the escarpments";
    EXPECT_GT(rough[1], 5000) << "forests";
    EXPECT_GT(rough[2], 500) << "rocks";
    const int home = hmap.At(wm::HOME_TOWN.x, wm::HOME_TOWN.y);
    EXPECT_TRUE(home & 0x40) << "the home town lies on a road";
    EXPECT_EQ(Band(home & 31), 1);
    EXPECT_EQ(PLAYER_START_X / 2, wm::HOME_TOWN.x);
    EXPECT_EQ(PLAYER_START_Y / 2, wm::HOME_TOWN.y);

    // The landmarks of the tests and the benchmark.
    ASSERT_TRUE(Init_Path_Search());
    Set_Terrain(static_cast<const std::uint8_t*>(hmap.info.bmBits), hmap.info.bmWidthBytes);
    const wm::Cell reached[] = {wm::FAR_NORTH_WEST, wm::FAR_NORTH_EAST, wm::FAR_SOUTH_WEST, wm::FAR_SOUTH_EAST};
    for (const wm::Cell& c : reached) EXPECT_EQ(Find_Path(wm::HOME_TOWN.x, wm::HOME_TOWN.y, c.x, c.y), 1);
    EXPECT_EQ(Band(hmap.At(wm::ENCLOSED_PLACE.x, wm::ENCLOSED_PLACE.y) & 31), 1);
    EXPECT_EQ(Find_Path(wm::HOME_TOWN.x, wm::HOME_TOWN.y, wm::ENCLOSED_PLACE.x, wm::ENCLOSED_PLACE.y), 0);
    EXPECT_EQ(Band(hmap.At(wm::OPEN_SEA.x, wm::OPEN_SEA.y) & 31), 0);
    Reset_Path_Search();
}

// What the screen never shows (the margins beyond the scroll limits and the
// rows that only the parapet's wall would show) is sea, which nothing can
// be walked to: a click on the wall sends the marker nowhere out of sight.
TEST_F(ResourceArt, NoCellTheScreenNeverShowsCanBeReached) {
    const resource_picture hmap("HMAP"), frame("KERET");
    const std::vector<bool> shown = Cells_Ever_Shown(frame);
    // Of a column in the middle, rows 1 to 333 show: row 333 at the bottom
    // scroll limit in the gaps between the merlons, the rows below only
    // behind the wall.
    for (int y = 0; y < 400; ++y) EXPECT_EQ(shown[y * 400 + 200], y >= 1 && y <= 333) << "cell row " << y;
    ASSERT_TRUE(Init_Path_Search());
    Set_Terrain(static_cast<const std::uint8_t*>(hmap.info.bmBits), hmap.info.bmWidthBytes);
    int hidden = 0, land = 0, reachable = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            if (shown[y * 400 + x]) continue;
            ++hidden;
            if (Band(hmap.At(x, y) & 31) != 0 && land++ == 0) ADD_FAILURE() << "land at " << x << "," << y;
            for (int d = 0; d < 8; ++d) {
                const int nx = x - DIRECTION_DX[d], ny = y - DIRECTION_DY[d];
                const bool inside = nx >= 0 && ny >= 0 && nx < 400 && ny < 400;
                if (inside && Step_Cost(nx, ny, x, y) != 0) {
                    if (reachable++ == 0)
                        ADD_FAILURE() << "a step from " << nx << "," << ny << " reaches " << x << "," << y;
                    break;
                }
            }
        }
    Reset_Path_Search();
    EXPECT_GT(hidden, 400 * 66);
    EXPECT_EQ(land, 0);
    EXPECT_EQ(reachable, 0);
}

TEST_F(ResourceArt, TheMapIsPaintedFromTheTerrain) {
    const resource_picture hmap("HMAP"), cmap("CMAP");
    ASSERT_EQ(cmap.info.bmWidth, 800);
    ASSERT_EQ(cmap.info.bmHeight, 800);
    auto water_colour = [](int v) {
        return (v >= wm::SEA.first && v < wm::SEA.first + wm::SEA.count) || (v >= 227 && v <= 235);
    };
    auto road_colour = [](int v) {
        return v >= wm::ROAD_COLOUR.first && v < wm::ROAD_COLOUR.first + wm::ROAD_COLOUR.count;
    };
    long water = 0, water_painted = 0, road = 0, road_painted = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            const int t = hmap.At(x, y);
            for (int p = 0; p < 4; ++p) {
                const int v = cmap.At(2 * x + p % 2, 2 * y + p / 2);
                if (Band(t & 31) == 0) {
                    ++water;
                    water_painted += water_colour(v);
                } else if (t & 0x40) {
                    ++road;
                    road_painted += road_colour(v);
                } else {
                    ASSERT_FALSE(water_colour(v)) << "land painted as water at " << x << "," << y;
                }
            }
        }
    EXPECT_EQ(water_painted, water);
    EXPECT_GT(road_painted, road * 9 / 10) << "towns cover a few road cells";
}

TEST_F(ResourceArt, TheFrameIsOpenOverTheViewButForItsStrips) {
    const resource_picture frame("KERET");
    ASSERT_EQ(frame.info.bmWidth, 640);
    ASSERT_EQ(frame.info.bmHeight, 480);
    int top_strip = 0, bottom_strip = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool view = x >= 7 && x < 633 && y >= 7 && y < 390;
            const int v = frame.At(x, y);
            if (!view) {
                ASSERT_NE(v, 0) << "a hole in the frame at " << x << "," << y;
            } else if (y >= 15 && y < 330) {
                ASSERT_EQ(v, 0) << "the frame covers the view at " << x << "," << y;
            } else if (v != 0) {
                ++(y < 15 ? top_strip : bottom_strip);
            }
        }
    EXPECT_GT(top_strip, 1000);
    EXPECT_GT(bottom_strip, 20000);
}

TEST_F(ResourceArt, FlamesMarkerAndPalette) {
    const resource_picture flames("LANG"), marker("PLAYER");
    ASSERT_EQ(flames.info.bmWidth, 520);
    ASSERT_EQ(flames.info.bmHeight, 36);
    for (int frame = 0; frame < 26; ++frame) {
        int drawn = 0, cycled = 0;
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 20; ++x) {
                const int v = flames.At(20 * frame + x, y);
                drawn += v != 0;
                cycled += v >= 236 && v <= 239;
            }
        EXPECT_GT(drawn, 150) << "frame " << frame;
        EXPECT_GT(cycled, 10) << "frame " << frame << " flickers in the fire entries";
    }
    ASSERT_EQ(marker.info.bmWidth, 32);
    ASSERT_EQ(marker.info.bmHeight, 32);
    EXPECT_NE(marker.At(16, 16), 0);
    EXPECT_EQ(marker.At(0, 0), 0);
    const HRSRC pal = FindResourceA(GetModuleHandleA(nullptr), "PAL", "Palette");
    ASSERT_EQ(SizeofResource(nullptr, pal), 768u);
    const auto* rgb = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, pal)));
    for (int i = 229; i <= 235; ++i) EXPECT_GT(rgb[3 * i + 2], rgb[3 * i]) << "water at " << i;
    for (int i = 236; i <= 239; ++i) EXPECT_GT(rgb[3 * i], rgb[3 * i + 2]) << "fire at " << i;
    EXPECT_EQ(rgb[3 * wm::YELLOW], 255);
    EXPECT_EQ(rgb[3 * wm::YELLOW + 1], 255);
    EXPECT_EQ(rgb[3 * wm::YELLOW + 2], 0);
}

std::string Generated(const std::filesystem::path& file) {
    const std::string command = std::string(ORVEX_WORLDMAP_ARTGEN) + " --resources '" + file.string() + "'";
    if (std::system(command.c_str()) != 0) return "";
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ResourceArt, TheSameBytesOnEveryRun) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("worldmap-art-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string first = Generated(dir / "a.cpp"), second = Generated(dir / "b.cpp");
    std::filesystem::remove_all(dir);
    EXPECT_GT(first.size(), 1000000u);
    EXPECT_TRUE(first == second);
}

}  // namespace
