/*
 * Builds the tangram scene: seven drop zones and seven draggable pieces on a panel over the
 * training layout, with the score, sound, puzzle-reading and drop-zone components beside them. One
 * outline table, Shape, gives the size of both a piece and its place, and the collider of the
 * piece. Zones and pieces are collected in lists in number order and handed to the
 * DropZoneManager. The scene manager is created last, so the links that point back to it are set
 * at the very end.
 */
#include "scenes/TangramSceneAsset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "games/cognitive/tangram/Draggable.h"
#include "games/cognitive/tangram/DropZone.h"
#include "games/cognitive/tangram/DropZoneManager.h"
#include "games/cognitive/tangram/ParticleCallback.h"
#include "games/cognitive/tangram/ScoreManager.h"
#include "games/cognitive/tangram/SoundManager.h"
#include "games/cognitive/tangram/TangramJsonReader.h"
#include "games/cognitive/tangram/TangramSceneManager.h"
#include "platform/media/AudioSource.h"
#include "platform/media/CanvasGroup.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/Resources.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "scenes/TrainSceneAsset.h"

using platform::GameObject;
using platform::Vector2;

namespace {

// A right isosceles triangle with legs `leg`, about its centroid.
std::vector<Vector2> Triangle(float leg) {
    // The centroid lies a third of a leg from each of the two legs. For a leg of 282.84, t is
    // 94.28 and the corners are (-94.28, -94.28), (188.56, -94.28) and (-94.28, 188.56), which add
    // up to zero on both axes.
    const float t = leg / 3.0f;
    return {{-t, -t}, {2 * t, -t}, {-t, 2 * t}};
}

// Each piece's outline about its pivot: two large triangles, the medium one, the square, the
// parallelogram and two small triangles (a square of side 400 cut in seven). The pieces' and
// their places' sprites are drawn from these outlines (scripts/make-sprites.py).
std::vector<Vector2> Shape(int n) {
    // The areas check the cut: two large triangles of 40000, then 20000 each for the medium
    // triangle, the square and the parallelogram, and two small triangles of 10000 make 160000,
    // which is 400 times 400. Changing one outline breaks this sum and the match with its sprites.
    // The default case serves pieces 6 and 7.
    switch (n) {
        case 1:
        case 2: return Triangle(282.84f);
        case 3: return Triangle(200.0f);
        case 4: return {{-70.71f, -70.71f}, {70.71f, -70.71f}, {70.71f, 70.71f}, {-70.71f, 70.71f}};
        case 5: return {{-150, -50}, {50, -50}, {150, 50}, {-50, 50}};
        default: return Triangle(141.42f);
    }
}

// A UI object under `parent` at an anchored position with a size.
GameObject* Ui(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* g = SceneKit::Object(name, parent);
    auto* rt = g->GetComponent<platform::RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return g;
}

}  // namespace

Vector2 TangramSceneAsset::PieceStart(int n) {
    // All seven points lie on the piece tray, which is centred at x 575 and spans 195 to 955
    // across and -410 to 410 in height.
    static constexpr std::array<Vector2, 7> kStarts{{{350, 280}, {700, 280}, {350, 0}, {620, 0},
                                                     {420, -280}, {800, 0}, {760, -280}}};
    // Pieces count from 1 and the array from 0: piece 1 reads entry 0, piece 7 entry 6, and an 8
    // would wrap round to entry 0.
    return kStarts[static_cast<std::size_t>((n - 1) % 7)];
}

