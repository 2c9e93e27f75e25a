#pragma once
// The device screen: its size in pixels and its orientation. A fresh engine (a new run) starts
// with the default landscape screen; turning between portrait and landscape swaps width and
// height, as a phone does.
namespace platform {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    static int width();
    static int height();
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation o);
    // Sizes below one pixel are taken as one.
    static void SetResolution(int width, int height);
};

}  // namespace platform
