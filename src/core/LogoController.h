#pragma once
// The login logo by language (Korean or the other one), with the edition's tag under it.
#include "core/BasicObject.h"
#include "platform/engine/Object.h"

class LogoController : public BasicObject {
public:
    platform::Ref<platform::GameObject> korLogo;
    platform::Ref<platform::GameObject> engLogo;
    // The logo shown.
    platform::Ref<platform::GameObject> logo;

    void Start() override;
};
