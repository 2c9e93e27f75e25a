/*
 * Animates values over time by stepping a shared list of tween states from one engine frame hook.
 * A Tween handle and the list point to the same TweenState, so setters and Kill act on a running
 * tween at once. The factories in Tweens store closures that read, blend and write the value; Step
 * uses up the delay, captures the start value, applies eased progress and handles loops. Dead
 * states stay listed until the hook has stepped its batch and erases them.
 */
#include "platform/media/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

struct TweenState {
    std::function<void()> capture;        // reads the start value when the tween begins
    std::function<void(float)> apply;     // applies eased progress 0..1 (from start to end)
    std::function<void()> rebase;         // incremental loops: the end becomes the next start
    std::function<void()> swap;           // yoyo: start and end trade places
    double duration = 0;
    double delay = 0;
    // Seconds into the current loop; the delay is not counted.
    double elapsed = 0;
    // A negative count loops until the tween is killed.
    int loops = 1;
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool ignoreTimeScale = false;
    bool relative = false;
    bool started = false;
    bool paused = false;
    bool dead = false;
    bool hasTarget = false;
    // Weak, so a tween does not keep its target alive; hasTarget tells a tween without a target
    // from one whose target has expired.
    std::weak_ptr<LifeToken> target;
    std::string id;
    std::function<void()> onComplete, onUpdate, onKill;
    // Turns the end value from an offset into an absolute value, once, after capture.
    std::function<void()> makeRelative;
};

