#pragma once
// The text of one recorded second of both channels, as the EEG record joins it:
//
//   "A " PointA CR LF  250 channel-1 samples joined by ","  CR LF
//   "B " PointB CR LF  250 channel-2 samples joined by ","
//
// Block numbers are plain decimal digits; each sample has exactly five decimals with a point
// and no group separators (NumberFormat::F5), whatever the device's number format.
#include <span>
#include <string>

class EegRecordBlock {
public:
    static std::string Text(int pointA, std::span<const double> ch1, int pointB, std::span<const double> ch2);
};
