#pragma once
// The tweening package: a value moves from its current state to a target over a duration,
// with easing, loops, a delay, completion callbacks and kill. Tweens advance once per frame in
// game time (or real time when set to ignore the time scale); a tween whose target object is
// destroyed dies with it.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Object.h"
#include "platform/math/Math.h"

namespace platform {

class Transform;
class GameObject;
class Image;
class Text;
class RectTransform;

enum class Ease {
    Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack, OutBounce, InElastic, OutElastic
};
enum class LoopType { Restart, Yoyo, Incremental };

float Evaluate(Ease ease, float t);

struct TweenState;

// A handle on a running tween; copies share the tween.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> s) : s_(std::move(s)) {}

    Tween& SetEase(Ease e);
    // loops: -1 forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(double seconds);
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetRelative(bool relative = true);
    Tween& OnComplete(std::function<void()> cb);
    Tween& OnUpdate(std::function<void()> cb);
    Tween& OnKill(std::function<void()> cb);
    Tween& SetId(std::string id);
    // Ends the tween; with complete, it jumps to its end and calls its completion first.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    bool IsActive() const;
    bool IsPlaying() const;
    double Elapsed() const;

private:
    std::shared_ptr<TweenState> s_;
};

class Tweens {
public:
    // A generic tween of a float between two values; `target` ties its life to an object.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                    double duration, const Object* target = nullptr);
    static Tween ToVector(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                          Vector3 to, double duration, const Object* target = nullptr);
    static Tween ToColor(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                         double duration, const Object* target = nullptr);
    // A pause that only calls back.
    static Tween Delay(double duration, std::function<void()> onComplete);

    static Tween Move(Transform& t, Vector3 to, double duration);
    static Tween MoveLocal(Transform& t, Vector3 to, double duration);
    static Tween Rotate(Transform& t, Vector3 eulerTo, double duration);
    static Tween RotateLocal(Transform& t, Vector3 eulerTo, double duration);
    static Tween Scale(Transform& t, Vector3 to, double duration);
    static Tween Fade(Image& img, float alpha, double duration);
    static Tween Color(Image& img, platform::Color to, double duration);
    static Tween Color(Text& txt, platform::Color to, double duration);
    static Tween Anchor(RectTransform& rt, Vector2 to, double duration);

    // Kills every tween bound to the object (optionally completing them). Returns the count.
    static int Kill(const Object* target, bool complete = false);
    static int KillById(const std::string& id, bool complete = false);
    static int ActiveCount();
    // Drops every tween (engine reset).
    static void Clear();
};

}  // namespace platform
