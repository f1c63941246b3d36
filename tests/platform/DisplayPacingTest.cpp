// The real backend's pacing on a clock of the test's own: sleeps end on
// time whatever showing and painting the picture cost, what changes faster
// than the display refreshes is shown once a refresh, and a long sleep keeps
// the window painting.
#include <gtest/gtest.h>

#include <vector>

#include "platform/DisplayPacing.h"

namespace {

using namespace std::chrono_literals;

// A program that changes its picture and sleeps, on a clock that moves only
// by what showing a change and painting it cost and by the waits.
struct paced_program {
    paced_program(pacing_clock::duration present_cost, pacing_clock::duration paint_cost)
        : epoch(pacing_clock::time_point{} + 1h), now(epoch + 3ms), pacing(epoch) {
        services.now = [this] { return now; };
        services.present = [this, present_cost] {
            if (!changed) return false;
            now += present_cost;
            changed = false;
            shown_in.push_back((now - epoch) / REFRESH_PERIOD);
            to_paint = true;
            return true;
        };
        services.paint = [this, paint_cost] {
            if (to_paint) now += paint_cost;
            to_paint = false;
            paints.push_back(now);
        };
        services.wait_until = [this](pacing_clock::time_point when) {
            if (when > now) now = when;
        };
    }
    // Steps that each change the whole picture (a palette fade) and sleep.
    void Fade(int steps, pacing_clock::duration pause) {
        for (int i = 0; i < steps; ++i) {
            changed = true;
            pacing.Sleep(pause, services);
        }
    }

    pacing_clock::time_point epoch, now;
    display_pacing pacing;
    sleep_services services;
    bool changed = false, to_paint = false;
    std::vector<std::int64_t> shown_in;  // the refresh of each presentation
    std::vector<pacing_clock::time_point> paints;
};

TEST(DisplayPacing, SleepsEndOnTimeWhateverShowingAndPaintingCost) {
    struct cost_case {
        pacing_clock::duration present, paint;
    };
    const cost_case cases[] = {{0ms, 0ms}, {1ms, 4ms}, {2ms, 7ms}, {3ms, 5ms}};
    for (const cost_case& c : cases) {
        paced_program fade_in(c.present, c.paint);
        const pacing_clock::time_point start = fade_in.now;
        fade_in.Fade(64, 10ms);
        EXPECT_EQ(fade_in.now - start, 640ms)
            << "64 steps of 10 ms, present " << c.present.count() << " paint " << c.paint.count();
        paced_program fade_out(c.present, c.paint);
        const pacing_clock::time_point fade_out_start = fade_out.now;
        fade_out.Fade(64, 25ms);
        EXPECT_EQ(fade_out.now - fade_out_start, 1600ms)
            << "64 steps of 25 ms, present " << c.present.count() << " paint " << c.paint.count();
    }
}

TEST(DisplayPacing, APictureChangedFasterThanTheRefreshShowsOnceARefresh) {
    paced_program fade_in(1ms, 4ms);
    const std::int64_t first = (fade_in.now - fade_in.epoch) / REFRESH_PERIOD;
    const std::int64_t last = (fade_in.now + 63 * 10ms - fade_in.epoch) / REFRESH_PERIOD;
    fade_in.Fade(64, 10ms);
    // Every refresh in which a step begins shows the newest level, once.
    ASSERT_EQ(fade_in.shown_in.size(), static_cast<std::size_t>(last - first + 1));
    for (std::size_t i = 0; i < fade_in.shown_in.size(); ++i)
        EXPECT_EQ(fade_in.shown_in[i], first + static_cast<std::int64_t>(i));
    EXPECT_LT(fade_in.shown_in.size(), 64u);
}

TEST(DisplayPacing, ALongSleepShowsItsPictureOnceAndKeepsTheWindowPainting) {
    paced_program title(1ms, 2ms);
    title.changed = true;
    const pacing_clock::time_point start = title.now;
    title.pacing.Sleep(3000ms, title.services);
    EXPECT_EQ(title.now - start, 3000ms);
    EXPECT_EQ(title.shown_in.size(), 1u);
    ASSERT_FALSE(title.paints.empty());
    EXPECT_LE(title.paints.front() - start, SLEEP_SLICE);
    for (std::size_t i = 1; i < title.paints.size(); ++i)
        EXPECT_LE(title.paints[i] - title.paints[i - 1], SLEEP_SLICE + 2ms) << "paint " << i;
}

}  // namespace
