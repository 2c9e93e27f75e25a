// One recorded second's text: every sample in F5 however it is written (the samples are formatted
// in batches, and a text longer than a filtered sample's goes its own way).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "band/EegRecordBlock.h"
#include "core/NumberFormat.h"

namespace {

std::string Joined(const std::vector<double>& samples) {
    std::string out;
    for (std::size_t i = 0; i < samples.size(); ++i) out += (i ? "," : "") + NumberFormat::F5(samples[i]);
    return out;
}

TEST(EegRecordBlockTest, EverySampleIsItsF5TextInOrderWhateverItsLengthOrTheCountOfSamples) {
    for (std::size_t count : {0u, 1u, 250u, 256u, 257u, 600u}) {
        std::vector<double> ch1, ch2;
        for (std::size_t i = 0; i < count; ++i) {
            ch1.push_back(std::sin(0.1 * static_cast<double>(i)) * 80.0 - 0.000005);
            ch2.push_back(-12.5 + static_cast<double>(i) / 64.0);
        }
        if (count > 3) {  // texts longer than any filtered sample's, and a mark for no number
            ch1[1] = 1e300;
            ch1[count - 1] = -std::numeric_limits<double>::max();
            ch2[2] = std::nan("");
            ch2[count / 2] = -INFINITY;
        }
        const std::string text = EegRecordBlock::Text(250, ch1, 500, ch2);
        EXPECT_EQ(text, "A 250\r\n" + Joined(ch1) + "\r\nB 500\r\n" + Joined(ch2)) << count << " samples";
    }
}

}  // namespace
