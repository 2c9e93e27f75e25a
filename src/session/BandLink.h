#pragma once
// What the screens see of the band link: the latest values of the signal pipeline and the
// operations of a training. The band controller of the band library is the one implementation;
// screens reach it as the component on the scene object named "BandController".
#include "core/BasicObject.h"

class BandLink : public BasicObject {
public:
    // Score of the latest one-second epoch; its integer part is the reward level 0 to 5.
    double curScore = 0;
    // Mental state of the latest epoch, clamped to -20 .. 50.
    double curMentalState = 0;
    // Result of the protocol check on the latest epoch.
    bool validity = false;

    // EEG recording of a training: empty the record folder and ready the record.
    virtual void StartTrain() = 0;
    // Write the training's record file.
    virtual void StopTrain() = 0;
    // Final rates of change of the training.
    virtual void ProcessFinalROC() = 0;
    // Final rate of change of a band (0..13) on channel 1 (left) or 2 (right); 0 outside.
    virtual double GetCurUnitROC(int channel, int order) = 0;
    // Percent score of a sum of per-second scores over `stdValue` seconds.
    virtual double GetPercentScore(double tScore, double stdValue) = 0;
    // Band of the brain-check run (0 Alpha, 4 SMR, 6 low beta, ... in PROTOCOL numbering).
    virtual void SetProtocol(int protocol) = 0;
    virtual void CloseConnection() = 0;
};
