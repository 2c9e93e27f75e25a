// The text table from a hostile "Localization" resource, loaded in each of the five languages as
// the app loads it. Every entry is a trimmed key and text of one cell each (no line break, no
// comma), a language without a column leaves the table empty, and an entry number the table
// lacks reads as the number itself.
//
// Input: the resource's bytes.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "core/LocalizationManager.h"
#include "platform/device/AppPaths.h"
#include "platform/media/Resources.h"

namespace {

bool Clean(const std::string& cell) {
    if (cell.find_first_of("\n,") != std::string::npos) return false;
    constexpr const char* kBlank = " \t\r\n\v\f";
    return cell.empty() || (std::string(kBlank).find(cell.front()) == std::string::npos &&
                            std::string(kBlank).find(cell.back()) == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshApp();
    const auto assets = fuzz::EmptyFolder("assets");
    {
        std::ofstream out(assets / "Localization.csv", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::Resources::SetRoot(assets);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;

    LocalizationManager table;
    for (int language = 0; language < 5; ++language) {
        const auto which = static_cast<LocalizationManager::Language>(language);
        table.LoadLocalizedText(which);
        NT_FUZZ_CHECK(table.LocalizedText.size() < lines, "more entries than lines after the header");
        for (const auto& [key, value] : table.LocalizedText)
            NT_FUZZ_CHECK(Clean(key) && Clean(value), "an entry that is not one trimmed cell");
        const std::string header = text.substr(0, text.find('\n'));
        if (header.find(LocalizationManager::LanguageName(which)) == std::string::npos)
            NT_FUZZ_CHECK(table.LocalizedText.empty(), "a language without a column has texts");
        NT_FUZZ_CHECK(table.LocalizedText.count("987654") || table.GetLocalizedValue(987654) == "987654",
                      "a missing entry does not read as its number");
    }
    return 0;
}

void fuzz::WriteSeeds(SeedWriter& seeds) {
    // The app's own table, and a few of its lines in the shapes the loader must take.
    std::ifstream in(platform::AppPaths::AssetFolder() / "Localization.csv", std::ios::binary);
    std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (table.empty()) table = "key,ko,zh,en,jp,ru\n0,a,b,c,d,e\n";
    seeds.Add("packaged", table);
    std::size_t cut = 0;
    for (int line = 0; line < 4 && cut != std::string::npos; ++line) cut = table.find('\n', cut + 1);
    const std::string head = table.substr(0, cut);
    seeds.Add("bom-crlf", "\xEF\xBB\xBF" + std::string("key,ko,zh,en,jp,ru\r\n1,A,B,C,D,E\r\n\r\n2, x ,y\r\n"));
    seeds.Add("reordered-columns", "key,en,ru\n7,Seven,Семь\n7,Again\n");
    seeds.Add("first-lines", head);
}
