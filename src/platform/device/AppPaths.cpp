/*
 * Resolves the data and asset folders: a folder that was set wins, otherwise a default is worked
 * out on each call from the environment or the source location. The set folders share one mutex,
 * and an empty path stands for "not set".
 */
#include "platform/device/AppPaths.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "platform/engine/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct Paths {
    std::mutex mutex;
    fs::path data;
    fs::path assets;
};

Paths& paths() {
    static Paths p;
    return p;
}

fs::path AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    fs::path p(value);
    // A relative value counts as unset, so the data folder cannot shift with the working folder.
    return p.is_absolute() ? p : fs::path();
}

fs::path MakeAbsolute(const fs::path& folder) {
    // An empty path stays empty, which is how the setters restore a default. Normalising works on
    // the text alone: "/a/b/../c" becomes "/a/c" without a look at the disk.
    if (folder.empty() || folder.is_absolute()) return folder.lexically_normal();
    std::error_code ec;
    fs::path abs = fs::absolute(folder, ec);
    return ec ? folder : abs.lexically_normal();
}

}  // namespace

fs::path AppPaths::DefaultDataFolder() {
    if (fs::path xdg = AbsoluteEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / "neurotrain";
    if (fs::path home = AbsoluteEnv("HOME"); !home.empty()) {
        return home / ".local" / "share" / "neurotrain";
    }
    return {};
}

fs::path AppPaths::DefaultAssetFolder() {
    if (const char* env = std::getenv("NEUROTRAIN_ASSET_DIR"); env != nullptr && *env != '\0') {
        return MakeAbsolute(env);
    }
    // This file sits at <repository>/src/platform/device/.
    fs::path source(__FILE__);
    if (source.is_absolute()) {
        // The first parent_path drops the file name; the next three climb from device through
        // platform and src to the repository.
        fs::path repoAssets = source.parent_path().parent_path().parent_path().parent_path() /
                              "assets";
        std::error_code ec;
        if (fs::is_directory(repoAssets, ec)) return repoAssets;
    }
    return MakeAbsolute("assets");
}

fs::path AppPaths::DataFolder() {
    {
        // The lock covers only the stored path and is released before the default is computed.
        std::lock_guard<std::mutex> lock(paths().mutex);
        if (!paths().data.empty()) return paths().data;
    }
    return DefaultDataFolder();
}

fs::path AppPaths::AssetFolder() {
    {
        std::lock_guard<std::mutex> lock(paths().mutex);
        if (!paths().assets.empty()) return paths().assets;
    }
    return DefaultAssetFolder();
}

void AppPaths::SetDataFolder(const fs::path& folder) {
    std::lock_guard<std::mutex> lock(paths().mutex);
    paths().data = MakeAbsolute(folder);
}

void AppPaths::SetAssetFolder(const fs::path& folder) {
    std::lock_guard<std::mutex> lock(paths().mutex);
    paths().assets = MakeAbsolute(folder);
}

bool AppPaths::EnsureDataFolder() {
    fs::path folder = DataFolder();
    if (folder.empty()) {
        Log::Error("No data folder: neither XDG_DATA_HOME nor HOME is set");
        return false;
    }
    std::error_code ec;
    // The return value is ignored because it is also false when the folder already exists; the
    // error code and the directory check decide instead.
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        Log::Error("Cannot create the data folder " + folder.string());
        return false;
    }
    return true;
}

}  // namespace platform
