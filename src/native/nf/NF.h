#pragma once

// NF: the neurofeedback rules on the band powers that nativepFilter's pBandAbs gives
// (14 doubles per channel, native::FreqBandOrder): protocol checks, score, mental state, rate
// of change and percent score. A plain C interface; the library keeps its state (level, the
// last checked epoch, the rate of change) for the whole process, for one thread.
// Truth values are ints: 0 false, anything else true.

#ifdef __cplusplus
extern "C" {
#endif

// The user's training level, which grades the score from now on (1 to 10; lower counts as 1,
// higher as 10).
void setLevel(int iLevel);

// The protocol checks, one per protocol number 1 to 8. Each tells whether the epoch (band
// powers of channel 1 and channel 2) is valid for its protocol: both channels show usable EEG
// (not flat, not out of range, not drifting, not noise) with power in the protocol's band.
// The epoch becomes the one getScore and mentalState answer for. A null array is not valid.
int alpha2ch(const double* band1, const double* band2);
int smr2ch(const double* band1, const double* band2);
int betaLow2ch(const double* band1, const double* band2);
int alphaHigh2ch(const double* band1, const double* band2);
int alphaLow2ch(const double* band1, const double* band2);
int betaMid2ch(const double* band1, const double* band2);
int alphaTheta2ch(const double* band1, const double* band2);
int smrBetaLow2ch(const double* band1, const double* band2);

// One training epoch of channel 1 (resp. 2) for the rate of change; t is the epoch's validity,
// and only valid epochs count. The first call after an epoch without one starts a new
// training's rate of change.
void rateOfChange1(int t, const double* band);
void rateOfChange2(int t, const double* band);

// The rate of change of band order (0 to 13) on channel 1 (resp. 2), in percent; 0 for
// another order.
double getUnitROC1(int order);
double getUnitROC2(int order);

// The score of the epoch last checked, 0 to 5 (0 for an invalid epoch and before any check).
double getScore(void);

// The mental state of the epoch last checked, -100 to 100 (0 for an invalid epoch).
double mentalState(void);

// The percent of tScore in the best possible sum over stdValue seconds (5 per second),
// 0 to 100; 0 for no seconds.
double getPScore(double tScore, double stdValue);

// Back to the state of a freshly loaded library. Not used by the app; for tests.
void NFReset(void);

#ifdef __cplusplus
}
#endif
