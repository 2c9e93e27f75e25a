/*
 * Stores a score and mental state for each checked epoch and infers from two flags where a
 * training begins. AddRateOfChange sets rocThisEpoch_ and TakeScore clears it; a TakeScore that
 * finds it clear raises outsideTraining_, which makes the next AddRateOfChange restart both
 * trackers. Scores are graded at check time, so a later SetLevel leaves the stored one as it is.
 */
#include "native/nf/NeurofeedbackSession.h"

#include <algorithm>
#include <cmath>

#include "native/nf/MentalStateIndex.h"
#include "native/nf/ProtocolScorer.h"
#include "native/nf/SignalQualityRule.h"

namespace native {

void NeurofeedbackSession::SetLevel(int level) { level_ = ProtocolScorer::ClampLevel(level); }

bool NeurofeedbackSession::CheckEpoch(NfProtocol protocol, const double* band1,
                                      const double* band2) {
    const bool valid = SignalQualityRule::IsUsable(band1) && SignalQualityRule::IsUsable(band2) &&
                       ProtocolPower(protocol, band1) > 0.0 && ProtocolPower(protocol, band2) > 0.0;
    if (valid) {
        score_ = ProtocolScorer::Score(protocol, band1, band2, level_);
        mentalState_ = MentalStateIndex::Compute(band1, band2);
    } else {
        score_ = 0.0;
        mentalState_ = 0.0;
    }
    return valid;
}

void NeurofeedbackSession::AddRateOfChange(int channel, bool valid, const double* band) {
    if (outsideTraining_) {
        for (RateOfChangeTracker& tracker : roc_) {
            tracker.Restart();
        }
        // Cleared at once, so the other channel's call in this epoch does not wipe what was just
        // added.
        outsideTraining_ = false;
    }
    // Set for invalid epochs too; otherwise a stretch of bad signal would look like the end of the
    // training.
    rocThisEpoch_ = true;
    if (valid && band != nullptr) {
        roc_[channel == 1 ? 0 : 1].Add(band);
    }
}

double NeurofeedbackSession::UnitRateOfChange(int channel, int order) const {
    return roc_[channel == 1 ? 0 : 1].UnitRateOfChange(order);
}

double NeurofeedbackSession::TakeScore() {
    if (!rocThisEpoch_) {
        outsideTraining_ = true;
    }
    rocThisEpoch_ = false;
    return score_;
}

double NeurofeedbackSession::PercentScore(double scoreSum, double seconds) {
    if (!(seconds > 0.0) || !std::isfinite(seconds) || !(scoreSum > 0.0)) {
        return 0.0;
    }
    // A score sum of 150 over 60 s gives 100 * 150 / (5 * 60) = 50.
    const double percent = 100.0 * scoreSum / (ProtocolScorer::kMaxScore * seconds);
    return std::min(percent, 100.0);
}

void NeurofeedbackSession::Reset() { *this = NeurofeedbackSession{}; }

}  // namespace native
