#pragma once
// The band controller's view of the two native signal libraries: a table of their plain C
// functions. The controller makes every native call through its table, so a test can put
// recording stand-ins in place of the libraries and see each call, in order, with its
// arguments. Libraries() is the table of the real libraries.
#include <array>

struct BandNativeApi {
    using CheckFn = int (*)(const double* band1, const double* band2);

    // nativepFilter
    double (*parsingData)(int byte0, int byte1, int byte2);
    const double* (*notch60TripleLowpass50High1)(const double* window);
    const double* (*pBandAbs)(const double* epoch);
    // NF
    void (*setLevel)(int iLevel);
    // The protocol checks by protocol number 1 to 8: alpha2ch, smr2ch, betaLow2ch,
    // alphaHigh2ch, alphaLow2ch, betaMid2ch, alphaTheta2ch, smrBetaLow2ch.
    std::array<CheckFn, 8> checks;
    void (*rateOfChange1)(int t, const double* band);
    void (*rateOfChange2)(int t, const double* band);
    double (*getUnitROC1)(int order);
    double (*getUnitROC2)(int order);
    double (*getScore)();
    double (*mentalState)();
    double (*getPScore)(double tScore, double stdValue);

    // The check of a protocol number; null outside 1 to 8.
    CheckFn Check(int protocolNumber) const {
        return protocolNumber >= 1 && protocolNumber <= 8 ? checks[static_cast<std::size_t>(protocolNumber - 1)]
                                                          : nullptr;
    }

    static const BandNativeApi& Libraries();
};
