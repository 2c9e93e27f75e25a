/*
 * Checks how the chosen language turns into text on the screen. The first tests write small CSV
 * tables into a temporary resource folder and load one column at a time into the shared
 * localization table, which loads itself for the stored language, or the pre-login language, when
 * it is first asked for. The others switch on labels, logos and the version line, and read what
 * their components put into the Text objects. The language numbers and edition flags are static,
 * so each test sets them before the object under test starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/BasicObject.h"
#include "core/DataManager.h"
#include "core/LocalizationManager.h"
#include "core/LogoController.h"
#include "core/TpLocalizationController.h"
#include "core/VersionText.h"
#include "platform/device/AppInfo.h"
#include "platform/device/AtomicFile.h"
#include "platform/engine/Log.h"
#include "platform/media/Resources.h"
#include "platform/ui/Text.h"
#include "support/AppFixture.h"

using namespace platform;
namespace fs = std::filesystem;
using Language = LocalizationManager::Language;

namespace {

class LocalizationTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The resource root is shared by the whole process, so the old one is kept and put back in
        // TearDown.
        oldRoot = Resources::Root();
        resources = dataDir / "resources";
        fs::create_directories(resources / "Fonts");
        // The content is a dummy. The label tests only need a font that can be found under this
        // name.
        AtomicFile::Write(resources / "Fonts" / "MSMINCHO SDF.asset", "font");
        Resources::SetRoot(resources);
        // The localization table reads the stored login language, so a settings store must exist
        // before the table is first used.
        store = GameObject::Create("DataManager")->AddComponent<DataManager>();
    }
    void TearDown() override {
        Resources::SetRoot(oldRoot);
        AppFixture::TearDown();
    }
    void WriteTable(const std::string& csv) { AtomicFile::Write(resources / "Localization.csv", csv); }
    // The first call creates the table and loads a language at once, so a test has to write its
    // CSV and its stored settings before calling this.
    LocalizationManager* Table() { return LocalizationManager::Instance(); }

    fs::path oldRoot, resources;
    DataManager* store = nullptr;
};

TEST_F(LocalizationTest, LanguageNumbersMapToTheirColumns) {
    // Each column holds a letter of its own, so the result names the column used. The numbers do
    // not follow the column order: 1 is English, the third text column, and 2 is Chinese, the
    // second.
    WriteTable("key,ko,zh,en,jp,ru\n3,A,B,C,D,E\n");
    struct Case {
        int languageNumber;
        const char* expected;
    } cases[] = {{0, "A"}, {1, "C"}, {2, "B"}, {3, "D"}, {4, "E"}};
    for (auto& c : cases) {
        Table()->LoadLocalizedText(LocalizationManager::FromLanguageNumber(c.languageNumber));
        EXPECT_EQ(Table()->GetLocalizedValue(3), c.expected) << c.languageNumber;
    }
    // A number outside the table is passed through and not turned into some valid language, so
    // loading it can report the failure.
    EXPECT_EQ(LocalizationManager::FromLanguageNumber(-1), static_cast<Language>(-1));
}

TEST_F(LocalizationTest, ShortBlankAndRepeatedLinesAndCrLfEndings) {
    WriteTable("key , ko,zh ,en,jp,ru\r\n"
               "1, 하나 ,一,One ,一つ,Один\r\n"
               "7,X,Y\r\n"
               "\r\n"
               "   \r\n"
               "2,둘,二,Two,二つ,Два\r\n"
               "1,일,壹,First,いち,Первый\r\n"
               "9,,,,,");
    Table()->LoadLocalizedText(Language::en);
    // Key 7 is missing because its line does not reach the English column. The later line for key
    // 1 wins, giving "First" and not "One". An empty cell is still an entry, which differs from
    // having none.
    EXPECT_EQ(Table()->LocalizedText,
              (std::map<std::string, std::string>{{"1", "First"}, {"2", "Two"}, {"9", ""}}));
    Table()->LoadLocalizedText(Language::zh);  // index 2: the short line has it
    EXPECT_EQ(Table()->GetLocalizedValue(7), "Y");
    EXPECT_EQ(Table()->GetLocalizedValue(1), "壹");
    Table()->LoadLocalizedText(Language::ko);
    EXPECT_EQ(Table()->GetLocalizedValue(7), "X");
    EXPECT_EQ(Table()->GetLocalizedValue(2), "둘");
    // An unknown number is answered with its own digits, so a gap shows on the screen as a number
    // and not as an error.
    EXPECT_EQ(Table()->GetLocalizedValue(42), "42");
}

TEST_F(LocalizationTest, MissingResourceOrColumnLeavesAnEmptyTableThatAnswersWithNumbers) {
    WriteTable("key,ko,zh,en,jp,ru\n0,가,甲,Zero,零,Ноль\n");
    Table()->LoadLocalizedText(Language::en);
    ASSERT_EQ(Table()->GetLocalizedValue(0), "Zero");
    {
        LogCapture log;
        // The failed load must also drop the English texts loaded before it, or the screen would
        // go on showing the previous language.
        Table()->LoadLocalizedText(static_cast<Language>(-1));
        EXPECT_TRUE(log.Contains("언어 -1 를 찾을 수 없습니다."));
        EXPECT_TRUE(Table()->LocalizedText.empty());
        EXPECT_EQ(Table()->GetLocalizedValue(0), "0");
    }
    // Fills the table again, so that the empty result below comes from the missing file and not
    // from the step before.
    Table()->LoadLocalizedText(Language::en);
    fs::remove(resources / "Localization.csv");
    LogCapture log;
    Table()->LoadLocalizedText(Language::en);
    EXPECT_TRUE(log.Contains("CSV 파일을 찾을 수 없습니다."));
    EXPECT_TRUE(Table()->LocalizedText.empty());
    EXPECT_EQ(Table()->GetLocalizedValue(11), "11");
}

TEST_F(LocalizationTest, SetUpLoadsTheStoredLoginLanguage) {
    WriteTable("key,ko,zh,en,jp,ru\n0,가,甲,Zero,零,Ноль\n");
    store->SetVal(DataManager::KEY_DEFAULT_LOGIN_LANG, "2");  // Chinese
    EXPECT_EQ(Table()->GetLocalizedValue(0), "甲");
}

TEST_F(LocalizationTest, FirstStartWithoutAStoredLanguageFollowsThePreLoginLanguage) {
    WriteTable("key,ko,zh,en,jp,ru\n0,가,甲,Zero,零,Ноль\n");
    LogCapture log;
    // The stored language is missing and reads as -1, so the table falls back to this number, and
    // 1 selects the English column.
    BasicObject::iTmpLangNum = 1;  // English screens before login
    EXPECT_EQ(Table()->GetLocalizedValue(0), "Zero");  // not the entry number
    EXPECT_FALSE(log.Contains("찾을 수 없습니다"));
    EXPECT_EQ(store->GetIntVal(DataManager::KEY_DEFAULT_LOGIN_LANG, 9), -1);  // stored by the read
}

TEST_F(LocalizationTest, ShippedTableHasEveryEntryInEveryLanguage) {
    // The root has to change before the first use of the table, which would otherwise look in the
    // temporary folder, where there is no CSV.
    Resources::SetRoot(NT_ASSET_DIR);
    ASSERT_TRUE(Table());  // made before the first login: no stored language yet
    for (Language language : {Language::ko, Language::zh, Language::en, Language::jp, Language::ru}) {
        SCOPED_TRACE(LocalizationManager::LanguageName(language));
        LogCapture log;
        Table()->LoadLocalizedText(language);
        EXPECT_FALSE(log.Contains("찾을 수 없습니다"));
        EXPECT_EQ(Table()->LocalizedText.size(), 12u);
        // The twelve entries are numbered 0 to 11. A missing one would come back as its own
        // number, so a text equal to the number counts as a gap.
        for (int i = 0; i <= 11; ++i) {
            std::string text = Table()->GetLocalizedValue(i);
            EXPECT_NE(text, std::to_string(i));
            EXPECT_FALSE(text.empty());
        }
    }
    Table()->LoadLocalizedText(Language::en);
    EXPECT_EQ(Table()->GetLocalizedValue(9), "Yes");
    EXPECT_EQ(Table()->GetLocalizedValue(10), "No");
    Table()->LoadLocalizedText(Language::ko);
    EXPECT_EQ(Table()->GetLocalizedValue(9), "예");
}

// ---- labels ----

struct LabelCase {
    // A value of -1 means that no one has logged in, and then tmpLangNum decides the language of
    // the text.
    int langNum;
    int tmpLangNum;
    const char* kor;
    const char* jpn;
    const char* expected;
    bool japaneseFont;
};

class TpLocalizationTest : public LocalizationTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(TpLocalizationTest, ShowsTheTextOfTheLanguageWithEnglishInPlaceOfAnEmptyOne) {
    const LabelCase& c = GetParam();
    BasicObject::langNum = c.langNum;
    BasicObject::iTmpLangNum = c.tmpLangNum;
    GameObject* label = GameObject::Create("Label");
    // The label stays inactive while its parts are added, so the controller does not pick a text
    // before the three strings are set.
    label->SetActive(false);
    auto* text = label->AddComponent<Text>();
    auto* tp = label->AddComponent<TpLocalizationController>();
    tp->engStr = "English";
    tp->korStr = c.kor;
    tp->jpnStr = c.jpn;
    label->SetActive(true);  // set-up step
    EXPECT_EQ(text->text, c.expected);
    // A null font means that the controller left the label's font alone.
    EXPECT_EQ(text->font != nullptr, c.japaneseFont);
    if (text->font) {
        EXPECT_EQ(text->font->name, "MSMINCHO SDF");
    }
}

// The cases pin down two separate choices. An empty text is replaced by English, except in Korean.
// The Japanese font depends on the Japanese string and not on the text shown: with an empty string
// the label reads "English" in that font, but a string with a Latin letter, such as "テキストA", keeps
// the normal font. A tmpLangNum of 3 is enough for the font even when langNum is 1.
INSTANTIATE_TEST_SUITE_P(
    Languages, TpLocalizationTest,
    ::testing::Values(LabelCase{2, 0, "한국어", "", "English", false},          // Chinese, empty
                      LabelCase{4, 0, "한국어", "", "English", false},          // Russian, empty
                      LabelCase{0, 1, "", "", "", false},                       // Korean, empty stays empty
                      LabelCase{-1, 0, "한국어", "", "한국어", false},          // before login
                      LabelCase{-1, 1, "한국어", "", "English", false},
                      LabelCase{3, 0, "한국어", "", "English", true},           // Japanese, no Latin letter
                      LabelCase{3, 0, "한국어", "日本語", "日本語", true},
                      LabelCase{3, 0, "한국어", "Japanese", "Japanese", false},
                      LabelCase{1, 3, "한국어", "日本語", "English", true},     // English in the Japanese font
                      LabelCase{-1, 3, "한국어", "テキストA", "テキストA", false}));

TEST_F(LocalizationTest, LogoFollowsTheLanguageAndTheEditionTag) {
    // Once langNum is set it decides, so {0, 1} shows the Korean logo. With -1 the second number
    // is used, so {-1, 2} shows the English one. The tail is empty when neither edition flag is
    // set.
    struct Case {
        int langNum, tmpLangNum;
        bool qrv, xv;
        bool korean;
        const char* tail;
    } cases[] = {{-1, 0, true, false, true, "QRV"},
                 {1, 0, false, true, false, "XV"},
                 {0, 1, false, false, true, ""},
                 {-1, 2, true, false, false, "QRV"}};
    for (auto& c : cases) {
        BasicObject::langNum = c.langNum;
        BasicObject::iTmpLangNum = c.tmpLangNum;
        BasicObject::bQrvVersion = c.qrv;
        BasicObject::bXvVersion = c.xv;
        GameObject* root = GameObject::Create("Logos");
        GameObject* kor = GameObject::Create("KorLogo", root);
        GameObject* eng = GameObject::Create("EngLogo", root);
        // This tail sits one level deeper than the English one, so the controller has to find it
        // by name below the logo and not just among its direct children.
        auto* korTail = GameObject::Create("TAIL", GameObject::Create("Mark", kor))->AddComponent<Text>();
        auto* engTail = GameObject::Create("TAIL", eng)->AddComponent<Text>();
        auto* logo = root->AddComponent<LogoController>();
        logo->korLogo = kor;
        logo->engLogo = eng;
        // The controller does its work in the first frame, after both logo references are
        // assigned.
        engine().RunFrames(1);
        EXPECT_EQ(kor->activeSelf(), c.korean);
        EXPECT_EQ(eng->activeSelf(), !c.korean);
        EXPECT_EQ(logo->logo.get(), c.korean ? kor : eng);
        EXPECT_EQ((c.korean ? korTail : engTail)->text, c.tail);
        GameObject::Destroy(root);
        // Destruction takes effect when a frame runs, so this removes the objects before the next
        // case creates others with the same names.
        engine().RunFrames(1);
    }
}

TEST_F(LocalizationTest, VersionTextShowsProductAndVersion) {
    AppInfo::SetProductName("NeuroTrain CN");
    AppInfo::SetVersion("2.3.4");
    GameObject* go = GameObject::Create("Version");
    // The text is built when the object becomes active, so it stays inactive until the label
    // reference is assigned.
    go->SetActive(false);
    auto* label = go->AddComponent<Text>();
    go->AddComponent<VersionText>()->_Version_txt = label;
    go->SetActive(true);
    // The name and version are shared by the whole process. They can be reset before the check,
    // because the label already holds its finished text.
    AppInfo::Reset();
    EXPECT_EQ(label->text, "NeuroTrain CN     |       Ver.2.3.4");
}

}  // namespace

