#pragma once
// A filter window: the latest 250 samples of one channel, oldest first, that moves on by one
// frame (ten samples) at a time. The samples sit in a longer buffer and the window slides along
// it, so a move writes ten samples and only every 24th move copies the window back to the
// buffer's start: far less copying than shifting 240 samples per frame.
#include <array>
#include <cstddef>
#include <cstring>

class SlidingWindow {
public:
    static constexpr std::size_t kLength = 250;
    static constexpr std::size_t kStep = 10;
    static constexpr std::size_t kSlack = 24 * kStep;

    // The window: kLength contiguous samples, oldest first.
    const double* data() const { return buffer_.data() + start_; }
    double operator[](std::size_t i) const { return buffer_[start_ + i]; }
    std::array<double, kLength> Snapshot() const {
        std::array<double, kLength> out{};
        std::memcpy(out.data(), data(), sizeof out);
        return out;
    }

    // Drops the oldest ten samples and appends `frame` (ten samples) as the newest.
    void Push(const double* frame) {
        if (start_ + kLength + kStep > buffer_.size()) {
            std::memmove(buffer_.data(), buffer_.data() + start_ + kStep, (kLength - kStep) * sizeof(double));
            start_ = 0;
        } else {
            start_ += kStep;
        }
        std::memcpy(buffer_.data() + start_ + kLength - kStep, frame, kStep * sizeof(double));
    }

private:
    std::array<double, kLength + kSlack> buffer_{};
    std::size_t start_ = 0;
};
