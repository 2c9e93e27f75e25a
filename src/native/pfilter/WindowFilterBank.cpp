/*
 * Sends each window to one of two filter streams, by turns unless the samples show that the other
 * stream is meant. Filter() picks the stream, filters the newest samples and remembers them raw,
 * which is what Continues() compares with the next window.
 */
#include "native/pfilter/WindowFilterBank.h"

#include <cstring>

namespace native {

namespace {
constexpr int kNewStart = WindowFilterBank::kWindowLength - WindowFilterBank::kNewPerCall;
constexpr int kPreviousStart = kNewStart - WindowFilterBank::kNewPerCall;
}  // namespace

bool WindowFilterBank::Continues(const Stream& stream, const double* window) const {
    return stream.started &&
           std::memcmp(stream.lastNew.data(), window + kPreviousStart, sizeof(stream.lastNew)) == 0;
}

const double* WindowFilterBank::Filter(const double* window) {
    int index = next_;
    const int other = 1 - next_;
    // An unstarted stream takes its window untested. If neither stream matches, or both do, the
    // expected one keeps it.
    if (streams_[index].started && !Continues(streams_[index], window) &&
        Continues(streams_[other], window)) {
        index = other;
    }
    Stream& stream = streams_[index];
    const double* fresh = window + kNewStart;
    stream.chain.Process(fresh, kNewPerCall, stream.output.data());
    std::memcpy(stream.lastNew.data(), fresh, sizeof(stream.lastNew));
    stream.started = true;
    // Counts from the stream actually used, so the alternation is back in step after a skipped
    // call.
    next_ = 1 - index;
    return stream.output.data();
}

void WindowFilterBank::Reset() {
    streams_ = {};
    next_ = 0;
}

}  // namespace native
