#pragma once
// Scene 12: the swelling ball.
//
// Layout (names the code looks up):
//   Canvas/HUDPanel                the shared training layout with its config button; no score
//                                  text. The config popup carries the background-mode toggle
//                                  "BGModeToggle".
//     Crosshair                    the crosshair image (scale 0.2)
//     Target01, Target02           the two target looks (screen images, hidden)
//     SwitchButtons                "SwichBall_Neuroball_btn", "SwichBall_Sportball_btn",
//                                  "SwichBall_Target_btn"
//   Ball                           the object that swells; its looks "Neuroball",
//                                  "NeuroBall_Big", "Baseball", "Tennisball" (each a mesh with
//                                  its own material)
//   SceneManager (SwellingBallSceneManager)
class SwellingBallSceneAsset {
public:
    static constexpr int kBuildIndex = 12;
    static constexpr const char* kName = "SwellingBall";
    static void Build();
};
