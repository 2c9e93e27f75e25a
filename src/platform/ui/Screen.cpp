/*
 * Keeps one screen size and orientation per engine generation. Reads and changes go through the
 * same accessor, which puts the defaults back when the generation has changed.
 */
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/engine/Engine.h"

namespace platform {

namespace {

struct State {
    std::uint64_t generation = 0;
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};

bool IsPortrait(ScreenOrientation o) {
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}
bool IsLandscape(ScreenOrientation o) {
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

// The screen of the current engine: a new engine gets the default screen.
State& Current() {
    static State s;
    const std::uint64_t generation = Engine::Get().Generation();
    if (s.generation != generation) {
        s = State{};
        s.generation = generation;
    }
    return s;
}

}  // namespace

int Screen::width() { return Current().width; }
int Screen::height() { return Current().height; }
ScreenOrientation Screen::orientation() { return Current().orientation; }

void Screen::SetOrientation(ScreenOrientation o) {
    State& s = Current();
    // From LandscapeLeft to Portrait, 1920 x 1080 becomes 1080 x 1920; from LandscapeLeft to
    // LandscapeRight the size stays. AutoRotation is neither portrait nor landscape, so a change
    // to or from it swaps nothing.
    if ((IsPortrait(s.orientation) && IsLandscape(o)) || (IsLandscape(s.orientation) && IsPortrait(o)))
        std::swap(s.width, s.height);
    s.orientation = o;
}

// Leaves the orientation alone, whatever the shape of the new size.
void Screen::SetResolution(int width, int height) {
    State& s = Current();
    s.width = std::max(1, width);
    s.height = std::max(1, height);
}

}  // namespace platform
