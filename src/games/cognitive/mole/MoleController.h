#pragma once
// One mole in its hole: it rises, stays fully raised (and can be struck) for a given time,
// sinks, and counts as out until half a second after it began to sink. At each rise it draws
// one of its first three looks and, with items, a bomb (1 in 5) or a gift (1 in 5). A strike
// shows the effect of what it carried and says what that was; a strike does not lower it.
#include <string>
#include <vector>

#include "core/BasicObject.h"
#include "platform/math/Math.h"
#include "platform/media/Assets.h"
#include "platform/time/Routine.h"

namespace platform {
class AudioSource;
}

class MoleController : public BasicObject {
public:
    enum class ItemType { NONE = 0, BOMB = 1, GIFT = 2 };

    // Rest height is the scene's; fully raised the mole stands at this local height.
    static constexpr float kPopY = -0.23f;
    static constexpr double kMoveSeconds = 0.15;
    static constexpr double kSinkOutSeconds = 0.5;

    MoleController();

    int moleNum = 0;
    bool bPopupped = false;
    bool bHittable = false;
    platform::Vector3 initPos{0, 0, 0};
    platform::Vector3 popPos{0, kPopY, 0};
    platform::Ref<platform::GameObject> bombItem;
    platform::Ref<platform::GameObject> giftItem;
    std::vector<platform::TexturePtr> textures;
    platform::Ref<platform::GameObject> EffectSpace;
    platform::Ref<platform::GameObject> explosionTemplate;
    platform::Ref<platform::GameObject> giftFxTemplate;
    platform::Ref<platform::GameObject> checkFxTemplate;
    platform::Ref<platform::AudioSource> audioSrc;
    platform::AudioClipPtr explode;
    platform::AudioClipPtr giftItemHit;
    // The look drawn at the last rise (what the mole's material shows).
    platform::TexturePtr curTexture;

    // First frame: rest and raised positions, the mole's own audio source.
    void Start() override;

    // Raises the mole for popTime seconds, with or without items. A rise started while the
    // mole is still out takes over from where it stands.
    void StartPopupRoutine(float popTime, bool bItem);
    // The short rise of a right answer and the long rise of a wrong one (no items).
    void StartCheckPopupRoutine(float popTime) { StartPopupRoutine(popTime, false); }
    void StartWrongPopupRoutine(float popTime) { StartPopupRoutine(popTime, false); }
    // The strike's effect: a bomb or a gift that shows is used up; else the check effect.
    ItemType GetHit();

    void SetNum(int num) { moleNum = num; }
    bool isPopupped() const { return bPopupped; }
    bool isHittable() const { return bHittable; }

private:
    platform::Routine PopupRoutine(float popTime, bool bItem);
    // A copy of an effect template under EffectSpace, shown at the mole's local position.
    void PlaceEffect(const platform::GameObject* tmpl, const platform::Vector3& offset);
};
