#pragma once
// Scene 16: the planet order game.
//
// Layout (names the code looks up):
//   Canvas/HUDPanel                 the shared training layout (start, pause, clock, minutes
//                                   dropdown, protocol label, popups); no score text
//     ChosenPlanetsPanel            the answer row: "ChosenBox0" .. "ChosenBox8", each with its
//                                   ChosenPlanetBoxController and the children "QuestionMark",
//                                   "BG_Gray", "BG_Red", "BG_Blue" and "Planet" (image)
//     Buttons                       the panel that slides in at the start (from y -400)
//       PlanetButtonsPanel          "PlanetButton0" .. "PlanetButton8": a button with its
//                                   planet's picture and PlanetButtonController, in two rows;
//                                   each click is bound to ButtonClicked
//   Planets                         the show planets "Planet0" .. "Planet8" (hidden), each
//                                   with its PlanetController
//   PlanetSceneManager              the scene manager
// Pictures: "NewPlanetsThumbnail/p00" .. "p08".
class PlanetSceneAsset {
public:
    static constexpr int kBuildIndex = 16;
    static constexpr const char* kName = "PlanetOrder";
    // Where the button panel waits before it slides in.
    static constexpr float kButtonsStartY = -400;
    static void Build();
};
