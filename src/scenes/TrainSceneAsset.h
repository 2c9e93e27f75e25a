#pragma once
// The layout every training scene shares: a canvas with the HUD (power, start, pause and config
// buttons, the time text in its panel, score texts, the minutes dropdown, protocol and version
// labels) and the popup panel with the pause, loading, server-set complete, multi-login,
// config, disconnect, uploading, upload-fail and upload-result popups. A game scene builds this
// first, adds its own objects, and then its manager:
//
//   auto parts = TrainSceneAsset::Build({.bestScoreText = true});
//   ... the game's objects ...
//   auto* m = TrainSceneAsset::AddManager<DartSceneManager>(parts);
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/media/Assets.h"
#include "scenes/SceneKit.h"
#include "session/TrainSceneManager.h"

class TrainSceneAsset {
public:
    struct Options {
        bool startButton = true;
        bool pauseButton = true;
        bool powerButton = true;
        bool configButton = false;
        bool timeText = true;
        bool curScoreText = true;
        // Only the scored games (build indices 6 to 10) carry a best-score text.
        bool bestScoreText = false;
        bool minutesDropdown = true;
        bool protocolText = true;
        bool versionText = false;
        // A plain backdrop behind the HUD; off in the scenes whose 3D world shows behind it.
        bool hudBackdrop = true;
    };
    struct Parts {
        platform::GameObject* canvas = nullptr;
        platform::GameObject* hud = nullptr;
        platform::GameObject* popupPanel = nullptr;
    };

    // The shared layout.
    static Parts Build(const Options& options);
    static Parts Build() { return Build(Options{}); }
    // Lets touches reach the scene's play area: the canvas takes a canvas component that
    // follows the screen's size in the 1920 x 1080 layout.
    static void TakeTouches(const Parts& parts);

    // The scene manager (made last, after the scene's objects), its ding, and the bindings of
    // the HUD and popup buttons to its public operations (the config buttons, and each message
    // popup's "ServerSetCompleteButton" to ServerSetComplete). The popup panel becomes the HUD's
    // last child, so that an open popup lies above the controls the scene added.
    template <class M>
    static M* AddManager(const Parts& parts) {
        if (parts.popupPanel) parts.popupPanel->transform().SetAsLastSibling();
        M* m = SceneKit::MakeManager<M>();
        Bind(parts, m);
        return m;
    }

private:
    static void Bind(const Parts& parts, TrainSceneManager* manager);
};
