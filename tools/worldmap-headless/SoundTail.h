// The runner's recording of the mixed sound: what came since it was last
// taken, but never more than its last stretch (a fixed ring), so that a long
// script keeps as little memory as a short one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class sound_tail {
  public:
    // At most limit samples are kept.
    explicit sound_tail(std::size_t limit) : limit_(limit) {}
    void Append(const std::int16_t* samples, std::size_t count);
    // What is kept, oldest first; the tail is empty afterwards.
    std::vector<std::int16_t> Take();

  private:
    std::vector<std::int16_t> ring_;  // made at the first sound, limit_ long
    std::size_t limit_;
    std::size_t start_ = 0;  // the oldest kept sample
    std::size_t size_ = 0;
};
