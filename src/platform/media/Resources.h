#pragma once
// Resources by path from the read-only asset folder: "Localization" finds Localization.csv
// (any extension), "Sounds/sun_sound/1" finds Sounds/sun_sound/1.wav. A missing resource is
// logged and gives null.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/media/Assets.h"

namespace platform {

class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // The file of a resource path, or nothing.
    static std::optional<std::filesystem::path> Locate(const std::string& path);
    static TextAssetPtr LoadText(const std::string& path);
    static SpritePtr LoadSprite(const std::string& path);
    static TexturePtr LoadTexture(const std::string& path);
    static FontPtr LoadFont(const std::string& path);
    static AudioClipPtr LoadAudioClip(const std::string& path);

private:
    template <class T>
    static std::shared_ptr<T> LoadNamed(const std::string& path, const char* kind);
};

}  // namespace platform
