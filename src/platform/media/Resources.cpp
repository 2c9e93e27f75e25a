/*
 * Turns an extensionless resource path into a file under one process-wide root and wraps it in a
 * new asset. The loaders all go through Locate first and give null with a warning when it finds
 * nothing. Only text has its contents read; the other kinds carry just a name and the requested
 * path.
 */
#include "platform/media/Resources.h"

#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {
fs::path& root() {
    static fs::path r = "assets";
    return r;
}

bool SafeRelative(const std::string& path) {
    fs::path p(path);
    if (p.is_absolute()) return false;
    // Compared part by part, so a name that merely contains two dots, such as "a..b", still
    // passes.
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

void Resources::SetRoot(fs::path r) { root() = std::move(r); }
const fs::path& Resources::Root() { return root(); }

std::optional<fs::path> Resources::Locate(const std::string& path) {
    if (path.empty() || !SafeRelative(path)) return std::nullopt;
    fs::path full = root() / path;
    std::error_code ec;
    // An exact file name wins before the folder is searched by stem.
    if (fs::is_regular_file(full, ec)) return full;
    fs::path dir = full.parent_path();
    std::string stem = full.filename().string();
    if (!fs::is_directory(dir, ec)) return std::nullopt;
    std::optional<fs::path> best;
    for (auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        if (entry.path().stem().string() == stem) {
            // Directory order is unspecified, so the smallest path is taken: with a.csv and a.txt
            // present, "a" gives a.csv on each run.
            if (!best || entry.path() < *best) best = entry.path();
        }
    }
    return best;
}

TextAssetPtr Resources::LoadText(const std::string& path) {
    auto file = Locate(path);
    if (!file) {
        Log::Warning("Resource not found: text '" + path + "'");
        return nullptr;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Warning("Resource unreadable: text '" + path + "'");
        return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    auto t = MakeAsset<TextAsset>(file->stem().string());
    t->path = path;
    t->text = ss.str();
    return t;
}

template <class T>
std::shared_ptr<T> Resources::LoadNamed(const std::string& path, const char* kind) {
    auto file = Locate(path);
    if (!file) {
        Log::Warning(std::string("Resource not found: ") + kind + " '" + path + "'");
        return nullptr;
    }
    // For "Sounds/1" found as 1.wav the name becomes "1", while the path stays "Sounds/1".
    auto a = MakeAsset<T>(file->stem().string());
    a->path = path;
    return a;
}

SpritePtr Resources::LoadSprite(const std::string& path) { return LoadNamed<Sprite>(path, "sprite"); }
TexturePtr Resources::LoadTexture(const std::string& path) { return LoadNamed<Texture>(path, "texture"); }
FontPtr Resources::LoadFont(const std::string& path) { return LoadNamed<Font>(path, "font"); }
AudioClipPtr Resources::LoadAudioClip(const std::string& path) {
    return LoadNamed<AudioClip>(path, "audio clip");
}

}  // namespace platform
