/*
 * Fills a key-to-text table from one column of a CSV resource and looks labels up in it. Awake
 * picks a language number, from the settings store or else from iTmpLangNum; FromLanguageNumber
 * makes it a Language, and LoadLocalizedText searches the header for the name LanguageName gives
 * it. Until a load has succeeded, lookups give back the entry number.
 */
#include "core/LocalizationManager.h"

#include <string_view>
#include <vector>

#include "core/DataManager.h"
#include "platform/engine/Log.h"
#include "platform/media/Resources.h"

using platform::Log;

namespace {

// Gives a view into `s`, empty when there are only blanks. It also removes the '\r' that splitting
// CR LF text at '\n' leaves on each line.
std::string_view Trim(std::string_view s) {
    constexpr std::string_view kBlank = " \t\r\n\v\f";
    std::size_t first = s.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    std::size_t last = s.find_last_not_of(kBlank);
    return s.substr(first, last - first + 1);
}

// Gives at least one part, even for empty text, so the caller may use front() unchecked. Empty
// parts are kept to hold the columns in place: "a,,b" gives three.
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = s.find(separator, start);
        parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

void LocalizationManager::Awake() {
    int languageNumber = -1;
    if (DataManager* store = DataManager::instance.get())
        languageNumber = store->GetIntVal(DataManager::KEY_DEFAULT_LOGIN_LANG, -1);
    else
        Log::Warning("LocalizationManager: no settings store; no stored language");
    // No language stored yet (a first start): the labels follow the screens' pre-login
    // language, as every other text of the login screen does, instead of showing entry numbers.
    if (languageNumber < 0 && iTmpLangNum >= 0) languageNumber = iTmpLangNum;
    LoadLocalizedText(FromLanguageNumber(languageNumber));
}

LocalizationManager::Language LocalizationManager::FromLanguageNumber(int languageNumber) {
    if (languageNumber == 1) return Language::en;
    if (languageNumber == 2) return Language::zh;
    // An unchecked cast: -1 becomes a value without an enumerator, which LanguageName turns into
    // "-1". That is none of the language column names, so the load ends with an empty table.
    return static_cast<Language>(languageNumber);
}

std::string LocalizationManager::LanguageName(Language language) {
    switch (language) {
        case Language::ko: return "ko";
        case Language::zh: return "zh";
        case Language::en: return "en";
        case Language::jp: return "jp";
        case Language::ru: return "ru";
    }
    return std::to_string(static_cast<int>(language));
}

void LocalizationManager::LoadLocalizedText(Language language) {
    // Cleared before the checks, so a failed load cannot leave the former language's texts behind.
    LocalizedText.clear();
    platform::TextAssetPtr resource = platform::Resources::LoadText("Localization");
    if (!resource) {
        Log::Error("CSV 파일을 찾을 수 없습니다.");
        return;
    }
    // The lines, header and cells below are views into this text, so `resource` must stay in scope
    // until the cells are copied into the table.
    std::string_view text = resource->text;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // byte-order mark
    std::vector<std::string_view> lines = Split(text, '\n');
    const std::string name = LanguageName(language);
    std::vector<std::string_view> header = Split(lines.front(), ',');
    // Column 0 holds the keys, so 0 can stand for "not found" and the search starts at 1. With the
    // header "key,ko,zh,en,jp,ru", "en" gives 3.
    std::size_t column = 0;
    for (std::size_t i = 1; i < header.size() && column == 0; ++i)
        if (Trim(header[i]) == name) column = i;
    if (column == 0) {
        Log::Error("언어 " + name + " 를 찾을 수 없습니다.");
        return;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (Trim(lines[i]).empty()) continue;
        std::vector<std::string_view> cells = Split(lines[i], ',');
        // A line too short to reach the column adds no entry.
        if (cells.size() <= column) continue;
        // If a key occurs twice, the later line wins.
        LocalizedText.insert_or_assign(std::string(Trim(cells[0])), std::string(Trim(cells[column])));
    }
}

std::string LocalizationManager::GetLocalizedValue(int idx) const {
    // Keys are compared as text, so entry 7 is found under "7" but not under "07".
    const std::string key = std::to_string(idx);
    auto it = LocalizedText.find(key);
    return it == LocalizedText.end() ? key : it->second;
}
