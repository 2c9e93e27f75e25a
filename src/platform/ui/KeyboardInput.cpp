/*
 * Remembers, for each key, the engine generation and frame of its latest press, and compares them
 * with the running frame when polled. Entries expire by no longer matching, so none needs removing
 * between frames.
 */
#include "platform/ui/KeyboardInput.h"

#include "platform/engine/Engine.h"

namespace platform {

void KeyboardInput::ReportKeyDown(Key key) {
    Engine& engine = Engine::Get();
    const std::uint64_t frame = engine.InFrame() ? engine.FrameCount() : engine.FrameCount() + 1;
    down_[key] = Down{engine.Generation(), frame};
}

bool KeyboardInput::GetKeyDown(Key key) {
    const auto found = down_.find(key);
    if (found == down_.end()) return false;
    Engine& engine = Engine::Get();
    // Frame counts of two engines can coincide, so the generation must match too. Between frames
    // the answer is false.
    return engine.InFrame() && found->second.generation == engine.Generation() &&
           found->second.frame == engine.FrameCount();
}

Key KeyboardInput::Digit(int digit) {
    return (digit >= 0 && digit <= 9) ? static_cast<Key>(static_cast<int>(Key::Alpha0) + digit) : Key::Alpha0;
}

void KeyboardInput::Reset() { down_.clear(); }

}  // namespace platform
