#pragma once
// Scene 8: the maze. The shared training layout with the best score and the map-time text
// "MapTimeText" in the HUD; the on-screen controls "Touchpad" (hidden until the search: the
// d-pad "DPad", the joystick "Joystick0" and the hold-to-show "MapButton"); the floor under the
// 9 x 9 grid; the top-view camera "MapCamera" (shown at the start) and the runner
// "FirstPerson" at cell (0, 0) (character controller, movement, view control turning by the
// joystick) with its eye camera "FirstPersonCam" (hidden); the builder "MazeCreator" with the
// cell template, the first view and the 16 wall-mask views (entry m holds exactly the walls in
// m, as box colliders authored for the -90 degree turn about X that each view gets); the item
// template (trigger sphere, flat quad). Manager object "MazeSceneManager".
class MazeSceneAsset {
public:
    static constexpr int kBuildIndex = 8;
    static constexpr const char* kName = "Maze";
    static constexpr float kWallThickness = 0.5f;
    static constexpr float kWallHeight = 5.0f;  // from 2.5 below the cell base to 2.5 above
    static constexpr float kItemRadius = 1.0f;

    static void Build();
};
