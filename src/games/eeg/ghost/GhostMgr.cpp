/*
 * Runs the ghost scene: it collects the ghosts under one parent, shows them at the start and has
 * one of them caught per scoring tick. _init fills _GhostList and must come before _StartGame and
 * the ticks, which work from that list. A tick picks the ghost at _currentObjIdx and hands it the
 * effect number, and GhostMove plays the catch by itself.
 */
#include "games/eeg/ghost/GhostMgr.h"

#include <algorithm>

#include "games/eeg/ghost/GhostMove.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/media/Light.h"

using platform::GameObject;

int GhostMgr::EffectOf(int level) { return (level >= 1 && level <= 5) ? level - 1 : 0; }

// With 8 ghosts the cycle is still 6, so the last two wander but are not caught; with 4 it is 4,
// and with none a tick only scores.
int GhostMgr::CycleLength() const { return std::min(kCycle, static_cast<int>(_GhostList.size())); }

void GhostMgr::_init() {
    _GhostList.clear();
    GameObject* parent = _Obj.get();
    if (!parent) {
        platform::Log::Warning("Ghost: no ghost parent (_Obj) in the scene");
        return;
    }
    for (int i = 0; i < parent->childCount(); ++i) {
        GameObject* ghost = parent->GetChild(i);
        _GhostList.push_back(ghost);
        if (GameObject* effects = ghost->childCount() > 2 ? ghost->GetChild(2) : nullptr)
            for (int e = 0; e < 2 && e < effects->childCount(); ++e) effects->GetChild(e)->SetActive(false);
        // Hidden until _StartGame; showing a ghost is what sets it wandering, through
        // GhostMove::OnEnable.
        ghost->SetActive(false);
    }
    if (static_cast<int>(_GhostList.size()) < kCycle)
        platform::Log::Warning("Ghost: the scene has " + std::to_string(_GhostList.size()) + " ghosts, fewer than " +
                               std::to_string(kCycle));
}

void GhostMgr::_StartGame() {
    for (auto& ghost : _GhostList)
        if (ghost) ghost->SetActive(true);
    if (platform::Light* light = _pointLight.get()) light->intensity = 1;
    ResetScore();
}

void GhostMgr::InformCurScore() {
    const int level = CurLevel();
    if (level <= 0) return;
    LogLevel(level);
    AddLevelPoints(level);
    const int cycle = CycleLength();
    if (cycle > 0) {
        if (_currentObjIdx >= cycle) _currentObjIdx = 0;
        GameObject* ghost = _GhostList[static_cast<std::size_t>(_currentObjIdx)].get();
        GhostMove* move = ghost ? ghost->GetComponent<GhostMove>() : nullptr;
        if (move) {
            // Must be set before Catch, whose routine reads _num to choose the effect.
            move->_num = EffectOf(level);
            move->Catch();
        } else {
            platform::Log::Warning("Ghost: ghost " + std::to_string(_currentObjIdx) + " cannot be caught");
        }
        // Moves on even when this ghost could not be caught, so one incomplete ghost does not hold
        // up the cycle; after 5 comes 0.
        _currentObjIdx = (_currentObjIdx + 1) % cycle;
    }
    ShowScore();
}