namespace {

struct Registry {
    std::vector<std::shared_ptr<TweenState>> tweens;
    // The engine generation that the list and the hook belong to.
    std::uint64_t generation = 0;
    Engine::HookId hook = 0;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Ends a tween: it is dead before any of its last callbacks runs, so a kill from inside them
// finds it ended (no second completion, no second kill callback, no recursion).
void Finish(const std::shared_ptr<TweenState>& s, bool complete) {
    s->dead = true;
    if (complete && s->onComplete) s->onComplete();
    if (s->onKill) s->onKill();
}

bool TargetGone(const TweenState& s) {
    if (!s.hasTarget) return false;
    auto t = s.target.lock();
    return !t || !t->alive;
}

// Advances one tween by dt seconds. A tween whose target is gone ends silently, without its
// completion or kill callback.
void Step(const std::shared_ptr<TweenState>& s, double dt) {
    if (s->dead || s->paused) return;
    if (TargetGone(*s)) {
        s->dead = true;
        return;
    }
    // Time left over from the delay goes into the animation: with a delay of 0.3 and dt of 0.5,
    // the tween starts 0.2 seconds in.
    if (s->delay > 0) {
        double used = std::min(s->delay, dt);
        s->delay -= used;
        dt -= used;
        if (s->delay > 0) return;
    }
    // The start value is read only now, so changes made to it during the delay are taken into
    // account. makeRelative must follow capture, as it adds the captured start.
    if (!s->started) {
        s->started = true;
        if (s->capture) s->capture();
        if (s->relative && s->makeRelative) s->makeRelative();
    }
    s->elapsed += dt;
    // One long frame can finish several loops. With a duration of 0.5 and elapsed at 1.2, two
    // loops end and the third is applied at t = 0.4.
    for (;;) {
        // Keeps the division valid for a duration of 0; such a tween reaches t = 1 on its first
        // step with time in it.
        double d = std::max(s->duration, 1e-9);
        float t = static_cast<float>(std::min(1.0, s->elapsed / d));
        if (s->apply) s->apply(Evaluate(s->ease, t));
        if (s->onUpdate) s->onUpdate();
        if (s->dead) return;  // killed from its own update: no completion, no further step
        if (s->elapsed < d) return;
        ++s->loopsDone;
        if (s->loops >= 0 && s->loopsDone >= s->loops) {
            Finish(s, true);
            return;
        }
        s->elapsed -= d;
        if (s->loopType == LoopType::Yoyo && s->swap) s->swap();
        if (s->loopType == LoopType::Incremental && s->rebase) s->rebase();
        // With no time left over, the end value stays for this frame and the next loop's start is
        // first applied at the next step.
        if (s->elapsed <= 0) return;
    }
}

void EnsureHook() {
    Registry& r = registry();
    Engine& e = Engine::Get();
    // Tweens of an earlier engine generation are dropped, and the hook is added to the current
    // engine.
    if (r.generation == e.Generation() && r.hook) return;
    r.tweens.clear();
    r.generation = e.Generation();
    r.hook = e.AddFrameHook([] {
        Registry& reg = registry();
        // Callbacks may add or kill tweens, so a copy is walked; it also keeps the states alive. A
        // tween added during the walk gets its first step next frame.
        auto batch = reg.tweens;
        for (auto& s : batch)
            Step(s, s->ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
        std::erase_if(reg.tweens, [](auto& s) { return s->dead; });
    });
}

std::shared_ptr<TweenState> Add(const Object* target) {
    EnsureHook();
    auto s = std::make_shared<TweenState>();
    if (target) {
        s->hasTarget = true;
        s->target = target->Token();
    }
    registry().tweens.push_back(s);
    return s;
}

template <class V, class Lerp>
Tween MakeTween(std::function<V()> getter, std::function<void(V)> setter, V to, double duration,
                const Object* target, Lerp lerp) {
    auto s = Add(target);
    // Start and end live in shared storage because capture, apply, swap and rebase must all see
    // the same two values. The start read here is read again by capture.
    auto from = std::make_shared<V>(getter ? getter() : to);
    auto end = std::make_shared<V>(to);
    s->duration = duration;
    s->capture = [from, getter] {
        if (getter) *from = getter();
    };
    // From 5 with a relative end of 3, the end becomes 8.
    s->makeRelative = [from, end] { *end = *from + *end; };
    s->apply = [from, end, setter, lerp](float t) {
        if (setter) setter(lerp(*from, *end, t));
    };
    s->swap = [from, end] { std::swap(*from, *end); };
    // Shifts the range by its own length: 0 to 10 becomes 10 to 20.
    s->rebase = [from, end] {
        V step = *end - *from;
        *from = *end;
        *end = *end + step;
    };
    return Tween(s);
}

// The factor is not clamped, so curves that leave 0..1 carry the value past its ends: OutBack at t
// = 0.5 gives about 1.088, which puts a tween from 0 to 10 at 10.88.
float LerpF(float a, float b, float t) { return a + (b - a) * t; }
Vector3 LerpV(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

}  // namespace

// Maps linear progress to eased progress; t is expected in 0..1, as Step provides. The Back and
// Elastic curves go outside 0..1 on the way.
float Evaluate(Ease ease, float t) {
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    constexpr float pi = math::kPi;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * pi / 2);
        case Ease::OutSine: return std::sin(t * pi / 2);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        // Four parabolas of equal curvature, each shifted so that its lowest point lies at its own
        // centre; the added constants make neighbouring arcs meet at 1.
        case Ease::OutBounce: {
            constexpr float n1 = 7.5625f, d1 = 2.75f;
            if (t < 1 / d1) return n1 * t * t;
            if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
            if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
            t -= 2.625f / d1;
            return n1 * t * t + 0.984375f;
        }
        case Ease::InElastic:
            if (t <= 0 || t >= 1) return t;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * pi / 3));
        case Ease::OutElastic:
            // The ends are returned exactly, since the formula would leave about 1.0005 at t = 1.
            if (t <= 0 || t >= 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
    }
    return t;
}

