/*
 * Stores each key as the frame it goes down and the frame it comes up, and answers queries by
 * comparing those with the engine's current frame. Nothing has to be cleared at the end of a
 * frame: a press expires as the frame count moves on. SetKey, PressKey and SetAxis write the
 * shared state, the Get methods read it, and both sides reach it through Current(), which empties
 * it for a new engine.
 */
#include "platform/ui/GameControls.h"

#include <cstdint>
#include <limits>
#include <map>

#include "platform/engine/Engine.h"

namespace platform {

namespace {

// The largest value, so that "frame < upFrame" holds for as long as a key is held.
constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

struct KeyState {
    std::uint64_t downFrame = kNever;  // first frame in which it is down
    std::uint64_t upFrame = kNever;    // first frame in which it is up again (kNever: held)
};

struct State {
    std::uint64_t generation = 0;
    std::map<GameKey, KeyState> keys;
    std::map<std::string, float> axes;
};

State& Current() {
    static State s;
    const std::uint64_t generation = Engine::Get().Generation();
    // Frame numbers stored under another engine generation mean nothing in this one, so keys and
    // axes are dropped together.
    if (s.generation != generation) {
        s = State{};
        s.generation = generation;
    }
    return s;
}

// The frame a change made now first shows in.
std::uint64_t EffectiveFrame() {
    Engine& e = Engine::Get();
    // With the frame count at 7, a change made inside the frame counts for 7, and one made between
    // frames for 8.
    return e.InFrame() ? e.FrameCount() : e.FrameCount() + 1;
}

std::uint64_t Frame() { return Engine::Get().FrameCount(); }

}  // namespace

bool GameControls::GetKey(GameKey key) {
    auto& keys = Current().keys;
    auto it = keys.find(key);
    if (it == keys.end() || it->second.downFrame == kNever) return false;
    std::uint64_t f = Frame();
    // Down from downFrame up to but not including upFrame. With 5 and 8 the key is down in 5, 6
    // and 7, and GetKeyUp is true in 8.
    return f >= it->second.downFrame && f < it->second.upFrame;
}

bool GameControls::GetKeyDown(GameKey key) {
    auto& keys = Current().keys;
    auto it = keys.find(key);
    return it != keys.end() && it->second.downFrame == Frame();
}

bool GameControls::GetKeyUp(GameKey key) {
    auto& keys = Current().keys;
    auto it = keys.find(key);
    return it != keys.end() && it->second.upFrame == Frame();
}

float GameControls::GetAxis(const std::string& name) {
    auto& axes = Current().axes;
    auto it = axes.find(name);
    return it == axes.end() ? 0.0f : it->second;
}


void GameControls::SetKey(GameKey key, bool down) {
    KeyState& k = Current().keys[key];
    std::uint64_t f = EffectiveFrame();
    // PressKey sets upFrame at once, so a key pressed that way does not count as held and
    // SetKey(key, false) leaves it alone.
    bool held = k.downFrame != kNever && k.upFrame == kNever;
    if (down && !held) {
        k.downFrame = f;
        k.upFrame = kNever;
    } else if (!down && held) {
        // A release in the frame of its press is put off by one: down in 8 and up in 9, so the
        // press is still seen for a frame.
        k.upFrame = f == k.downFrame ? f + 1 : f;
    }
}

// Overwrites whatever was stored, so a key being held comes up one frame later.
void GameControls::PressKey(GameKey key) {
    KeyState& k = Current().keys[key];
    std::uint64_t f = EffectiveFrame();
    k.downFrame = f;
    k.upFrame = f + 1;
}

void GameControls::SetAxis(const std::string& name, float value) { Current().axes[name] = value; }


}  // namespace platform
