/*
 * Forwards the C calls to one session object, turning ints into truth values and back. The order
 * within an epoch matters: setLevel has to precede a check to affect its score, and the
 * rate-of-change calls of a training epoch come before getScore. That last call also closes the
 * epoch, so it belongs there once.
 */
#include "native/nf/NF.h"

#include "native/nf/NeurofeedbackSession.h"

namespace {

// Built on first use and then kept, so the C functions all work on the same state.
native::NeurofeedbackSession& Session() {
    static native::NeurofeedbackSession session;
    return session;
}

int Check(native::NfProtocol protocol, const double* band1, const double* band2) {
    if (band1 == nullptr || band2 == nullptr) {
        // Zero powers fail the quality rule as flat, so this check clears the stored score and
        // mental state. Returning at once would leave getScore answering for the epoch before.
        static const double none[native::kBandCount] = {};
        Session().CheckEpoch(protocol, none, none);
        return 0;
    }
    return Session().CheckEpoch(protocol, band1, band2) ? 1 : 0;
}

}  // namespace

extern "C" {

void setLevel(int iLevel) { Session().SetLevel(iLevel); }

int alpha2ch(const double* band1, const double* band2) {
    return Check(native::NfProtocol::Alpha, band1, band2);
}
int smr2ch(const double* band1, const double* band2) {
    return Check(native::NfProtocol::Smr, band1, band2);
}
int betaLow2ch(const double* band1, const double* band2) {
    return Check(native::NfProtocol::BetaLow, band1, band2);
}
int alphaHigh2ch(const double* band1, const double* band2) {
    return Check(native::NfProtocol::AlphaHigh, band1, band2);
}
int alphaLow2ch(const double* band1, const double* band2) {
    return Check(native::NfProtocol::AlphaLow, band1, band2);
}
int betaMid2ch(const double* band1, const double* band2) {
    return Check(native::NfProtocol::BetaMid, band1, band2);
}
int alphaTheta2ch(const double* band1, const double* band2) {
    return Check(native::NfProtocol::AlphaTheta, band1, band2);
}
int smrBetaLow2ch(const double* band1, const double* band2) {
    return Check(native::NfProtocol::SmrBetaLow, band1, band2);
}

void rateOfChange1(int t, const double* band) { Session().AddRateOfChange(1, t != 0, band); }
void rateOfChange2(int t, const double* band) { Session().AddRateOfChange(2, t != 0, band); }

double getUnitROC1(int order) { return Session().UnitRateOfChange(1, order); }
double getUnitROC2(int order) { return Session().UnitRateOfChange(2, order); }

// Not a plain read: a second call in the same epoch makes the session take it as lying outside a
// training.
double getScore(void) { return Session().TakeScore(); }
double mentalState(void) { return Session().MentalState(); }

double getPScore(double tScore, double stdValue) {
    return native::NeurofeedbackSession::PercentScore(tScore, stdValue);
}

void NFReset(void) { Session().Reset(); }

}  // extern "C"
