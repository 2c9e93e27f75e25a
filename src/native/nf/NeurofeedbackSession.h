#pragma once

#include <array>

#include "native/nf/NfProtocol.h"
#include "native/nf/RateOfChangeTracker.h"

namespace native {

// The state behind NF's C interface, for the whole process: the training level, the results
// of the epoch last checked and the two channels' rate of change.
//
// The app never says when a training starts or ends; it only calls the rate-of-change
// functions for the epochs of a training, and getScore once for every epoch. So an epoch
// whose getScore comes without a rate-of-change call before it lies outside a training, and
// the first rate-of-change call after such an epoch begins a new training: both channels
// start afresh there. The final reads at the end of a training thus see that training alone,
// and they stay readable until the next training's first epoch.
class NeurofeedbackSession {
public:
    void SetLevel(int level);
    int Level() const { return level_; }

    // The protocol check: true when both channels are usable and carry power in the
    // protocol's band. Keeps the epoch's score and mental state (0 and 0 when not valid).
    bool CheckEpoch(NfProtocol protocol, const double* band1, const double* band2);

    void AddRateOfChange(int channel, bool valid, const double* band);
    double UnitRateOfChange(int channel, int order) const;

    // The last checked epoch's score; also marks the end of an epoch (see above).
    double TakeScore();
    double MentalState() const { return mentalState_; }

    static double PercentScore(double scoreSum, double seconds);

    void Reset();

private:
    int level_ = 1;
    double score_ = 0.0;
    double mentalState_ = 0.0;
    std::array<RateOfChangeTracker, 2> roc_{};
    bool rocThisEpoch_ = false;
    bool outsideTraining_ = true;
};

}  // namespace native
