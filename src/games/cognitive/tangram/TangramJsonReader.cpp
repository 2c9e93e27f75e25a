/*
 * Loads the stage list in Awake. The list is cleared first, so a missing resource gives a
 * StageCount of 0.
 */
#include "games/cognitive/tangram/TangramJsonReader.h"

#include "platform/engine/Log.h"
#include "platform/media/Resources.h"

void TangramJsonReader::Awake() {
    dataList = TangramDataList{};
    platform::TextAssetPtr text = platform::Resources::LoadText(kResourcePath);
    if (!text) {
        platform::Log::Error("JSON 파일을 찾을 수 없습니다.");
        return;
    }
    dataList = TangramDataList::Parse(text->text);
}
