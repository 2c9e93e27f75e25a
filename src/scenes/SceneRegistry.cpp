/*
 * Hands the engine a build index, a name and a factory function for each of the 33 scenes. The
 * index and name come from constants in the scene's own class, so a scene is renumbered or renamed
 * there and not here. No scene is built at this point, since the factories are passed as pointers
 * and not called. A scene whose header is included but which has no call below stays unknown to
 * the engine through this path, so a new scene needs both an include and a call.
 */
#include "scenes/SceneRegistry.h"

#include "platform/engine/Engine.h"
#include "scenes/BluetoothConnectSceneAsset.h"
#include "scenes/AceSceneAsset.h"
#include "scenes/ArcherySceneAsset.h"
#include "scenes/BreathSceneAsset.h"
#include "scenes/D2NxNSceneAsset.h"
#include "scenes/D2SceneAsset.h"
#include "scenes/CannonSceneAsset.h"
#include "scenes/DartSceneAsset.h"
#include "scenes/ExamineResultSceneAsset.h"
#include "scenes/ExamineSceneAsset.h"
#include "scenes/FireSceneAsset.h"
#include "scenes/FireworksSceneAsset.h"
#include "scenes/GhostSceneAsset.h"
#include "scenes/LoginSceneAsset.h"
#include "scenes/MakingSceneAsset.h"
#include "scenes/MazeSceneAsset.h"
#include "scenes/MemoBoxSceneAsset.h"
#include "scenes/MemoryMoleSceneAsset.h"
#include "scenes/MentalReportSceneAsset.h"
#include "scenes/MentalRotationSceneAsset.h"
#include "scenes/MenuSceneAsset.h"
#include "scenes/MovieSceneAsset.h"
#include "scenes/POVSceneAsset.h"
#include "scenes/PlanetSceneAsset.h"
#include "scenes/RocSceneAsset.h"
#include "scenes/SelectSceneAsset.h"
#include "scenes/SpoonSceneAsset.h"
#include "scenes/StroopSceneAsset.h"
#include "scenes/SwellingBallSceneAsset.h"
#include "scenes/TangramSceneAsset.h"
#include "scenes/TopographySceneAsset.h"
#include "scenes/TrainReportSceneAsset.h"
#include "scenes/WackaMoleSceneAsset.h"

