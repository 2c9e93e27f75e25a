/*
 * Shows one object at a time by driving the cutoff of its dissolve material down and back up. A
 * tick passes the level's depth to a single routine, and _isChange keeps further ticks out until
 * that routine is done. _NextIdx carries the wish to move on from the tick to the routine's end.
 * _init shuffles the list and hides everything, both at set-up and after a stop, so the order
 * holds while the training runs.
 */
#include "games/eeg/making/MakingMgr.h"

#include <array>

#include "games/eeg/ShuffleList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/media/MeshRenderer.h"

using platform::GameObject;

namespace {

void SetShown(platform::Component* c, bool on) {
    // Switches the whole object that carries the component, not just the component.
    if (c && c->gameObject()) c->gameObject()->SetActive(on);
}

}  // namespace

const MakingMgr::MakingRow* MakingMgr::Row(int level) {
    static const std::array<MakingRow, 5> rows = {{
        {0.3f, 1.0f, false},
        {0.25f, 1.0f, false},
        {0.15f, 1.0f, false},
        {0.0f, 2.0f, true},
        {0.0f, 2.0f, true},
    }};
    if (level < 1 || level > 5) return nullptr;
    return &rows[static_cast<std::size_t>(level - 1)];
}

void MakingMgr::_init() {
    if (GameObject* stage = _Obj.get()) stage->SetActive(false);
    ShuffleList(_ObjMeshRenderers);
    for (auto& r : _ObjMeshRenderers) SetShown(r.get(), false);
}

void MakingMgr::_StartGame() {
    if (GameObject* stage = _Obj.get()) stage->SetActive(true);
    _currentScore = 0;
    _currentIdx = 0;
    ShowScore();
}

void MakingMgr::StopTrain() {
    TrainSceneManager::StopTrain();
    _init();
}

void MakingMgr::InformCurScore() {
    const int level = CurLevel();
    // A tick during a running step is dropped whole: it adds no points and is not queued.
    if (level <= 0 || _isChange) return;
    const MakingRow* row = Row(level);
    if (!row) return;
    LogLevel(level);
    AddLevelPoints(level);
    // Set before the routine starts, because the routine reads it for the length of the hold and
    // again at its end.
    if (row->next) _NextIdx = true;
    StartCoroutine(_cChange_Dissolve_value(row->deepest), "_cChange_Dissolve_value");
}

platform::Routine MakingMgr::_cChange_Dissolve_value(float _Lv) {
    _isChange = true;
    const int count = static_cast<int>(_ObjMeshRenderers.size());
    if (_currentIdx < 0 || _currentIdx >= count) _currentIdx = 0;
    for (auto& r : _ObjMeshRenderers) SetShown(r.get(), false);
    platform::MeshRenderer* shown = count > 0 ? _ObjMeshRenderers[static_cast<std::size_t>(_currentIdx)].get() : nullptr;
    SetShown(shown, true);
    _Dissolve_mat = shown ? shown->material : nullptr;
    if (!_Dissolve_mat) platform::Log::Warning("Making: no object with a dissolve material to show");
    // Captures this rather than the material, so each call uses the current _Dissolve_mat and does
    // nothing when there is none.
    auto cutoff = [this](float v) {
        if (_Dissolve_mat) _Dissolve_mat->SetFloat(kCutoff, v);
    };
    // Starts fully dissolved, so the object does not flash up whole before the first phase.
    cutoff(1);

    // Level 2 takes the cutoff from 1 to 0.25, holds it for 1 s and takes it back to 1; level 4
    // goes down to 0 and holds for 2 s.
    co_await Phase(1.0, [cutoff, _Lv](double t) { cutoff(Mix(1, _Lv, K(t, 1.0))); });
    // The points were added at the tick, but the display follows only once the object has come in.
    ShowScore();
    co_await platform::WaitForSeconds(_NextIdx ? 2.0 : 1.0);
    co_await Phase(1.0, [cutoff, _Lv](double t) { cutoff(Mix(_Lv, 1, K(t, 1.0))); });

    _isChange = false;
    if (_NextIdx) {
        _NextIdx = false;
        // With six objects, index 5 is followed by 0; an empty list keeps 0 and avoids a modulo by
        // zero.
        _currentIdx = count > 0 ? (_currentIdx + 1) % count : 0;
    }
    co_await platform::NextFrame();
}
