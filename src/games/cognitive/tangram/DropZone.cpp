/*
 * Locks a released tangram piece onto a zone when its number and turn fit the stage.
 * OnTriggerStay2D filters what overlaps the zone, takes number and turn from the piece and the
 * target turns from DropZoneManager, and asks CheckLock. Correct then fixes the piece in place and
 * tells the manager, which checks whether the stage is solved. The collider goes off with the lock
 * and comes back on in Initialize.
 */
#include "games/cognitive/tangram/DropZone.h"

#include "games/cognitive/tangram/Draggable.h"
#include "games/cognitive/tangram/DropZoneManager.h"
#include "games/cognitive/tangram/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/media/Resources.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void DropZone::Awake() {
    dropZoneNumber = Draggable::NumberOfName(name());
    if (dropZoneNumber == 0) platform::Log::Warning("DropZone '" + name() + "': the name ends in no zone number 1 to 7");
}

void DropZone::Initialize() {
    if (auto* c = GetComponent<platform::Collider2D>()) c->SetEnabled(true);
}

// Turns are compared with the targets in the range -180 to 179, into which F folds them: 315
// becomes -45 and 180 becomes -180.
bool DropZone::CheckLock(int p, int z, int a, const std::array<int, 7>& R) {
    if (z < 1 || z > 7) return false;
    const int r = R[static_cast<std::size_t>(z - 1)];
    if (p == z && (z == 1 || z == 2 || z == 3 || z == 6 || z == 7)) return r == F(a);
    // With target 0, piece 4 passes at 0 by F(a), at 90 by a - 90, at 180 by a - 180 and at 270 by
    // a - 270.
    if (p == 4 && z == 4) return r == a - 270 || r == a - 180 || r == F(a) || r == a - 90;
    if (p == 5 && z == 5) return r == F(a) || r == a - 180;
    // Exchanged pieces are offset by a quarter turn: piece 1 at 315 on zone 2 gives F(405) = 45,
    // and piece 2 at 45 on zone 1 gives F(-45) = -45.
    if (p == 1 && z == 2) return r == F(a + 90);
    if (p == 2 && z == 1) return r == F(a - 90);
    if (p == 6 && z == 7) return r == F(a + 90);
    if (p == 7 && z == 6) return r == F(a - 90);
    return false;
}

// The test repeats while the overlap lasts, so a piece dropped at a wrong turn can still lock once
// taps bring it round.
void DropZone::OnTriggerStay2D(platform::Collider2D* other) {
    if (!other || !other->gameObject()) return;
    Draggable* piece = other->gameObject()->GetComponent<Draggable>();
    if (!piece) return;
    if (piece->IsDrag()) return;
    // A locked piece stays where it locked (it must not jump onto a neighbouring zone of its
    // shape), and pieces lock only while a training runs.
    if (piece->GetIsCorrectValue() || !bTraining) return;
    DropZoneManager* manager = DropZoneManager::Instance.get();
    if (!manager) return;
    tangramPieceNumber = piece->PieceNumber();
    tangramPieceRotateZ = piece->TurnDegrees();
    if (CheckLock(tangramPieceNumber, dropZoneNumber, tangramPieceRotateZ, manager->correctDropZoneRotateZ))
        Correct(piece);
}

void DropZone::Correct(Draggable* piece) {
    if (!piece) return;
    SoundManager::Play(2, 1.0f);
    auto* zoneRt = GetComponent<platform::RectTransform>();
    if (piece->rectTransform && zoneRt) piece->rectTransform->anchoredPosition = zoneRt->anchoredPosition;
    // Must be set before TangramClear below, which looks for this flag on each piece.
    piece->IsCorrect(true);
    piece->transform().SetSiblingIndex(1);
    if (auto* img = piece->GetComponent<platform::Image>()) img->sprite = platform::Resources::LoadSprite("Tangram/" + piece->name() + "_OK");
    if (auto* c = GetComponent<platform::Collider2D>()) c->SetEnabled(false);
    if (DropZoneManager* manager = DropZoneManager::Instance.get()) manager->TangramClear();
}
