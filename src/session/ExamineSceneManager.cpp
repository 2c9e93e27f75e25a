/*
 * Plays one run of the check per scene load and carries progress to the next load in the statics
 * iCurExamineNum and protocolScore. Start settles the run, hands its band to the link, builds the
 * hidden tiles and only then starts CheckBrain, which relies on all of that. CheckBrain samples
 * the link once a second, stores the score and switches scene. OnDestroy tells a finished run from
 * one left early by handedOver_.
 */
#include "session/ExamineSceneManager.h"

#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Resources.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "session/BandLink.h"

using platform::GameObject;
using platform::Log;

namespace {

// Band numbers of the band link (its PROTOCOL order) for the three runs.
constexpr int kBandAlpha = 0;
constexpr int kBandSmr = 4;
constexpr int kBandBetaLow = 6;

using TitleRow = std::array<const char*, 5>;  // Korean, English, Chinese, Japanese, Russian
const TitleRow kTitles[3] = {
    {"휴식 상태 분석", "Alpha Analysis", "Alpha状态分析", "休息状態分析", "Анализ состояния покоя"},
    {"주의력 상태 분석", "SMR Analysis", "SMR状态分析", "注意力状態分析", "Анализ состояния внимания"},
    {"집중력 상태 분석", "LoBeta Analysis", "LoBeta状态分析", "集中力状態分析", "Анализ состояния концентрации"},
};
const TitleRow kXvTitles[3] = {
    {"알파 상태 분석", "Alpha Analysis", "Alpha 状态分析", "Alpha 状態分析", "Анализ состояния  Alpha"},
    {"SMR 상태 분석", "SMR Analysis", "SMR 状态分析", "SMR 状態分析", "Анализ состояния SMR"},
    {"저베타 상태 분석", "LoBeta Analysis", "LoBeta 状态分析", "LoBeta 状態分析", "Анализ состояния LoBeta"},
};

}  // namespace

ExamineSceneManager::ExamineSceneManager() {
    // Start launches the routine by this string, so the two spellings must stay the same.
    RegisterRoutine("CheckBrain", &ExamineSceneManager::CheckBrain);
    RegisterMethod("CloseCon", &ExamineSceneManager::CloseCon);
    // The brain check runs no training and uploads nothing.
    bToServerUpload = false;
}

std::string ExamineSceneManager::TitleOf(int run, int language, bool xvEdition) {
    if (run < 0 || run >= kRunCount) return "";
    const TitleRow& row = (xvEdition ? kXvTitles : kTitles)[run];
    // Case numbers equal the column positions in TitleRow. A column added there stays unused until
    // it gets a case here, because unlisted numbers fall to English.
    switch (language) {
        case 0: return row[0];
        case 2: return row[2];
        case 3: return row[3];
        case 4: return row[4];
        default: return row[1];
    }
}

std::string ExamineSceneManager::PicturePath(int pictureNumber) {
    // Five digits is a minimum width; the longest int takes 11 characters plus the terminator, so
    // 16 is enough. Picture 7 gives "Scenery/Scenery00007".
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", pictureNumber);
    return std::string("Scenery/Scenery") + digits;
}

int ExamineSceneManager::RunBand(int run) {
    switch (run) {
        case 1: return kBandSmr;
        case 2: return kBandBetaLow;
        default: return kBandAlpha;
    }
}

// Tiles fill row by row, left to right and downwards. Tile 23 is column 3, row 2: x = 417 + 240 =
// 657, y = -159 - 200 = -359.
platform::Vector3 ExamineSceneManager::TilePosition(int i) {
    return {417.0f + 80.0f * static_cast<float>(i % kColumns), -159.0f - 100.0f * static_cast<float>(i / kColumns),
            0.0f};
}

// Row 0 is the top of the picture while y counts from the bottom, hence the subtraction from 1.
// Tile 23 (column 3, row 2) gets x 0.3 and y 1 - 3/6 = 0.5. The 0.1 stands for one of ten columns
// and must change along with kColumns.
platform::Vector4 ExamineSceneManager::TileRect(int i) {
    const float col = static_cast<float>(i % kColumns);
    const float row = static_cast<float>(i / kColumns);
    return {0.1f * col, 1.0f - (row + 1.0f) / static_cast<float>(kRows), 0.1f, 1.0f / static_cast<float>(kRows)};
}

void ExamineSceneManager::Start() {
    trainName = "SCENE_NUM_EXAMINE";
    BasicInit();

    // A start with no check in progress (or a run index out of range) begins a new check.
    if (iCurExamineNum < 0 || iCurExamineNum >= kRunCount) {
        // A negative index is the normal "no check" state, so only an index past the last run is
        // logged.
        if (iCurExamineNum >= kRunCount)
            Log::Warning("brain check: run index " + std::to_string(iCurExamineNum) + " is out of range; run 0 starts");
        iCurExamineNum = 0;
    }
    // Keeps this scene's run fixed, since CheckBrain moves the static on before the scene is left.
    run_ = iCurExamineNum;

    if (BandLink* band = Band())
        band->SetProtocol(RunBand(run_));
    else
        Log::Warning("brain check: no band link; no second of this run can be valid");

    if (platform::Text* t = title.get()) t->SetText(TitleOf(run_, langNum, bXvVersion));

    int picture = examineImgNumbers[static_cast<std::size_t>(run_)];
    // A slot still at its initial -1 lands here. The run index then serves as the picture number,
    // so runs 0 to 2 still show different pictures.
    if (picture < 0 || picture >= kPictureCount) {
        Log::Warning("brain check: no picture drawn for run " + std::to_string(run_) + " (" + std::to_string(picture) +
                     "); picture " + std::to_string(run_) + " is shown");
        picture = run_;
    }
    platform::TexturePtr texture = platform::Resources::LoadTexture(PicturePath(picture));
    if (platform::RawImage* gray = grayRawImage.get()) gray->texture = texture;
    MakeTiles(texture);

    StartCoroutine("CheckBrain");
}

