// The engine's preference file from hostile bytes in the data folder, loaded as the app loads it
// at start. A damaged file gives empty preferences; every entry taken keeps its kind and value
// (a text as a text, a whole number as an int, a real as a finite float), and what the store
// saves reads back the same.
//
// Input: the file's bytes.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "platform/device/PreferenceStore.h"
#include "platform/json/JsonReader.h"

using platform::Json;
using platform::JsonReader;
using platform::PreferenceStore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto folder = fuzz::FreshApp();
    const auto file = folder / PreferenceStore::kFileName;
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    PreferenceStore store(file);
    const auto doc = JsonReader::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!doc || !doc->is_object()) return 0;

    // What the store holds is what the file says, kind by kind.
    for (const auto& [key, value] : doc->items()) {
        if (!store.HasKey(key)) continue;
        if (value.is_string()) {
            NT_FUZZ_CHECK(store.GetString(key, "\x01") == value.get<std::string>(), "a text entry changed");
        } else if (const auto i = JsonReader::Integer(value)) {
            NT_FUZZ_CHECK(store.GetInt(key, *i == 1 ? 2 : 1) == *i, "a whole-number entry changed");
        } else {
            const float f = store.GetFloat(key, NAN);
            NT_FUZZ_CHECK(value.is_number() && std::isfinite(f), "an entry of another kind, or no usable real, was kept");
        }
    }
    // Saved and read again, every entry stays.
    PreferenceStore saved(file);
    NT_FUZZ_CHECK(saved.Save(), "the preferences could not be saved");
    PreferenceStore reread(file);
    for (const auto& [key, value] : doc->items()) {
        NT_FUZZ_CHECK(reread.HasKey(key) == store.HasKey(key), "an entry came or went through saving");
        if (!store.HasKey(key)) continue;
        NT_FUZZ_CHECK(reread.GetString(key, "\x01") == store.GetString(key, "\x01") &&
                          reread.GetInt(key, 7) == store.GetInt(key, 7) &&
                          (reread.GetFloat(key, 0.5f) == store.GetFloat(key, 0.5f)),
                      "an entry changed through saving");
    }
    return 0;
}

void fuzz::WriteSeeds(SeedWriter& seeds) {
    const auto folder = fuzz::EmptyFolder("seed-preferences");
    PreferenceStore store(folder / PreferenceStore::kFileName);
    store.SetInt("FirstRun", 1);
    store.SetInt("FirstPermission", 0);
    store.SetFloat("Volume", 0.75f);
    store.SetString("LastBand", "Tervalon R41-0001");
    store.Save();
    std::ifstream in(folder / PreferenceStore::kFileName, std::ios::binary);
    seeds.Add("written-by-the-store", std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    seeds.Add("kinds", R"({"i":-2147483648,"u":4294967296,"r":2.5,"t":"x","b":true,"n":null,"a":[1],"o":{"k":1},"big":1e300})");
}
