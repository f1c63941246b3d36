#include "platform/DisplayPacing.h"

#include <algorithm>

std::int64_t display_pacing::Refresh_Of(pacing_clock::time_point t) const { return (t - epoch_) / REFRESH_PERIOD; }

pacing_clock::time_point display_pacing::Next_Refresh(pacing_clock::time_point now) const {
    return epoch_ + (Refresh_Of(now) + 1) * REFRESH_PERIOD;
}

void display_pacing::Sleep(pacing_clock::duration length, const sleep_services& services) {
    const pacing_clock::time_point start = services.now(), until = start + length;
    for (pacing_clock::time_point now = start; now < until; now = services.now()) {
        // What changed shows at most once a refresh: at the start of the
        // sleep, and at a later refresh only while a whole refresh of the
        // sleep is left (showing it then cannot outlast the sleep; what
        // follows the sleep shows a change of its last moments).
        const std::int64_t refresh = Refresh_Of(now);
        const bool time_left = now == start || until - now >= REFRESH_PERIOD;
        if (refresh != shown_refresh_ && time_left && services.present()) shown_refresh_ = refresh;
        services.paint();
        services.wait_until(std::min({services.now() + SLEEP_SLICE, Next_Refresh(now), until}));
    }
}
