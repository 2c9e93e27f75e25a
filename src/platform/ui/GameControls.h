#pragma once
// The desktop controls of the 3D games: held keys (Shift to run), key presses (Space, Escape)
// and named axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y"), as a frame sees them. The
// shell (or a test) feeds them: a key held with SetKey stays down until released; PressKey
// makes a key go down for one frame. A change made between frames shows in the next frame; one
// made during a frame (a posted task, a button) shows in that frame. Axes hold what was last
// set, 0 when never set. A new engine (a new run) starts with nothing held. Main thread only.
#include <string>

namespace platform {

enum class GameKey { None, Space, Escape, Return, Tab, LeftShift, RightShift, UpArrow, DownArrow, LeftArrow, RightArrow };

class GameControls {
public:
    static bool GetKey(GameKey key);
    // True during the frame in which the key went down.
    static bool GetKeyDown(GameKey key);
    // True during the frame in which the key was let go.
    static bool GetKeyUp(GameKey key);
    static float GetAxis(const std::string& name);

    static void SetKey(GameKey key, bool down);
    static void PressKey(GameKey key);
    static void SetAxis(const std::string& name, float value);
};

}  // namespace platform
