#pragma once

#include <array>

#include "native/FreqBandOrder.h"
#include "native/pfilter/EegFilterChain.h"

namespace native {

// The filtered streams behind notch60TripleLowpass50High1. The caller keeps one sliding
// window of the latest 250 raw samples per channel, moves it on by one frame (ten samples)
// and hands it over, channel 1 then channel 2; samples it repeats to cover lost frames sit
// between the old and the new ones. Each call filters the window's newest ten samples on
// their channel's stream and returns them, so over the calls every sample comes out once
// and in order, with no restart at any window edge.
//
// Which stream a window belongs to follows the calls' alternation. A window whose places
// 230..239 do not continue the expected stream but do continue the other one (a caller that
// skipped a call) is given to the other stream, so the channels never swap. The comparison
// is bitwise, so it holds for any input, not-a-number included.
class WindowFilterBank {
public:
    static constexpr int kWindowLength = kEpochLength;
    static constexpr int kNewPerCall = 10;
    static constexpr int kStreams = 2;

    // Returns the bank's output buffer of kWindowLength doubles: the first kNewPerCall are
    // the stream's next filtered values, the rest stay 0. The buffer belongs to the stream
    // and keeps its values until that stream's next call.
    const double* Filter(const double* window);

    void Reset();

private:
    struct Stream {
        EegFilterChain chain;
        std::array<double, kNewPerCall> lastNew{};
        std::array<double, kWindowLength> output{};
        bool started = false;
    };

    bool Continues(const Stream& stream, const double* window) const;

    std::array<Stream, kStreams> streams_;
    int next_ = 0;
};

}  // namespace native
