/*
 * Shows one of two logo objects at start and writes the edition's tag into its "TAIL" child. Both
 * are hidden first, whatever state the scene left them in.
 */
#include "core/LogoController.h"

#include "platform/engine/Log.h"
#include "platform/ui/Text.h"

void LogoController::Start() {
    if (korLogo) korLogo->SetActive(false);
    if (engLogo) engLogo->SetActive(false);
    // A langNum of -1 means no language is set; iTmpLangNum then decides.
    const int language = langNum != -1 ? langNum : iTmpLangNum;
    logo = language == iKor ? korLogo : engLogo;
    if (!logo) {
        platform::Log::Warning("LogoController: no logo set for this language");
        return;
    }
    logo->SetActive(true);
    platform::GameObject* tail = getChildObject(logo.get(), "TAIL");
    platform::Text* label = tail ? tail->GetComponent<platform::Text>() : nullptr;
    if (!label) {
        platform::Log::Warning("LogoController: the logo has no \"TAIL\" label");
        return;
    }
    // QRV wins if both flags are set; with neither, the label is emptied.
    label->SetText(bQrvVersion ? "QRV" : bXvVersion ? "XV" : "");
}
