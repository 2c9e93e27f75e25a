#pragma once

#include "native/nf/NfProtocol.h"

namespace native {

// The score of one valid epoch for a protocol, 0 to 5 (its integer part is the reward level).
//
// The protocol's share of the power, share = (P1 + P2) / (Total1 + Total2) over both channels,
// is compared with its share in a pink (1/f) spectrum, the shape of EEG without any rhythm of
// its own: q = share / PinkShare. At level 1 the pink share scores 2.5 and twice that share
// the full 5; each level above 1 asks 10 % more of the share for the same score:
//   score = clamp(2.5 * q / (1 + 0.1 * (level - 1)), 0, 5)
// Levels are 1 to 10; anything lower counts as 1 (the app's "not set" is 0), higher as 10.
class ProtocolScorer {
public:
    static constexpr int kMinLevel = 1;
    static constexpr int kMaxLevel = 10;
    static constexpr double kMaxScore = 5.0;
    static constexpr double kPinkScore = 2.5;
    static constexpr double kLevelStep = 0.1;

    static int ClampLevel(int level);
    static double Difficulty(int level);
    static double PinkShare(NfProtocol protocol);
    static double Share(NfProtocol protocol, const double* band1, const double* band2);
    static double Score(NfProtocol protocol, const double* band1, const double* band2, int level);
};

}  // namespace native
