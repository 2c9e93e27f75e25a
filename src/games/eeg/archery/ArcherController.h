#pragma once
// The archer: a quiver of arrows, the shot whose path the score at the shot chooses, the
// arrow's launch, the camera's run and the string's reset on the animation's events, the
// arrival with its points, and the reload ("ReReady") or, with the quiver empty, the scene
// manager's bonus check. Between the shot and the reload the shoot button is off, which keeps a
// second shot from starting while an arrow flies. The archer bobs gently all the while.
#include <string>
#include <vector>

#include "core/BasicObject.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"
#include "platform/media/Assets.h"
#include "platform/time/Routine.h"

namespace platform {
class Animator;
class AudioSource;
class Button;
class ParticleSystem;
class SkinnedMeshRenderer;
class Text;
}  // namespace platform

class ArcherActionsController;
class ArcherySceneManager;
class Lumeris;

class ArcherController : public BasicObject {
public:
    ArcherController();

    // ---- fields (scene-set unless noted) ----
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::GameObject> fixedArrow;
    platform::Ref<ArcherActionsController> arrowActionController;
    // The arrow template, carrying an ArrowController.
    platform::Ref<platform::GameObject> arrowTemplate;
    // The flight paths, index 0 to at least 36, ordered by their target ring.
    std::vector<platform::Ref<Lumeris>> arrowPaths;
    platform::Ref<platform::GameObject> mainCam;
    platform::Ref<platform::Button> shootButton;
    platform::Ref<platform::GameObject> curArrow;
    platform::Vector3 defaultCameraPosition{0, 0, 0};
    platform::Ref<platform::SkinnedMeshRenderer> arrowMeshRenderer;
    platform::Ref<platform::AudioSource> audioSource;
    platform::AudioClipPtr shootArrowSnd;
    platform::AudioClipPtr arrowHitSnd;
    platform::Ref<platform::GameObject> bow;
    platform::Ref<platform::GameObject> objectsTransform;
    platform::Ref<platform::Text> arrowCntText;
    platform::Ref<platform::Text> pathText;
    bool bTest = false;
    int curPathNum = 0;
    int iDefaultArrowCnt = 30;
    int iCurArrowCnt = 0;
    bool bPositionDown = true;
    float initialYPos = 0;
    platform::Ref<ArcherySceneManager> archerySceneManager;
    int addScore = 0;
    platform::Ref<platform::Text> _ScoreTxtUI;
    platform::Ref<platform::ParticleSystem> _HitFX_1;
    platform::Ref<platform::ParticleSystem> _HitFX_2;

    // ---- path table ----
    // The path a score at the shot draws: below 1 30..36 (a miss); 1 to 2 10..29; above 2 to 3
    // 1..18; above 3 to 4 0..9; above 4 path 0.
    static int DrawPathNum(double score);
    // Points of a path: 0 gives 10; 1..9 8; 10..18 6; 19..29 3; 30 and above 0.
    static int PathPoints(int pathNum);

    // ---- operations ----
    void Start() override;
    void StartTrain();
    void UpdateArrowCnt();
    void Shoot(double score);
    void GiveBonus(int added);
    void ArrowLaunched();
    void MoveCameraDolly();
    void ShootComplete();
    void ArrowHitTarget();
    void CalcScore();
    void CreateArrow();
    void UpDownPosition();
    platform::Routine StringBack();
    platform::Routine ReReady();
};
