#pragma once
// The root base component of the app's scene components: the fixed scene, item and language
// numbers as instance constants, the process-wide state as statics, and a few small helpers.
#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/json/Json.h"

class BasicSceneManager;
class TrainSceneManager;
class LocalizationManager;

namespace basic_object_detail {
template <class T, std::size_t N>
constexpr std::array<T, N> Filled(T v) {
    std::array<T, N> a{};
    a.fill(v);
    return a;
}
}  // namespace basic_object_detail

class BasicObject : public platform::Component {
public:
    BasicObject() = default;

    // ---- instance constants ----
    const int SCENE_NUM_LOGIN = 0;
    const int SCENE_NUM_BLUETOOTH = 1;
    const int SCENE_NUM_MENTALSTATE = 2;
    const int SCENE_NUM_TRAINREPORT = 3;
    const int SCENE_NUM_ROC = 4;
    const int SCENE_NUM_MENU = 5;
    const int SCENE_NUM_DART = 6;
    const int SCENE_NUM_CANNON = 7;
    const int SCENE_NUM_MAZE = 8;
    const int SCENE_NUM_WACKAMOLE = 9;
    const int SCENE_NUM_MEMORYMOLE = 10;
    const int SCENE_NUM_BREATH = 11;
    const int SCENE_NUM_SWELLINGBALL = 12;
    const int SCENE_NUM_SPOON = 13;
    const int SCENE_NUM_FIREWORKS = 14;
    const int SCENE_NUM_ARCHERY = 15;
    const int SCENE_NUM_PLANET = 16;
    const int SCENE_NUM_MOVIE = 17;
    const int SCENE_NUM_Examine = 18;
    const int SCENE_NUM_ExaminResult = 19;
    const int SCENE_NUM_SELECT = 20;
    const int ITEM_LEVEL5 = 1;
    const int ITEM_PER100 = 2;
    const int ITEM_1HOUR = 3;
    const int ITEM_2HOUR = 4;
    const int iKor = 0;
    const int iEng = 1;
    const int iChn = 2;
    const int iJpn = 3;
    const int iRus = 4;

    // ---- process-wide state (an empty text is a text not yet set) ----
    static inline platform::Ref<BasicSceneManager> currentSceneManager;
    static inline platform::Ref<TrainSceneManager> currentTrainSceneManager;
    static inline std::string userId;
    static inline int trainingProtocol = 0;
    static inline int trainingLevel = 0;
    static inline int langNum = -1;
    static inline int iTmpLangNum = 0;
    static inline bool bXvVersion = false;
    static inline bool bEegFileUpload = false;
    static inline bool bUseMentalState = false;
    static inline bool bGravindVersion = false;
    static inline bool bQrvVersion = false;
    static inline bool bServerSetTraining = false;
    static inline std::array<int, 15> trainingOrder = basic_object_detail::Filled<int, 15>(-1);
    static inline std::array<int, 15> trainingTime = basic_object_detail::Filled<int, 15>(-1);
    static inline std::array<float, 10> trainingTestCount = basic_object_detail::Filled<float, 10>(-1.0f);
    static inline std::array<float, 10> trainingCount = basic_object_detail::Filled<float, 10>(-1.0f);
    static inline std::array<float, 10> trainingBlockCount = basic_object_detail::Filled<float, 10>(-1.0f);
    static inline std::array<float, 10> trainingGameLevel = basic_object_detail::Filled<float, 10>(-1.0f);
    static inline int iServerSetTrainCount = 0;
    static inline int curServerSetTrainingOrder = 0;
    static inline bool bTraining = false;
    static inline bool bTesting = false;
    static inline bool bDeviceSelectable = false;
    static inline std::array<int, 5> bestScores{};
    static inline std::array<int, 2> d2 = basic_object_detail::Filled<int, 2>(-1);
    static inline std::array<int, 2> d2NxN = basic_object_detail::Filled<int, 2>(-1);
    static inline std::array<int, 2> mentalRotation = basic_object_detail::Filled<int, 2>(-1);
    static inline std::array<int, 2> pov = basic_object_detail::Filled<int, 2>(-1);
    static inline std::array<int, 2> stroop = basic_object_detail::Filled<int, 2>(-1);
    static inline std::array<int, 3> memoBox = basic_object_detail::Filled<int, 3>(-1);
    static inline platform::Ref<LocalizationManager> localizationManager;

    // The edition this build is configured for; InitSetting turns on its flag.
    enum class Edition { Qrv, Xv, Gravind };
    static inline Edition buildEdition = Edition::Qrv;

    // Restores every static to its first value (a new run; used by the tests).
    static void ResetStatics();

    // ---- helpers ----
    // First object named `name` among `from` and its descendants, inactive ones included,
    // in depth-first pre-order; null when there is none.
    static platform::GameObject* getChildObject(platform::GameObject* from, const std::string& name);
    // A copy of the template under `parent`, keeping its world placement.
    platform::GameObject* AddChildFromTemplate(platform::GameObject* parent, const platform::GameObject* tmpl);
    // True when `value` is a JSON object with a member named `key`.
    static bool JsonDataContainsKey(const platform::Json* value, const std::string& key);
    static bool JsonDataContainsKey(const platform::Json& value, const std::string& key) {
        return JsonDataContainsKey(&value, key);
    }
    int GetCurrentSceneIndex() const;
    void CloseApp();
    // The app's diagnostic sink: it discards its text.
    static void WriteLog(const std::string&) {}

protected:
    // Start-up step of the login scene: edition and feature flags, then the training record.
    void InitSetting();
};
