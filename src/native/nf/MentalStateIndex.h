#pragma once

namespace native {

// The mental state of one valid epoch: the engagement index E = beta / (alpha + theta) over
// both channels, against its value in a pink (1/f) spectrum, in points of 20 per doubling:
//   mentalState = 20 * log2(E / E_pink), bounded to -100 .. 100
// 0 is the neutral pink spectrum; alert, beta-rich epochs score above it, relaxed alpha- or
// theta-rich ones below (the app shows -20 to 50, E from half to 5.7 times E_pink).
class MentalStateIndex {
public:
    static constexpr double kPointsPerDoubling = 20.0;
    static constexpr double kBound = 100.0;

    static double PinkEngagement();
    static double Compute(const double* band1, const double* band2);
};

}  // namespace native
