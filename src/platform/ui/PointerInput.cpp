/*
 * Turns pointer reports into the state that scripts poll. A press or release report stores the
 * held flag and a frame number in one shared state, and the down and up queries compare that
 * number with the frame in progress, so nothing needs clearing when a frame ends. The state
 * belongs to one engine generation and starts afresh when the generation changes.
 */
#include "platform/ui/PointerInput.h"

#include <array>
#include <cstdint>

#include "platform/engine/Engine.h"

namespace platform {

namespace {

struct PointerState {
    std::uint64_t generation = 0;
    Vector2 position{0, 0};
    std::array<bool, PointerInput::kButtons> held{};
    // Frame numbers at which a press or a release is seen; 0 for none.
    std::array<std::uint64_t, PointerInput::kButtons> downFrame{};
    std::array<std::uint64_t, PointerInput::kButtons> upFrame{};
};

PointerState& State() {
    static PointerState s;
    const std::uint64_t gen = Engine::Get().Generation();
    if (s.generation != gen) {
        // Wiped on the first access under a new generation, so a press left from the earlier
        // engine cannot be read. The number is stored after the wipe, or the next call would wipe
        // again.
        s = PointerState{};
        s.generation = gen;
    }
    return s;
}

bool ValidButton(int button) { return button >= 0 && button < PointerInput::kButtons; }

// The frame that sees a change reported now.
std::uint64_t SeenInFrame() {
    Engine& e = Engine::Get();
    // With FrameCount() at 7, a report during the frame is stamped 7, one between frames 8.
    return e.InFrame() ? e.FrameCount() : e.FrameCount() + 1;
}

bool InThisFrame(std::uint64_t frame) {
    Engine& e = Engine::Get();
    // Between frames this is false even if the stamp equals the last frame's number.
    return frame != 0 && e.InFrame() && frame == e.FrameCount();
}

}  // namespace

bool PointerInput::GetMouseButtonDown(int button) {
    return ValidButton(button) && InThisFrame(State().downFrame[static_cast<std::size_t>(button)]);
}

bool PointerInput::GetMouseButton(int button) {
    return ValidButton(button) && State().held[static_cast<std::size_t>(button)];
}

bool PointerInput::GetMouseButtonUp(int button) {
    return ValidButton(button) && InThisFrame(State().upFrame[static_cast<std::size_t>(button)]);
}

Vector3 PointerInput::mousePosition() { return Vector3(State().position, 0); }

void PointerInput::ReportPointerDown(const Vector2& screenPoint, int button) {
    auto& s = State();
    s.position = screenPoint;
    // An unknown button still moves the pointer but must not index the arrays.
    if (!ValidButton(button)) return;
    s.held[static_cast<std::size_t>(button)] = true;
    s.downFrame[static_cast<std::size_t>(button)] = SeenInFrame();
}

void PointerInput::ReportPointerMove(const Vector2& screenPoint) { State().position = screenPoint; }

void PointerInput::ReportPointerUp(const Vector2& screenPoint, int button) {
    auto& s = State();
    s.position = screenPoint;
    if (!ValidButton(button)) return;
    s.held[static_cast<std::size_t>(button)] = false;
    s.upFrame[static_cast<std::size_t>(button)] = SeenInFrame();
}

void PointerInput::Reset() {
    auto& s = State();
    const auto gen = s.generation;
    s = PointerState{};
    // Kept, so that the cleared state still counts as the current engine's.
    s.generation = gen;
}

}  // namespace platform
