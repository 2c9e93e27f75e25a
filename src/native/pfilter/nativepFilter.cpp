/*
 * Exposes the conversion, the filters and the band analysis as plain C functions over one
 * process-wide state object. Conversion is stateless; filtering and band powers return pointers
 * into that object, so the caller frees nothing and must copy whatever it wants to keep beyond the
 * buffer's reuse.
 */
#include "native/pfilter/nativepFilter.h"

#include <array>

#include "native/FreqBandOrder.h"
#include "native/pfilter/AdcSampleFormat.h"
#include "native/pfilter/BandPowerAnalyzer.h"
#include "native/pfilter/WindowFilterBank.h"

namespace {

struct PFilterLibrary {
    native::WindowFilterBank filters;
    native::BandPowerAnalyzer analyzer;
    std::array<std::array<double, native::kBandCount>, 2> bandResults{};
    int nextBandResult = 0;
    const std::array<double, native::WindowFilterBank::kWindowLength> zeros{};
};

// The library's state for the whole process, made on the first call.
PFilterLibrary& Library() {
    static PFilterLibrary library;
    return library;
}

}  // namespace

extern "C" {

double parsingData(int byte0, int byte1, int byte2) {
    return native::AdcSampleFormat::ToMicrovolts(byte0, byte1, byte2);
}

const double* notch60TripleLowpass50High1(const double* window) {
    PFilterLibrary& lib = Library();
    if (window == nullptr) {
        return lib.zeros.data();
    }
    return lib.filters.Filter(window);
}

const double* pBandAbs(const double* epoch) {
    PFilterLibrary& lib = Library();
    double* out = lib.bandResults[lib.nextBandResult].data();
    // The turn passes on before the null check, so a null epoch uses up a buffer as well. A result
    // is overwritten by the second call after it.
    lib.nextBandResult = 1 - lib.nextBandResult;
    if (epoch == nullptr) {
        for (int b = 0; b < native::kBandCount; ++b) {
            out[b] = 0.0;
        }
        return out;
    }
    lib.analyzer.Compute(epoch, out);
    return out;
}

void nativepFilterReset(void) {
    PFilterLibrary& lib = Library();
    // The analyzer needs no reset, since it carries no result from one epoch to the next. Pointers
    // handed out earlier still point into the library, but their buffers now read 0.
    lib.filters.Reset();
    lib.bandResults = {};
    lib.nextBandResult = 0;
}

}  // extern "C"