// The setters do nothing on an empty handle and return the handle for chaining.
Tween& Tween::SetEase(Ease e) { if (s_) s_->ease = e; return *this; }
// A count of 0 is taken as 1, and a negative one is kept as endless.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (s_) { s_->loops = loops == 0 ? 1 : loops; s_->loopType = type; }
    return *this;
}
Tween& Tween::SetDelay(double seconds) { if (s_) s_->delay = std::max(0.0, seconds); return *this; }
Tween& Tween::SetUpdate(bool ignore) { if (s_) s_->ignoreTimeScale = ignore; return *this; }
// Has an effect only before the tween starts, because Step and Kill read the flag just once, along
// with the capture.
Tween& Tween::SetRelative(bool r) { if (s_) s_->relative = r; return *this; }
Tween& Tween::OnComplete(std::function<void()> cb) { if (s_) s_->onComplete = std::move(cb); return *this; }
Tween& Tween::OnUpdate(std::function<void()> cb) { if (s_) s_->onUpdate = std::move(cb); return *this; }
Tween& Tween::OnKill(std::function<void()> cb) { if (s_) s_->onKill = std::move(cb); return *this; }
Tween& Tween::SetId(std::string id) { if (s_) s_->id = std::move(id); return *this; }

// Ends the tween now. With `complete` it jumps to the end of the current loop, whatever loops
// remain, and runs the completion callback before the kill callback; without it the value stays
// where it is.
void Tween::Kill(bool complete) {
    if (!s_ || s_->dead) return;
    // A tween whose object is gone dies as it would at its next step: nothing is applied.
    if (TargetGone(*s_)) {
        s_->dead = true;
        return;
    }
    auto s = s_;  // the handle may be reassigned from a callback
    if (complete) {
        // A tween still in its delay has no captured start yet, and a relative end would still be
        // a bare offset.
        if (!s->started && s->capture) {
            s->started = true;
            s->capture();
            if (s->relative && s->makeRelative) s->makeRelative();
        }
        s->dead = true;  // no value from here on but the end one
        if (s->apply) s->apply(1.0f);
    }
    Finish(s, complete);
}

void Tween::Pause() { if (s_) s_->paused = true; }
void Tween::Play() { if (s_) s_->paused = false; }
bool Tween::IsActive() const { return s_ && !s_->dead; }
bool Tween::IsPlaying() const { return IsActive() && !s_->paused; }
// Starts over with each further loop, keeping the time carried across.
double Tween::Elapsed() const { return s_ ? s_->elapsed : 0; }

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                 double duration, const Object* target) {
    return MakeTween<float>(std::move(getter), std::move(setter), to, duration, target, LerpF);
}

Tween Tweens::ToVector(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       Vector3 to, double duration, const Object* target) {
    return MakeTween<Vector3>(std::move(getter), std::move(setter), to, duration, target, LerpV);
}

// Colours are blended per channel. Neither makeRelative nor rebase is set, so `to` is absolute and
// an Incremental loop repeats the same range.
Tween Tweens::ToColor(std::function<platform::Color()> getter,
                      std::function<void(platform::Color)> setter, platform::Color to,
                      double duration, const Object* target) {
    auto s = Add(target);
    auto from = std::make_shared<platform::Color>(getter ? getter() : to);
    auto end = std::make_shared<platform::Color>(to);
    s->duration = duration;
    s->capture = [from, getter] { if (getter) *from = getter(); };
    s->apply = [from, end, setter](float t) {
        if (setter)
            setter({from->r + (end->r - from->r) * t, from->g + (end->g - from->g) * t,
                    from->b + (end->b - from->b) * t, from->a + (end->a - from->a) * t});
    };
    s->swap = [from, end] { std::swap(*from, *end); };
    return Tween(s);
}

// A bare timer: Step counts the time with nothing to apply. It has no target, so it is ended
// through its handle or its id.
Tween Tweens::Delay(double duration, std::function<void()> onComplete) {
    auto s = Add(nullptr);
    s->duration = duration;
    s->onComplete = std::move(onComplete);
    return Tween(s);
}

