#pragma once
// A label that carries its text in each language and shows the one of the language in force
// (or of the screens before login), with English in place of an empty Chinese, Japanese or
// Russian text. A Japanese label written without Latin letters gets the Japanese font.
#include <string>

#include "core/BasicObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Text.h"

class TpLocalizationController : public BasicObject {
public:
    static constexpr const char* kJapaneseFont = "Fonts/MSMINCHO SDF";

    std::string engStr;
    std::string korStr;
    std::string chnStr;
    std::string jpnStr;
    std::string rusStr;
    // The label on this object (found at set-up).
    platform::Ref<platform::Text> textMesh;

    // Set-up step: chooses and shows the text.
    void Awake() override;
};
