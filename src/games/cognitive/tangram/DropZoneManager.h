#pragma once
// The tangram puzzle: stages drawn at random without repeats, each laying out the seven drop
// zones and the outline picture; pieces and zones put back for each stage; the solved stage's
// slide, particle effect, solved picture and award; and the outline's showing: fully for the
// first 5 s of a stage, then faded in, held and faded out again whenever a training second
// with a positive score asks for it (the scene manager's InformCurScore).
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/BasicObject.h"
#include "platform/math/Math.h"
#include "platform/time/Routine.h"

namespace platform {
class Image;
class ParticleSystem;
}  // namespace platform
class DropZone;
class Draggable;
class ScoreManager;
class TangramJsonReader;
class TangramSceneManager;

class DropZoneManager : public BasicObject {
public:
    static constexpr float kSlideX = -300.0f;
    static constexpr double kSlideSeconds = 1.0;

    // The last drop-zone manager that came into being.
    static inline platform::Ref<DropZoneManager> Instance;

    DropZoneManager();

    platform::Ref<ScoreManager> scoreManager;
    platform::Ref<platform::Image> tangramFrameImage;
    std::array<int, 7> correctDropZoneRotateZ{};
    std::vector<platform::Ref<DropZone>> dropZone;
    std::vector<platform::Ref<Draggable>> tangramPiece;
    std::vector<platform::Vector2> tangramPieceInitializePosition;
    int stageCount = 10;
    std::vector<int> stageList;
    float fadeInOutDuration = 2.0f;
    float fadableDuration = 5.0f;
    std::string tangramFrameImageName;
    platform::Ref<TangramJsonReader> tangramJsonReader;
    platform::Ref<TangramSceneManager> tangramSceneManager;
    platform::Ref<platform::ParticleSystem> correctParticle;
    platform::Ref<platform::GameObject> correctTangramZone;
    platform::Ref<platform::GameObject> correctTangramImage;
    bool isFadable = false;
    bool isStart = false;
    std::optional<platform::RoutineHandle> waitCoroutine;
    std::function<void()> fadeOutCallBackFunction;
    bool isFading = false;
    float fadableTime = 0;

    void Awake() override;
    // First frame: each piece's start position.
    void Start() override;
    // The first frame of a running training draws the first stage.
    void Update() override;

    // ---- stages ----
    void Initialized();
    void StageListCreate();
    void InitializedTangram();
    int GetRandomStage();
    void TangramLoad(int num);
    void TangramPieceImageReset();
    void TangramPieceReset();
    void DropZoneReset();

    // ---- a solved stage ----
    void TangramClear();
    void CorrectParticleStopActionCallBack();
    void MoveTangramPiece();

    // ---- the outline ----
    void TangramFrameFadeInOut();
    void TangramFrameImageAlphaZero();
    void InitializedCoroutine();
    void IsFadable();
    // The outline's alpha (0 without an outline image).
    float FrameAlpha() const;

private:
    platform::Routine MoveToTarget();
    platform::Routine Fadable();
    platform::Routine FadeInOut();
    platform::Routine WaitAndReset();
    platform::Routine Fade(float startAlpha, float endAlpha);
    void SetFrameAlpha(float a);
};
