#include "tools/worldmap-headless/SoundTail.h"

#include <algorithm>

void sound_tail::Append(const std::int16_t* samples, std::size_t count) {
    if (limit_ == 0) return;
    // Of more than the ring holds, only the newest count.
    if (count > limit_) {
        samples += count - limit_;
        count = limit_;
    }
    if (ring_.empty()) ring_.assign(limit_, 0);
    std::size_t at = (start_ + size_) % limit_;
    for (std::size_t done = 0; done < count;) {
        const std::size_t part = std::min(count - done, limit_ - at);
        std::copy(samples + done, samples + done + part, ring_.begin() + static_cast<std::ptrdiff_t>(at));
        done += part;
        at = (at + part) % limit_;
    }
    const std::size_t dropped = size_ + count > limit_ ? size_ + count - limit_ : 0;
    start_ = (start_ + dropped) % limit_;
    size_ = std::min(size_ + count, limit_);
}

std::vector<std::int16_t> sound_tail::Take() {
    std::vector<std::int16_t> out;
    out.reserve(size_);
    for (std::size_t i = 0; i < size_; ++i) out.push_back(ring_[(start_ + i) % limit_]);
    start_ = size_ = 0;
    return out;
}
