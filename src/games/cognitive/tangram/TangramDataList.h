#pragma once
// The stage file: its "Body" lists the stages; stage n (from 1) is element n - 1.
#include <string_view>
#include <vector>

#include "games/cognitive/tangram/TangramData.h"

struct TangramDataList {
    std::vector<TangramData> Body;

    // Parses the file's text. A text that is no JSON record with a "Body" array gives an empty
    // list; a stage that is not a complete stage record is left out. Both are logged.
    static TangramDataList Parse(std::string_view text);
};
