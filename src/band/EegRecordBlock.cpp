/*
 * Joins one second of both channels into a single text, reserving 32 characters plus 13 per
 * sample: two times 250 samples reserve 6532.
 */
#include "band/EegRecordBlock.h"

#include "core/NumberFormat.h"

std::string EegRecordBlock::Text(int pointA, std::span<const double> ch1, int pointB, std::span<const double> ch2) {
    std::string out;
    out.reserve(32 + 13 * (ch1.size() + ch2.size()));
    out += "A ";
    out += std::to_string(pointA);
    out += "\r\n";
    NumberFormat::AppendF5Joined(out, ch1, ',');
    out += "\r\nB ";
    out += std::to_string(pointB);
    out += "\r\n";
    NumberFormat::AppendF5Joined(out, ch2, ',');
    return out;
}
