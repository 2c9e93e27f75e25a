#pragma once
// Asset handles the scenes and resources carry: sprites, textures, fonts, audio clips, text.
// On this headless platform an asset is its name and the path it came from.
#include <memory>
#include <string>

namespace platform {

struct Asset {
    std::string name;
    std::string path;
    virtual ~Asset() = default;
};

struct Sprite : Asset {};
struct Texture : Asset {
    int width = 0, height = 0;
};
struct Font : Asset {};
struct Material : Asset {};
struct AudioClip : Asset {
    double length = 1.0;  // seconds
};
struct TextAsset : Asset {
    std::string text;
};

using SpritePtr = std::shared_ptr<Sprite>;
using TexturePtr = std::shared_ptr<Texture>;
using FontPtr = std::shared_ptr<Font>;
using AudioClipPtr = std::shared_ptr<AudioClip>;
using TextAssetPtr = std::shared_ptr<TextAsset>;

template <class T>
std::shared_ptr<T> MakeAsset(std::string name) {
    auto a = std::make_shared<T>();
    a->name = std::move(name);
    return a;
}

}  // namespace platform
