#pragma once
// Key presses of the login form's keyboard (Tab and Return), as a frame sees them: a press made
// between frames is down during the next frame; a press made during a frame (a posted
// main-thread task, a button) is down during that frame. The shell or a test feeds presses;
// the form's controller asks whether a key went down in the current frame. Main thread only.
#include <cstdint>
#include <map>

enum class KeyCode { Tab, Return };

class KeyInput {
public:
    static void Press(KeyCode key);
    // True during the frame in which the key went down.
    static bool GetKeyDown(KeyCode key);
    // No key down (a new run).
    static void Reset();

private:
    struct Down {
        std::uint64_t generation = 0;
        std::uint64_t frame = 0;
    };
    static inline std::map<KeyCode, Down> down_;
};
