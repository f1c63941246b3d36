// The real window backend's pacing: the refreshes of a 60 Hz display on a
// steady clock (what a wait for the vertical blank waits for), and a sleep
// of the window's thread that keeps the window painting while it lasts.
// A sleep ends when its time is up: showing the picture and painting take
// their time out of it and never add to it. What the program drew is shown
// at most once a refresh, as a display shows it, so a palette faded every
// 10 ms is not converted and painted whole more often than the screen
// could show it.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

using pacing_clock = std::chrono::steady_clock;

constexpr auto REFRESH_PERIOD = std::chrono::microseconds(16667);
// The longest a sleep goes without letting the window paint.
constexpr auto SLEEP_SLICE = std::chrono::milliseconds(10);

// What a sleep uses of its backend (a test gives a clock of its own).
struct sleep_services {
    std::function<pacing_clock::time_point()> now;
    // Shows what changed of the picture; true when something did.
    std::function<bool()> present;
    // Lets the window paint what it was given.
    std::function<void()> paint;
    std::function<void(pacing_clock::time_point)> wait_until;
};

class display_pacing {
  public:
    explicit display_pacing(pacing_clock::time_point epoch) : epoch_(epoch) {}
    // The start of the first refresh after now (any thread may ask).
    pacing_clock::time_point Next_Refresh(pacing_clock::time_point now) const;
    // Sleeps on the window's thread (one thread only).
    void Sleep(pacing_clock::duration length, const sleep_services& services);

  private:
    std::int64_t Refresh_Of(pacing_clock::time_point t) const;

    pacing_clock::time_point epoch_;
    // The refresh in which a sleep last showed the picture.
    std::int64_t shown_refresh_ = -1;
};
