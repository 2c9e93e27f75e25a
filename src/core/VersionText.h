#pragma once
// Writes the app's product name and version into its label at set-up.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Text.h"

class VersionText : public platform::Component {
public:
    platform::Ref<platform::Text> _Version_txt;

    void Awake() override;
};
