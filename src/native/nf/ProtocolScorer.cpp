/*
 * Scores an epoch by dividing its protocol share by the pink share and then by the level's
 * difficulty.
 */
#include "native/nf/ProtocolScorer.h"

#include <algorithm>
#include <cmath>

namespace native {

int ProtocolScorer::ClampLevel(int level) { return std::clamp(level, kMinLevel, kMaxLevel); }

double ProtocolScorer::Difficulty(int level) {
    return 1.0 + kLevelStep * (ClampLevel(level) - kMinLevel);
}

double ProtocolScorer::PinkShare(NfProtocol protocol) {
    const ProtocolBands& b = kProtocolBands[static_cast<int>(protocol)];
    // A single-band protocol names its band twice, so the equality test keeps it from counting
    // double. For Alpha the share is about 0.510 / 4.479 = 0.114.
    const double power =
        b.first == b.second ? PinkBandPower(b.first) : PinkBandPower(b.first) + PinkBandPower(b.second);
    return power / PinkBandPower(Total);
}

double ProtocolScorer::Share(NfProtocol protocol, const double* band1, const double* band2) {
    const double total = band1[Total] + band2[Total];
    if (!(total > 0.0)) {
        return 0.0;
    }
    // Powers are pooled before dividing, so the channel with more total power weighs more.
    return (ProtocolPower(protocol, band1) + ProtocolPower(protocol, band2)) / total;
}

double ProtocolScorer::Score(NfProtocol protocol, const double* band1, const double* band2,
                             int level) {
    const double q = Share(protocol, band1, band2) / PinkShare(protocol);
    // At level 10 the difficulty is 1.9: the pink share scores about 1.32, and the full 5 takes
    // 3.8 times that share.
    const double score = kPinkScore * q / Difficulty(level);
    return std::isfinite(score) ? std::clamp(score, 0.0, kMaxScore) : 0.0;
}

}  // namespace native
