#pragma once
// The dart game ("VO-Concentration2", build index 6): 20 darts thrown by touching the screen.
// The aim scatters around the touch point by a radius that shrinks as the level rises; each
// dart scores the ring its aim meets. A throw takes about 4.8 s: flight, a close-up view, the
// score, then the next dart. The training ends after the twentieth dart, or with its countdown.
#include <array>

#include "platform/engine/Object.h"
#include "platform/math/Math.h"
#include "platform/media/Assets.h"
#include "platform/time/Routine.h"
#include "session/TrainSceneManager.h"

namespace platform {
class Camera;
class Text;
}  // namespace platform

class DartSceneManager : public TrainSceneManager {
public:
    static constexpr float kRayLength = 100.0f;

    DartSceneManager();

    int totalDartCnt = 20;
    int shotDartCnt = 0;
    bool bShootable = false;
    platform::Ref<platform::Camera> mainCam;
    platform::Ref<platform::GameObject> subCam;
    platform::Ref<platform::GameObject> dartTemplate;
    platform::Ref<platform::GameObject> DartSpawnPos;
    platform::AudioClipPtr dartThrown;
    platform::AudioClipPtr dartHit;
    platform::Ref<platform::Text> dartCntText;
    platform::Ref<platform::GameObject> dart;
    std::array<platform::Vector3, 10> flyingPoses{};
    std::array<float, 10> parabolaHeightAdded{0.05f, 0.09f, 0.12f, 0.14f, 0.15f, 0.14f, 0.12f, 0.09f, 0.05f, 0.0f};

    void Start() override;
    // The touch of the play area: throws one dart while a training runs and a dart is ready.
    void ShootButtonClicked();
    platform::Routine ShootDart(platform::Vector3 hitPoint, int dartScore);
    // (cos a, sin a) for a in degrees; (0, 0) when its length would be 1e-5 or less.
    static platform::Vector2 Vector2FromAngle(float a);
    // How far the aim scatters at a level, in units of screen height x 8 / 105.
    static float ScatterFactor(double level);

protected:
    void PostStartTrain() override;
};
