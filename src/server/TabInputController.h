#pragma once
// The login form's keys: Tab hands the focus to the next input (the last to the first), Return
// submits the form.
#include <array>
#include <functional>
#include <vector>

#include "core/BasicObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/InputField.h"

class TabInputController : public BasicObject {
public:
    using OnEnterDelegate = std::function<void()>;

    // Given with the scene: [0] user id, [1] password, [2] centre code.
    std::vector<platform::Ref<platform::InputField>> rawInputFields;
    // The two inputs Tab cycles through: the user id, then the password (the centre code in
    // the XV edition). Filled at start.
    std::array<platform::Ref<platform::InputField>, 2> inputFields;
    int iInputSelected = 0;
    OnEnterDelegate _delegate;

    void Start() override;
    void Update() override;

private:
    platform::InputField* Raw(std::size_t index) const;
};
