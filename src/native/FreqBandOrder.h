#pragma once

// The fourteen frequency bands that both signal libraries exchange as arrays of 14 doubles,
// and the epoch geometry they share. Plain C++, no dependencies: nativepFilter fills the
// arrays, NF reads them, and both must agree on this one table.

namespace native {

inline constexpr int kSamplingRate = 250;  // samples per second per channel
inline constexpr int kEpochLength = 250;   // one-second epoch; the DFT bins are 1 Hz apart
inline constexpr int kBandCount = 14;

// Index into a band-power array. The app names delta, theta, SMR, LoBeta, HiBeta and Alpha;
// the other indices are this library pair's own.
enum FreqBandOrder : int {
    Delta = 0,
    Theta = 1,
    LoAlpha = 2,
    HiAlpha = 3,
    SMR = 4,
    LoBeta = 5,
    MidBeta = 6,
    HiBeta = 7,
    Beta = 8,
    LoGamma = 9,
    HiGamma = 10,
    Alpha = 11,
    Total = 12,  // the whole filtered pass band, for shares and the signal-quality rule
    Drift = 13,  // power of the epoch's mean: the offset left within one second
};

// Band edges in Hz, half-open [loHz, hiHz): a DFT bin of k Hz belongs to the band when
// loHz <= k < hiHz. Bands may overlap (Alpha spans LoAlpha, HiAlpha and the 12 Hz bin of SMR).
// Drift is not a spectral band: it is the squared mean of the epoch (the 0 Hz bin), and the
// spectral bands are taken on the mean-free epoch.
struct BandEdges {
    int loHz;
    int hiHz;
};

inline constexpr BandEdges kBandEdges[kBandCount] = {
    {1, 4},    // Delta
    {4, 8},    // Theta
    {8, 10},   // LoAlpha
    {10, 12},  // HiAlpha
    {12, 15},  // SMR
    {15, 18},  // LoBeta
    {18, 21},  // MidBeta
    {21, 30},  // HiBeta
    {13, 30},  // Beta
    {30, 40},  // LoGamma
    {40, 50},  // HiGamma
    {8, 13},   // Alpha
    {1, 50},   // Total
    {0, 1},    // Drift
};

inline constexpr int kHighestBinHz = 49;  // the last bin any band uses

// Power of a pink (1/f) spectrum in a band's 1 Hz bins, in units of the 1 Hz bin's power:
// the reference against which NF judges a band's share.
constexpr double PinkBandPower(FreqBandOrder band) {
    double sum = 0.0;
    for (int k = kBandEdges[band].loHz < 1 ? 1 : kBandEdges[band].loHz; k < kBandEdges[band].hiHz; ++k) {
        sum += 1.0 / k;
    }
    return sum;
}

}  // namespace native