void TangramSceneAsset::Build() {
    auto parts = TrainSceneAsset::Build();
    GameObject* canvas = parts.canvas;
    canvas->GetComponent<platform::RectTransform>()->sizeDelta = {1920, 1080};
    canvas->AddComponent<platform::Canvas>();
    auto* scaler = canvas->GetComponent<platform::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    // At 1 the scale follows the height alone: a screen 2160 high gives a scale of 2 whatever its
    // width, so the layout keeps its full height and only the sides gain or lose room.
    scaler->matchWidthOrHeight = 1.0f;

    platform::Text* scoreText = SceneKit::MakeText(parts.hud, "ScoreText", "0");
    SceneKit::Place(scoreText->gameObject(), {0, 400}, {300, 60});
    scoreText->fontSize = 44;
    platform::Text* acquireText = SceneKit::MakeText(parts.hud, "AcquireScoreText", "30");
    SceneKit::Place(acquireText->gameObject(), {0, 340}, {300, 50});
    acquireText->color = platform::Color::FromBytes(250, 210, 60);

    // The puzzle, drawn above the HUD.
    GameObject* panel = Ui("TangramPanel", canvas, {0, 0}, {1920, 1080});
    GameObject* frame = Ui("TangramFrameImage", panel, {-450, 0}, {420, 420});
    auto* frameImage = frame->AddComponent<platform::Image>();
    frameImage->color = SceneKit::kPopupColour;
    // The frame is only a backdrop, so it must not catch the touches meant for the pieces.
    frameImage->raycastTarget = false;

    GameObject* zones = Ui("DropZones", panel, {0, 0}, {1920, 1080});
    std::vector<platform::Ref<DropZone>> dropZones;
    for (int n = 1; n <= 7; ++n) {
        // All seven zones start on the same point, the centre of the frame.
        GameObject* z = Ui("DropZone" + std::to_string(n), zones, {-450, 0}, {30, 30});
        auto* trigger = z->AddComponent<platform::CircleCollider2D>();
        trigger->radius = 15.0f;
        // As a trigger the circle reports overlaps without pushing anything away. Its radius of 15
        // fills the 30 by 30 zone, so the target is far smaller than the outline drawn around it.
        trigger->isTrigger = true;
        dropZones.emplace_back(z->AddComponent<DropZone>());
        // The outline of the piece that fills the place, turned with it.
        float reach = 0;
        // The largest distance from the pivot along either axis gives a square image centred on
        // the pivot: the parallelogram reaches 150 and gets 300 by 300. A tight box would move the
        // pivot of a triangle off the image centre, since its corners reach twice as far one way
        // as the other.
        for (const Vector2& p : Shape(n)) reach = std::max({reach, std::abs(p.x), std::abs(p.y)});
        auto* outline = Ui("Outline", z, {0, 0}, {2 * reach, 2 * reach})->AddComponent<platform::Image>();
        outline->sprite = platform::Resources::LoadSprite("Tangram/TangramZone" + std::to_string(n));
        outline->raycastTarget = false;
    }

    GameObject* pieces = Ui("Pieces", panel, {0, 0}, {1920, 1080});
    // The tray is made before the pieces, so as an earlier sibling it is drawn behind them.
    platform::Image* tray = SceneKit::MakeImage(pieces, "PieceTray");
    tray->raycastTarget = false;
    tray->color = platform::Color(0, 0, 0, 0.25f);
    SceneKit::Place(tray->gameObject(), {575, 0}, {760, 820});
    std::vector<platform::Ref<Draggable>> draggables;
    for (int n = 1; n <= 7; ++n) {
        const std::string name = "TangramPiece" + std::to_string(n);
        const std::vector<Vector2> shape = Shape(n);
        float reach = 0;
        // The same measure as for the zone, so piece n and the outline of its place have images of
        // equal size and cover each other when they meet.
        for (const Vector2& p : shape) reach = std::max({reach, std::abs(p.x), std::abs(p.y)});
        GameObject* piece = Ui(name, pieces, PieceStart(n), {2 * reach, 2 * reach});
        piece->AddComponent<platform::Image>()->sprite = platform::Resources::LoadSprite("Tangram/" + name);
        piece->AddComponent<platform::CanvasGroup>();
        // The collider follows the true outline, while the image is a square with empty corners.
        // The points are relative to the pivot, as Shape gives them.
        piece->AddComponent<platform::PolygonCollider2D>()->points = shape;
        draggables.emplace_back(piece->AddComponent<Draggable>());
    }

    GameObject* strip = Ui("CorrectTangramZone", panel, {0, 470}, {1400, 140});
    GameObject* solvedTemplate = Ui("CorrectTangramImage", panel, {0, 470}, {140, 140});
    solvedTemplate->AddComponent<platform::Image>()->raycastTarget = false;
    solvedTemplate->SetActive(false);

    GameObject* effect = Ui("CorrectParticle", panel, {-450, 0}, {420, 420});
    effect->AddComponent<platform::ParticleSystem>()->duration = kParticleSeconds;
    effect->AddComponent<ParticleCallback>();

    // The puzzle's components.
    auto* reader = GameObject::Create("TangramJsonReader")->AddComponent<TangramJsonReader>();

    GameObject* soundGo = GameObject::Create("SoundManager");
    auto* audio = soundGo->AddComponent<platform::AudioSource>();
    auto* sound = soundGo->AddComponent<SoundManager>();
    sound->audioEffect = audio;
    // Entry 0 is left empty so that the clips count from 1: 1 is the turn, 2 the lock and 3 the
    // cleared stage. Inserting a clip in the middle would renumber those after it.
    sound->audioEffectClip = {nullptr, platform::MakeAsset<platform::AudioClip>("PieceTurn"),
                              platform::MakeAsset<platform::AudioClip>("PieceLock"),
                              platform::MakeAsset<platform::AudioClip>("StageClear")};

    auto* score = GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
    score->scoreText = scoreText;
    score->acquireScoreText = acquireText;

    auto* dz = GameObject::Create("DropZoneManager")->AddComponent<DropZoneManager>();
    dz->scoreManager = score;
    dz->tangramFrameImage = frameImage;
    // Both lists start at 0 while the names start at 1, so entry 0 holds DropZone1 here and
    // TangramPiece1 in the next list.
    dz->dropZone = dropZones;
    dz->tangramPiece = draggables;
    dz->tangramJsonReader = reader;
    dz->correctParticle = effect->GetComponent<platform::ParticleSystem>();
    dz->correctTangramZone = strip;
    dz->correctTangramImage = solvedTemplate;

    auto* m = TrainSceneAsset::AddManager<TangramSceneManager>(parts);
    m->gameObject()->name = "TangramSceneManager";
    m->scaler = scaler;
    // These two links close the circle: both components exist before the scene manager does, so
    // they can learn of it only now.
    score->tangramSceneManager = m;
    dz->tangramSceneManager = m;
}