// The closures hold a bare pointer to the transform. Binding the tween to the game object lets
// Step and Kill check that it is alive before they call them; the other transform tweens do the
// same.
Tween Tweens::Move(Transform& t, Vector3 to, double duration) {
    Transform* p = &t;
    return ToVector([p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, to, duration,
                    t.gameObject());
}

Tween Tweens::MoveLocal(Transform& t, Vector3 to, double duration) {
    Transform* p = &t;
    return ToVector([p] { return p->localPosition; }, [p](Vector3 v) { p->localPosition = v; }, to,
                    duration, t.gameObject());
}

// Each angle is blended as a plain number, not along the shortest turn: from 350 to 10 the value
// runs down through 180.
Tween Tweens::Rotate(Transform& t, Vector3 eulerTo, double duration) {
    Transform* p = &t;
    return ToVector([p] { return p->eulerAngles(); }, [p](Vector3 v) { p->SetEulerAngles(v); }, eulerTo,
                    duration, t.gameObject());
}

Tween Tweens::RotateLocal(Transform& t, Vector3 eulerTo, double duration) {
    Transform* p = &t;
    return ToVector([p] { return p->localEulerAngles(); }, [p](Vector3 v) { p->SetLocalEulerAngles(v); },
                    eulerTo, duration, t.gameObject());
}

Tween Tweens::Scale(Transform& t, Vector3 to, double duration) {
    Transform* p = &t;
    return ToVector([p] { return p->localScale; }, [p](Vector3 v) { p->localScale = v; }, to, duration,
                    t.gameObject());
}

// Writes alpha only, so red, green and blue stay free for other code. The image itself is the
// target: pass it to Tweens::Kill to end the fade.
Tween Tweens::Fade(Image& img, float alpha, double duration) {
    Image* p = &img;
    return To([p] { return p->color.a; }, [p](float a) { p->color.a = a; }, alpha, duration, p);
}

Tween Tweens::Color(Image& img, platform::Color to, double duration) {
    Image* p = &img;
    return ToColor([p] { return p->color; }, [p](platform::Color c) { p->color = c; }, to, duration, p);
}

Tween Tweens::Color(Text& txt, platform::Color to, double duration) {
    Text* p = &txt;
    return ToColor([p] { return p->color; }, [p](platform::Color c) { p->color = c; }, to, duration, p);
}

// Travels as a Vector3 with z at 0, which the setter drops again.
Tween Tweens::Anchor(RectTransform& rt, Vector2 to, double duration) {
    RectTransform* p = &rt;
    return ToVector([p] { return Vector3(p->anchoredPosition, 0); },
                    [p](Vector3 v) { p->anchoredPosition = Vector2(v.x, v.y); }, Vector3(to, 0), duration, p);
}

// Returns how many tweens this call ended. It walks a copy because callbacks may add tweens; one
// that a callback has already killed is skipped and not counted.
int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    auto token = target->Token().lock();
    int n = 0;
    auto batch = registry().tweens;
    for (auto& s : batch) {
        if (s->dead || !s->hasTarget) continue;
        if (s->target.lock() == token) {
            Tween(s).Kill(complete);
            ++n;
        }
    }
    return n;
}

int Tweens::KillById(const std::string& id, bool complete) {
    int n = 0;
    auto batch = registry().tweens;
    for (auto& s : batch)
        if (!s->dead && s->id == id) {
            Tween(s).Kill(complete);
            ++n;
        }
    return n;
}

int Tweens::ActiveCount() {
    // A list left from an earlier engine generation is cleared only when the next tween is added,
    // so until then it counts as empty.
    if (registry().generation != Engine::Get().Generation()) return 0;
    // Dead tweens can still be listed until the end of the frame hook; paused ones count as
    // active.
    return static_cast<int>(std::count_if(registry().tweens.begin(), registry().tweens.end(),
                                          [](auto& s) { return !s->dead; }));
}

// Drops the list without running completion or kill callbacks; a handle held elsewhere keeps its
// own state alive.
void Tweens::Clear() {
    registry().tweens.clear();
    registry().hook = 0;
    registry().generation = 0;
}

}  // namespace platform
