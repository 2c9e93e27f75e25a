#pragma once
// A first-in first-out queue of filtered samples of one channel, waiting to form an epoch.
// Fixed room, no allocation: the band pipeline pushes ten samples per frame and takes 250 as
// soon as they are there, so it never holds more than one epoch.
#include <algorithm>
#include <array>
#include <cstddef>

class SampleQueue {
public:
    static constexpr std::size_t kCapacity = 260;

    std::size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    void Clear() { count_ = 0; }

    // Appends `n` samples; false (nothing appended) when they do not fit.
    bool Push(const double* samples, std::size_t n) {
        if (n > kCapacity - count_) return false;
        std::copy(samples, samples + n, items_.begin() + static_cast<std::ptrdiff_t>(count_));
        count_ += n;
        return true;
    }
    bool Push(double sample) { return Push(&sample, 1); }

    // Moves the `n` oldest samples to `out`, oldest first; false (nothing taken) when fewer are queued.
    bool Take(double* out, std::size_t n) {
        if (n > count_) return false;
        std::copy(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(n), out);
        std::copy(items_.begin() + static_cast<std::ptrdiff_t>(n),
                  items_.begin() + static_cast<std::ptrdiff_t>(count_), items_.begin());
        count_ -= n;
        return true;
    }

private:
    std::array<double, kCapacity> items_{};
    std::size_t count_ = 0;
};
