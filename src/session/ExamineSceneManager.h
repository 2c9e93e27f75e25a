#pragma once
// The brain check (build index 18): one run of 60 one-second checks for one band (run 0 Alpha,
// 1 SMR, 2 low beta). A grey picture is shown; every second in which the band link reports a
// valid epoch reveals one of its 60 colour tiles with a beep and adds the band's score. The run
// ends with the percent score of that sum and opens the scene again for the next run, or the
// result scene after the third.
//
// The run in progress is BasicSceneManager::iCurExamineNum: the run a start of this scene
// performs (a value outside 0..2 starts a new check at run 0). It moves to the next run only
// when a run ends here; a check left before its end (band lost, menu) is dropped, so that the
// next start begins again with run 0.
#include <array>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/media/Assets.h"
#include "session/TrainSceneManager.h"

namespace platform {
class RawImage;
class Text;
}  // namespace platform

class ExamineSceneManager : public TrainSceneManager {
public:
    // Tiles per run: 10 columns, 6 rows.
    static constexpr int PIECE_CNT = 60;
    static constexpr int kColumns = 10;
    static constexpr int kRows = 6;
    static constexpr int kRunCount = 3;
    static constexpr int kPictureCount = 13;

    ExamineSceneManager();

    // Scene start: the run's band, title, picture and tiles, then the check.
    void Start() override;
    void OnDestroy() override;

    // Bound to a control of the scene: closes the band link.
    void CloseCon();

    // The run this scene performs (0..2).
    int CurrentRun() const { return run_; }

    // ---- what the scene shows and plays ----
    // Title of a run by edition and language (English for any number but 0, 2, 3, 4).
    static std::string TitleOf(int run, int language, bool xvEdition);
    // Resource path of a picture: "Scenery/Scenery" and the number in five digits.
    static std::string PicturePath(int pictureNumber);
    // Band handed to the band link for a run, in its PROTOCOL numbering: Alpha 0, Smr 4, BetaLow 6.
    static int RunBand(int run);
    // Local position of tile i under the tiles' parent.
    static platform::Vector3 TilePosition(int i);
    // Picture rectangle of tile i (x, y, width, height; 0..1, origin bottom left).
    static platform::Vector4 TileRect(int i);

    // ---- set in the scene ----
    platform::Ref<platform::RawImage> grayRawImage;
    // Made when the scene starts.
    std::vector<platform::Ref<platform::RawImage>> colorRawImagePieces;
    // One guide voice per run in each language.
    std::array<platform::AudioClipPtr, kRunCount> guideKor, guideEng, guideChn, guideJpn, guideRus;
    platform::Ref<platform::GameObject> pieceRawTemplate;
    platform::Ref<platform::GameObject> imagesContainer;
    platform::Ref<platform::GameObject> rim;
    platform::Ref<platform::Text> title;
    // One beep per run.
    std::array<platform::AudioClipPtr, kRunCount> validBeeps;

protected:
    platform::Routine CheckBrain();

private:
    bool IsValidSecond();
    void MakeTiles(const platform::TexturePtr& picture);
    const std::array<platform::AudioClipPtr, kRunCount>& GuidesOfLanguage() const;

    int run_ = 0;
    // Set when this scene hands over to the next run or to the result.
    bool handedOver_ = false;
    bool warnedNoBand_ = false;
};