// Each call stands alone and takes nothing from the ones before it, so the groups follow subject
// rather than any dependency. Nothing here compares the indices or names with each other; keeping
// them distinct is up to the constants in the asset headers. Because the address of each Build
// function is taken, leaving a scene's source out of the build shows up as a link error rather
// than as a scene missing at run time.
void RegisterAllScenes() {
    // One line per scene asset, in build-index order.
    platform::Engine::Get().RegisterScene(LoginSceneAsset::kBuildIndex, LoginSceneAsset::kName, &LoginSceneAsset::Build);
    platform::Engine::Get().RegisterScene(BluetoothConnectSceneAsset::kBuildIndex, BluetoothConnectSceneAsset::kName,
                                          &BluetoothConnectSceneAsset::Build);
    platform::Engine::Get().RegisterScene(MentalReportSceneAsset::kBuildIndex, MentalReportSceneAsset::kName,
                                          &MentalReportSceneAsset::Build);
    platform::Engine::Get().RegisterScene(TrainReportSceneAsset::kBuildIndex, TrainReportSceneAsset::kName,
                                          &TrainReportSceneAsset::Build);
    // As an example of what the engine receives, this call passes 4, "Roc" and the address of
    // RocSceneAsset::Build. The function takes no arguments and returns nothing, so a factory has
    // to find or create all that its scene needs by itself.
    platform::Engine::Get().RegisterScene(RocSceneAsset::kBuildIndex, RocSceneAsset::kName, &RocSceneAsset::Build);
    platform::Engine::Get().RegisterScene(MenuSceneAsset::kBuildIndex, MenuSceneAsset::kName, &MenuSceneAsset::Build);
    platform::Engine::Get().RegisterScene(MovieSceneAsset::kBuildIndex, MovieSceneAsset::kName,
                                          &MovieSceneAsset::Build);
    platform::Engine::Get().RegisterScene(ExamineSceneAsset::kBuildIndex, ExamineSceneAsset::kName,
                                          &ExamineSceneAsset::Build);
    platform::Engine::Get().RegisterScene(ExamineResultSceneAsset::kBuildIndex, ExamineResultSceneAsset::kName,
                                          &ExamineResultSceneAsset::Build);
    // The registered name need not follow the class name: this scene goes in as index 20 with the
    // name "ProtocolSelect". Code that refers to a scene by name should use kName instead of
    // spelling out the class.
    platform::Engine::Get().RegisterScene(SelectSceneAsset::kBuildIndex, SelectSceneAsset::kName, &SelectSceneAsset::Build);
    // The EEG-driven games: archery 15, jet dog-fight 21, fire 22, making 23.
    platform::Engine::Get().RegisterScene(ArcherySceneAsset::kBuildIndex, ArcherySceneAsset::kName,
                                          &ArcherySceneAsset::Build);
    // The index is passed explicitly, so the place of a call in this list does not set a scene's
    // number, and a call can be moved between groups without renumbering anything.
    platform::Engine::Get().RegisterScene(AceSceneAsset::kBuildIndex, AceSceneAsset::kName, &AceSceneAsset::Build);
    platform::Engine::Get().RegisterScene(FireSceneAsset::kBuildIndex, FireSceneAsset::kName, &FireSceneAsset::Build);
    platform::Engine::Get().RegisterScene(MakingSceneAsset::kBuildIndex, MakingSceneAsset::kName, &MakingSceneAsset::Build);
    // The mole games, 9 and 10.
    platform::Engine::Get().RegisterScene(WackaMoleSceneAsset::kBuildIndex, WackaMoleSceneAsset::kName,
                                          &WackaMoleSceneAsset::Build);
    platform::Engine::Get().RegisterScene(MemoryMoleSceneAsset::kBuildIndex, MemoryMoleSceneAsset::kName,
                                          &MemoryMoleSceneAsset::Build);
    // The tangram, 60.
    platform::Engine::Get().RegisterScene(TangramSceneAsset::kBuildIndex, TangramSceneAsset::kName,
                                          &TangramSceneAsset::Build);
    // The question tasks, 30 to 35.
    platform::Engine::Get().RegisterScene(StroopSceneAsset::kBuildIndex, StroopSceneAsset::kName, &StroopSceneAsset::Build);
    platform::Engine::Get().RegisterScene(POVSceneAsset::kBuildIndex, POVSceneAsset::kName, &POVSceneAsset::Build);
    // The single-mark and grid forms of d2 are two scenes with their own index, name and factory,
    // so a change to one registration leaves the other as it is.
    platform::Engine::Get().RegisterScene(D2SceneAsset::kBuildIndex, D2SceneAsset::kName, &D2SceneAsset::Build);
    platform::Engine::Get().RegisterScene(D2NxNSceneAsset::kBuildIndex, D2NxNSceneAsset::kName, &D2NxNSceneAsset::Build);
    platform::Engine::Get().RegisterScene(MentalRotationSceneAsset::kBuildIndex, MentalRotationSceneAsset::kName,
                                          &MentalRotationSceneAsset::Build);
    platform::Engine::Get().RegisterScene(MemoBoxSceneAsset::kBuildIndex, MemoBoxSceneAsset::kName,
                                          &MemoBoxSceneAsset::Build);
    // The cognitive games with physics: dart 6, cannon 7, maze 8.
    platform::Engine::Get().RegisterScene(DartSceneAsset::kBuildIndex, DartSceneAsset::kName, &DartSceneAsset::Build);
    platform::Engine::Get().RegisterScene(CannonSceneAsset::kBuildIndex, CannonSceneAsset::kName,
                                          &CannonSceneAsset::Build);
    platform::Engine::Get().RegisterScene(MazeSceneAsset::kBuildIndex, MazeSceneAsset::kName, &MazeSceneAsset::Build);
    // The EEG-driven games: breath 11, swelling ball 12, spoon 13, fireworks 14, planet 16,
    // ghost 24, topography 25.
    platform::Engine::Get().RegisterScene(BreathSceneAsset::kBuildIndex, BreathSceneAsset::kName,
                                          &BreathSceneAsset::Build);
    platform::Engine::Get().RegisterScene(SwellingBallSceneAsset::kBuildIndex, SwellingBallSceneAsset::kName,
                                          &SwellingBallSceneAsset::Build);
    // Index 13 and the name "Spoon". SpoonSceneAsset::Build also reads its own header for the
    // number of models and the clip timing, but only the index and name matter to the
    // registration.
    platform::Engine::Get().RegisterScene(SpoonSceneAsset::kBuildIndex, SpoonSceneAsset::kName,
                                          &SpoonSceneAsset::Build);
    platform::Engine::Get().RegisterScene(FireworksSceneAsset::kBuildIndex, FireworksSceneAsset::kName,
                                          &FireworksSceneAsset::Build);
    platform::Engine::Get().RegisterScene(PlanetSceneAsset::kBuildIndex, PlanetSceneAsset::kName,
                                          &PlanetSceneAsset::Build);
    platform::Engine::Get().RegisterScene(GhostSceneAsset::kBuildIndex, GhostSceneAsset::kName,
                                          &GhostSceneAsset::Build);
    platform::Engine::Get().RegisterScene(TopographySceneAsset::kBuildIndex, TopographySceneAsset::kName,
                                          &TopographySceneAsset::Build);
}
