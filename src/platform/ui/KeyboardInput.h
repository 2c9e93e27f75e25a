#pragma once
// The keyboard as scripts poll it in their Update: a key is "down" for exactly one frame: the
// frame in progress when the press is reported during a frame, else the next frame. The shell
// and the tests report presses here. Main thread only.
#include <cstdint>
#include <map>

namespace platform {

enum class Key { Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9 };

class KeyboardInput {
public:
    // True during the frame in which the key went down.
    static bool GetKeyDown(Key key);
    // The number key of a digit 0 to 9 (Alpha0 for any other number).
    static Key Digit(int digit);

    // ---- reports of the device ----
    static void ReportKeyDown(Key key);
    // No key down (a fresh engine also forgets earlier presses).
    static void Reset();

private:
    struct Down {
        std::uint64_t generation = 0;
        std::uint64_t frame = 0;
    };
    static inline std::map<Key, Down> down_;
};

}  // namespace platform
