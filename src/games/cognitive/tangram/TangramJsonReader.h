#pragma once
// Reads the stage file, the text resource "TangramData/TangramData", when its object comes
// into being. A missing resource logs "JSON 파일을 찾을 수 없습니다." and leaves no stages.
#include "core/BasicObject.h"
#include "games/cognitive/tangram/TangramDataList.h"

class TangramJsonReader : public BasicObject {
public:
    static constexpr const char* kResourcePath = "TangramData/TangramData";

    TangramDataList dataList;

    void Awake() override;
    // Number of stages read.
    int StageCount() const { return static_cast<int>(dataList.Body.size()); }
};
