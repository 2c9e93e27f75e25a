/*
 * Stamps a pressed key with the engine generation and the frame it belongs to; a query is true
 * only while both still match the engine.
 */
#include "server/KeyInput.h"

#include "platform/engine/Engine.h"

void KeyInput::Press(KeyCode key) {
    platform::Engine& engine = platform::Engine::Get();
    // Outside a frame the coming frame counts: with FrameCount() at 7, the press is stored for 8.
    const std::uint64_t frame = engine.InFrame() ? engine.FrameCount() : engine.FrameCount() + 1;
    down_[key] = Down{engine.Generation(), frame};
}

bool KeyInput::GetKeyDown(KeyCode key) {
    const auto found = down_.find(key);
    if (found == down_.end()) return false;
    platform::Engine& engine = platform::Engine::Get();
    return engine.InFrame() && found->second.generation == engine.Generation() &&
           found->second.frame == engine.FrameCount();
}

void KeyInput::Reset() { down_.clear(); }
