/*
 * Holds one shared record that is filled in between StartTrain and StopTrain. StartTrain empties
 * the result texts and item counts and notes the start; StopTrain adds the end time and derives
 * the file name, path and sequence id. StopTrain builds on what StartTrain stored, so it must
 * follow it, once per training.
 */
#include "core/TrainInfo.h"

#include "core/NumberFormat.h"
#include "core/SafeFileName.h"
#include "platform/device/AppPaths.h"
#include "platform/engine/Log.h"
#include "platform/time/WallClock.h"

using platform::WallClock;

void TrainInfo::Awake() {
    if (instance && instance.get() != this) {
        platform::GameObject::Destroy(gameObject());
    } else {
        instance = this;
    }
    platform::GameObject::DontDestroyOnLoad(gameObject());
}

void TrainInfo::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here; the check keeps it from
    // unregistering the first record.
    if (instance.get() == this) instance.reset();
}

void TrainInfo::InitTrainInfo() {
    if (bUseMentalState) {
        mentalPoints.clear();
        mentalBuilder.clear();
    }
}

void TrainInfo::ClearMentalPoints() {
    if (bUseMentalState) mentalPoints.clear();
    nf_level_1 = nf_level_2 = nf_level_3 = nf_level_4 = nf_level_5 = 0;
}

void TrainInfo::AddMentalPoints(double p) {
    if (!bUseMentalState) return;
    mentalPoints.push_back(p);
    // The list text is read by the server: always a point as the decimal separator.
    mentalBuilder += NumberFormat::Fixed(p, 2);
    mentalBuilder += ",";
}

void TrainInfo::AddItem(int itemNum) {
    if (itemNum < 1 || itemNum > 4) {
        platform::Log::Warning("AddItem: item kind " + std::to_string(itemNum) + " ignored");
        return;
    }
    // Kinds count from 1 and the array from 0, so kind 3 raises itemCnt[2].
    ++itemCnt[static_cast<std::size_t>(itemNum - 1)];
}

std::string TrainInfo::GetCurTimeStr(bool bIncludeDate) {
    return WallClock::NowText(bIncludeDate ? "yyyy-MM-dd HH:mm:ss" : "HH:mm:ss");
}

void TrainInfo::StartTrain(const std::string& tName, int progLevel) {
    if (bUseMentalState) mentalBuilder.clear();
    trainName = tName;
    // The clock is read once so that both start texts show the same second.
    auto now = WallClock::Now();
    startDate = WallClock::Format(now, "yyyy-MM-dd HH:mm:ss");
    startEndDate = WallClock::Format(now, "HH:mm:ss");
    for (std::string* s : {&alpha_roc_L, &alpha_roc_R, &LoBeta_roc_L, &LoBeta_roc_R, &HiBeta_roc_L,
                           &HiBeta_roc_R, &delta_roc_L, &delta_roc_R, &theta_roc_L, &theta_roc_R,
                           &SMR_roc_L, &SMR_roc_R, &perScoreStr, &sumScoreStr, &gameScoreStr,
                           &filePath, &traSeq})
        s->clear();
    curProgLevelStr = std::to_string(progLevel);
    itemCnt.fill(0);
}

std::string TrainInfo::RecordFolder() {
    return (platform::AppPaths::DataFolder() / "ExecData").string();
}

void TrainInfo::StopTrain() {
    auto now = WallClock::Now();
    endDate = WallClock::Format(now, "yyyy-MM-dd HH:mm:ss");
    // Extends the start time left by StartTrain, for example "09:00:00" to "09:00:00 ~ 09:05:30";
    // a second call would append another end.
    startEndDate = startEndDate + " ~ " + WallClock::Format(now, "HH:mm:ss");
    std::string stamp = WallClock::Format(now, "yyyyMMddHHmmss");
    fileName = SafeFileName(userId) + "_" + SafeFileName(trainName) + "_" + stamp + ".kvd";
    filePath = RecordFolder() + "/" + fileName;
    // Shares its stamp with the file name, but takes userId as it stands, without SafeFileName.
    traSeq = userId + stamp;
}
