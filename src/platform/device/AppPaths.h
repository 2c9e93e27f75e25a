#pragma once
// The app's persistent data folder and its read-only asset folder. Both are settable (tests
// point them at temporary folders); unset, they take the desktop defaults below.
#include <filesystem>

namespace platform {

class AppPaths {
public:
    // Persistent data folder (absolute). Default: $XDG_DATA_HOME/neurotrain when XDG_DATA_HOME
    // is absolute, else $HOME/.local/share/neurotrain. Empty when neither can be found.
    static std::filesystem::path DataFolder();
    // Read-only asset folder. Default: $NEUROTRAIN_ASSET_DIR when set, else the repository's
    // assets folder, else "assets" in the working folder.
    static std::filesystem::path AssetFolder();

    // A relative folder is made absolute against the working folder; an empty one restores the
    // default.
    static void SetDataFolder(const std::filesystem::path& folder);
    static void SetAssetFolder(const std::filesystem::path& folder);

    // Creates the data folder (and parents) when missing. False, logged, when it cannot.
    static bool EnsureDataFolder();

    static std::filesystem::path DefaultDataFolder();
    static std::filesystem::path DefaultAssetFolder();
};

}  // namespace platform
