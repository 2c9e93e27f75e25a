/*
 * Fills one table with the addresses of the real native functions, so that callers reach both
 * libraries through it.
 */
#include "band/BandNativeApi.h"

#include "native/nf/NF.h"
#include "native/pfilter/nativepFilter.h"

const BandNativeApi& BandNativeApi::Libraries() {
    // Built on the first call and shared by later ones. The order of checks matters: Check(3)
    // reads index 2, betaLow2ch.
    static const BandNativeApi api{
        .parsingData = &::parsingData,
        .notch60TripleLowpass50High1 = &::notch60TripleLowpass50High1,
        .pBandAbs = &::pBandAbs,
        .setLevel = &::setLevel,
        .checks = {&::alpha2ch, &::smr2ch, &::betaLow2ch, &::alphaHigh2ch, &::alphaLow2ch, &::betaMid2ch,
                   &::alphaTheta2ch, &::smrBetaLow2ch},
        .rateOfChange1 = &::rateOfChange1,
        .rateOfChange2 = &::rateOfChange2,
        .getUnitROC1 = &::getUnitROC1,
        .getUnitROC2 = &::getUnitROC2,
        .getScore = &::getScore,
        .mentalState = &::mentalState,
        .getPScore = &::getPScore,
    };
    return api;
}
