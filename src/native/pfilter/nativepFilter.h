#pragma once

// nativepFilter: sample conversion, filtering and band powers of the band's two EEG channels.
// A plain C interface; the library keeps its state (the two filtered streams and the band
// power results) for the whole process. All functions are for one thread, the caller's.

#ifdef __cplusplus
extern "C" {
#endif

// The sample value in microvolts of the three bytes of one sample, in frame order
// (24-bit two's complement, most significant byte first; see native::AdcSampleFormat).
double parsingData(int byte0, int byte1, int byte2);

// One filter window of 250 raw samples of one channel, oldest first, that has moved on by one
// frame of ten samples since that channel's previous call; called channel 1 then channel 2.
// Returns 250 doubles owned by the library: the first ten are the channel's next ten filtered
// samples (1 Hz high-pass, 60 Hz notch, 50 Hz low-pass), the rest are 0. They stay valid
// until the same channel's next call. A null window returns zeros and changes nothing.
const double* notch60TripleLowpass50High1(const double* window);

// The 14 absolute band powers (uV^2, native::FreqBandOrder) of one epoch of 250 filtered
// samples. Returns 14 doubles owned by the library, which stay intact through the next call
// (results alternate between two buffers). A null epoch gives 14 zeros.
const double* pBandAbs(const double* epoch);

// Back to the state of a freshly loaded library (both streams unstarted). Not used by the
// app, which never restarts the library; for tests.
void nativepFilterReset(void);

#ifdef __cplusplus
}
#endif
