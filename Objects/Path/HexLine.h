// The straight hex line walked field by field, for callers that may stop
// before its end.
#pragma once
#include <cstdint>

#include "Objects/Map.h"

// Calls visit(field) for each field of the line from a (included) toward the
// field (dx, dy) away from it on a's level (excluded), in order, until visit
// returns false. The line has Step_Distance(dx, dy) fields.
template <class Visit>
void Walk_Line_Toward(std::uint16_t a, std::int32_t dx, std::int32_t dy, Visit&& visit) {
    const std::int32_t sx = dx >= 0 ? 1 : -1;
    const std::int32_t ys = dy >= 0 ? static_cast<std::int32_t>(map_width) : -static_cast<std::int32_t>(map_width);
    const std::int32_t A = dx < 0 ? -dx : dx;
    const std::int32_t B = dy < 0 ? -dy : dy;
    std::int32_t cur = a;
    auto put = [&](std::int32_t f) { return visit(static_cast<std::uint16_t>(f)); };

    if (dx == 0) {
        for (std::int32_t i = 0; i < B; ++i, cur += ys)
            if (!put(cur)) return;
        return;
    }
    if (dy == 0) {
        for (std::int32_t i = 0; i < A; ++i, cur += sx)
            if (!put(cur)) return;
        return;
    }
    // The long axis is stepped every time, the short one when the error
    // term r = (t + 2 * short) mod (2 * long), t running from long in steps
    // of 2 * short, falls below 2 * short; r is kept by adding and wrapping,
    // without a division per field.
    const bool a_long = A > B;
    const std::int32_t n = a_long ? A : B;  // fields along the long axis
    const std::int32_t twice_short = 2 * (a_long ? B : A);
    const std::int32_t twice_long = 2 * n;
    const std::int32_t long_step = a_long ? sx : ys, short_step = a_long ? ys : sx;
    std::int32_t r = (n + twice_short) % twice_long;
    if ((dx > 0) == (dy > 0)) {
        // (1,1) is no hexagon step: the two axes are walked one after the other.
        for (std::int32_t i = 0; i < n; ++i) {
            if (!put(cur)) return;
            cur += long_step;
            if (r < twice_short) {
                if (!put(r >= twice_short / 2 ? cur - long_step + short_step : cur)) return;
                cur += short_step;
            }
            r += twice_short;
            if (r >= twice_long) r -= twice_long;
        }
        return;
    }
    // Opposite signs: the diagonal (1,-1) is a hexagon step.
    for (std::int32_t i = 0; i < n; ++i) {
        if (!put(cur)) return;
        cur += long_step;
        if (r < twice_short) cur += short_step;
        r += twice_short;
        if (r >= twice_long) r -= twice_long;
    }
}
