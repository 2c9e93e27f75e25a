#pragma once
// The text table of the login, menu and protocol-choice labels, by entry number, in one of five
// languages, read from the CSV text resource "Localization": a header line naming the language
// columns, then one line per entry ("key,ko,zh,en,jp,ru"; no quoting, so no comma in a text).
#include <map>
#include <string>

#include "core/Singletion.h"

class LocalizationManager : public Singletion<LocalizationManager> {
public:
    // The CSV's language columns; English and Chinese are numbered the other way round from
    // BasicObject's language numbers.
    enum class Language { ko = 0, zh = 1, en = 2, jp = 3, ru = 4 };

    std::map<std::string, std::string> LocalizedText;

    // Set-up step: the language stored under "DefaultLoginSceneLang" (-1 when none).
    void Awake() override;

    // Replaces the table by the texts of that language. A missing resource or a language
    // without a column is logged and leaves the table empty.
    void LoadLocalizedText(Language language);
    // The text of entry `idx`; the entry number itself when the table has none.
    std::string GetLocalizedValue(int idx) const;

    // BasicObject's language number as a column: 1 and 2 swap, other values stay (-1 too).
    static Language FromLanguageNumber(int languageNumber);
    // "ko", "zh", "en", "jp", "ru"; a value outside the enumeration gives its number.
    static std::string LanguageName(Language language);
};
