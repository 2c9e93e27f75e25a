#pragma once

#include "native/FreqBandOrder.h"

namespace native {

// The eight training protocols of NF's checks, in the app's protocol-number order (1 to 8),
// with the band or pair of bands each one rewards.
enum class NfProtocol : int {
    Alpha = 0,       // alpha2ch
    Smr = 1,         // smr2ch
    BetaLow = 2,     // betaLow2ch
    AlphaHigh = 3,   // alphaHigh2ch
    AlphaLow = 4,    // alphaLow2ch
    BetaMid = 5,     // betaMid2ch
    AlphaTheta = 6,  // alphaTheta2ch
    SmrBetaLow = 7,  // smrBetaLow2ch
};

inline constexpr int kProtocolCount = 8;

struct ProtocolBands {
    FreqBandOrder first;
    FreqBandOrder second;  // same as first for a single band
};

inline constexpr ProtocolBands kProtocolBands[kProtocolCount] = {
    {Alpha, Alpha},    {SMR, SMR},         {LoBeta, LoBeta}, {HiAlpha, HiAlpha},
    {LoAlpha, LoAlpha}, {MidBeta, MidBeta}, {Alpha, Theta},   {SMR, LoBeta},
};

// Sum of a channel's powers in the protocol's bands (the pairs are disjoint bands).
inline double ProtocolPower(NfProtocol protocol, const double* band) {
    const ProtocolBands& b = kProtocolBands[static_cast<int>(protocol)];
    return b.first == b.second ? band[b.first] : band[b.first] + band[b.second];
}

}  // namespace native
