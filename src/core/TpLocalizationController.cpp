/*
 * Picks one of the label's five texts by language number when the object is set up, then swaps the
 * font if the Japanese rule asks for it. Without a text component it logs and does neither.
 */
#include "core/TpLocalizationController.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/media/Resources.h"

namespace {

bool HasLatinLetter(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

}  // namespace

void TpLocalizationController::Awake() {
    textMesh = GetComponent<platform::Text>();
    if (!textMesh) {
        platform::Log::Warning("TpLocalizationController on '" + name() + "': no text label");
        return;
    }
    // A langNum of -1 counts as not set, and iTmpLangNum decides instead.
    const int language = langNum != -1 ? langNum : iTmpLangNum;
    // Korean is the starting choice, so a number that matches none of the branches shows korStr.
    const std::string* chosen = &korStr;
    if (language == iChn) chosen = chnStr.empty() ? &engStr : &chnStr;
    else if (language == iEng) chosen = &engStr;
    else if (language == iJpn) chosen = jpnStr.empty() ? &engStr : &jpnStr;
    else if (language == iRus) chosen = rusStr.empty() ? &engStr : &rusStr;
    textMesh->SetText(*chosen);

    if ((langNum == iJpn || iTmpLangNum == iJpn) && !HasLatinLetter(jpnStr)) {
        if (platform::FontPtr font = platform::Resources::LoadFont(kJapaneseFont)) textMesh->font = font;
    }
}
