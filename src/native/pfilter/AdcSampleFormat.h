#pragma once

#include <cstdint>

namespace native {

// How the band's three bytes of one sample become microvolts.
//
// The band's analogue front end is a 24-bit delta-sigma ADC of the usual biopotential kind:
// each sample is a two's-complement code, most significant byte first, on a reference of
// 4.5 V with a programmable gain of 24. One count is Vref / (gain * 2^23) = 0.02235 uV, and
// the full scale is +/-187,500 uV (codes 0x800000 to 0x7FFFFF). Values outside 0..255 in an
// argument are taken as bytes (only the low eight bits count).
struct AdcSampleFormat {
    static constexpr double kReferenceVolts = 4.5;
    static constexpr double kGain = 24.0;
    static constexpr std::int32_t kCodeRange = 1 << 23;  // codes per polarity
    static constexpr double kMicrovoltsPerCount = kReferenceVolts * 1e6 / (kGain * kCodeRange);
    static constexpr double kFullScaleMicrovolts = kReferenceVolts * 1e6 / kGain;

    static constexpr std::int32_t Code(int b0, int b1, int b2) {
        // The 24 bits at the top of a 32-bit word, then an arithmetic shift back down
        // extends the sign.
        const auto top = static_cast<std::uint32_t>(((b0 & 0xFF) << 24) | ((b1 & 0xFF) << 16) | ((b2 & 0xFF) << 8));
        return static_cast<std::int32_t>(top) >> 8;
    }

    static constexpr double ToMicrovolts(int b0, int b1, int b2) {
        return Code(b0, b1, b2) * kMicrovoltsPerCount;
    }
};

}  // namespace native