void ExamineSceneManager::MakeTiles(const platform::TexturePtr& picture) {
    // Cleared before the early return, so without a template or parent the list is empty and the
    // size test in CheckBrain skips the reveal.
    colorRawImagePieces.clear();
    GameObject* tmpl = pieceRawTemplate.get();
    GameObject* parent = imagesContainer.get();
    if (!tmpl || !parent) {
        Log::Warning("brain check: no tile template or tile parent; no tile can be revealed");
        return;
    }
    for (int i = 0; i < PIECE_CNT; ++i) {
        GameObject* tile = GameObject::Instantiate(*tmpl, parent, false);
        tile->name = "Piece" + std::to_string(i);
        tile->transform().localPosition = TilePosition(i);
        tile->transform().localRotation = platform::Quaternion(1, 0, 0, 0);
        tile->transform().localScale = {1, 1, 1};
        auto* image = tile->GetComponent<platform::RawImage>();
        if (!image) image = tile->AddComponent<platform::RawImage>();
        image->texture = picture;
        image->uvRect = TileRect(i);
        tile->SetActive(false);
        // Appended in index order: entry i must be the tile for second i of CheckBrain.
        colorRawImagePieces.emplace_back(image);
    }
}

const std::array<platform::AudioClipPtr, ExamineSceneManager::kRunCount>& ExamineSceneManager::GuidesOfLanguage() const {
    if (langNum == iChn) return guideChn;
    if (langNum == iJpn) return guideJpn;
    if (langNum == iKor) return guideKor;
    if (langNum == iRus) return guideRus;
    return guideEng;
}

// Called once per second by CheckBrain. In testing mode every second is invalid, so the sum stays
// 0. A missing link is looked for again on each call but logged only once per scene.
bool ExamineSceneManager::IsValidSecond() {
    if (bTesting) {
        Log::Debug("***** return false");
        return false;
    }
    BandLink* band = Band();
    if (!band) {
        if (!warnedNoBand_) Log::Warning("brain check: no band link; the second is not valid");
        warnedNoBand_ = true;
        return false;
    }
    return band->validity;
}

platform::Routine ExamineSceneManager::CheckBrain() {
    const std::size_t run = static_cast<std::size_t>(run_);
    if (audioSource) {
        if (const platform::AudioClipPtr& guide = GuidesOfLanguage()[run]) audioSource->PlayOneShot(guide);
    }
    // The guide voice is not awaited; a clip longer than this pause runs on into the first checked
    // seconds.
    co_await platform::WaitForSeconds(run_ == 0 ? 7.5 : 2.5);

    GameObject* frame = rim.get();
    if (frame) frame->SetActive(true);
    double sum = 0;
    for (int i = 0; i < PIECE_CNT; ++i) {
        // Fetched again after every wait, because the object may have gone while the routine was
        // suspended.
        if ((frame = rim.get())) {
            const platform::Vector3 at = TilePosition(i);
            frame->transform().localPosition = {at.x, at.y, 0.0f};
        }
        // The wait comes first, so validity and score are read at the end of each second. An
        // invalid second moves the frame on but gives no beep, tile or score.
        co_await platform::WaitForSeconds(1);
        if (!IsValidSecond()) continue;
        if (audioSource && validBeeps[run]) audioSource->PlayOneShot(validBeeps[run]);
        if (i < static_cast<int>(colorRawImagePieces.size())) {
            if (platform::RawImage* tile = colorRawImagePieces[static_cast<std::size_t>(i)].get())
                tile->gameObject()->SetActive(true);
        }
        if (BandLink* band = Band()) sum += band->curScore;
    }

    BandLink* band = Band();
    // The count passed is the full 60, not the number of valid seconds: with 45 valid ones the sum
    // holds 45 scores and the count is still 60.
    protocolScore[run] = band ? band->GetPercentScore(sum, PIECE_CNT) : 0.0;
    if (!band) Log::Warning("brain check: no band link; run " + std::to_string(run_) + " scores 0");
    if ((frame = rim.get())) frame->SetActive(false);
    co_await platform::WaitForSeconds(1);

    // Must precede GotoScene. After the third run iCurExamineNum still equals run_, so this flag
    // alone keeps OnDestroy from resetting it.
    handedOver_ = true;
    if (run_ + 1 < kRunCount) {
        // Written before the scene loads again, because the next Start reads it to choose its run.
        iCurExamineNum = run_ + 1;
        GotoScene(SCENE_NUM_Examine);
    } else {
        GotoScene(SCENE_NUM_ExaminResult);
    }
}

// The comparison with run_ leaves the static alone when it has already been moved to another
// value.
void ExamineSceneManager::OnDestroy() {
    // Left before the run handed over (band lost, menu, quit): the check is dropped.
    if (!handedOver_ && iCurExamineNum == run_) iCurExamineNum = -1;
    TrainSceneManager::OnDestroy();
}

void ExamineSceneManager::CloseCon() {
    if (BandLink* band = Band())
        band->CloseConnection();
    else
        Log::Warning("CloseCon: no band link to close");
}
