/*
 * Keeps a cell's wall mask and swaps the model that shows it. Opening a wall changes only the
 * mask, so changeView has to be called afterwards with the matching template. A cell that had no
 * first view stays without one, though its mask still changes.
 */
#include "games/cognitive/maze/cell.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

using platform::GameObject;

GameObject* cell::MakeView(const GameObject* tmpl, const platform::Vector3& pos, const platform::Quaternion& rot) {
    GameObject* v = GameObject::Instantiate(*tmpl, gameObject());
    v->transform().SetPosition(pos);
    v->transform().SetRotation(rot);
    v->layer = kViewLayer;
    v->SetActive(true);
    return v;
}

void cell::Awake() {
    if (const GameObject* tmpl = cellView.get())
        currentView = MakeView(tmpl, transform().position(), platform::math::Euler(-90, 0, 0));
    else
        platform::Log::Warning("cell: " + name() + " has no first view");
    visited = false;
    cellWalls = northWall + eastWall + southWall + westWall;
}

void cell::changeView(const GameObject* view) {
    GameObject* old = currentView.get();
    if (!old) return;
    if (!view) {
        platform::Log::Warning("cell: no view for wall mask " + std::to_string(cellWalls) + " of " + name());
        return;
    }
    // Read before the old view is destroyed, so the new one takes over its place and turn.
    platform::Vector3 pos = old->transform().position();
    platform::Quaternion rot = old->transform().rotation();
    GameObject::Destroy(old);
    currentView = MakeView(view, pos, rot);
}
