#pragma once
// A star that pops up and fades: hidden at the start; ShowTwinkle grows it in 0.4 s while its
// colour fades in to half and out again; MarkFullBloomed fades it in to 0.3 and keeps it.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"
#include "platform/media/MeshRenderer.h"

class TwinkleController : public platform::Component {
public:
    TwinkleController();

    platform::Ref<platform::MeshRenderer> mr;
    // The material colour with alpha 0.
    platform::Color transCol;
    platform::Vector3 twinklerBigSize{1, 1, 1};
    platform::Vector3 twinklerSmallSize{0.1f, 0.1f, 0.1f};

    void Start() override;

    void ShowTwinkle();
    // Invisible; the object stays active.
    void HideTwinkle();
    platform::Routine MarkFullBloomed();
    platform::Routine ShowRoutine();

private:
    platform::ShaderMaterial* Material() const;
    void SetAlpha(float alpha);
};
