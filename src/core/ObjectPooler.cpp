/*
 * Makes its copies at set-up and afterwards only reuses them. Awake fills one queue per tag with
 * inactive copies. SpawnFromPool by tag alone looks up the spawn point and hands over to the
 * longer overload, which takes the front copy, activates it and puts it at the back at once. With
 * three copies, the fourth spawn therefore gives the first one again, returned or not.
 */
#include "core/ObjectPooler.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

using platform::GameObject;
using platform::Log;

namespace {

void LogNoPool(const std::string& tag) { Log::Warning("Pool with tag " + tag + " doesn't exist"); }

}  // namespace

void ObjectPooler::Awake() {
    poolContainer = GameObject::Find("PoolContainer");
    if (!poolContainer) Log::Warning("ObjectPooler: no \"PoolContainer\"; copies stand at the scene root");
    poolDictionary.clear();
    for (const Pool& pool : pools) {
        // Comes before the duplicate check, so a pool of size 0 does not claim its tag and a later
        // pool may still use it.
        if (pool.size <= 0) continue;
        if (poolDictionary.count(pool.tag)) {
            Log::Warning("ObjectPooler: a second pool with tag " + pool.tag + " is skipped");
            continue;
        }
        if (!pool.template_) {
            Log::Warning("ObjectPooler: pool " + pool.tag + " has no template");
            continue;
        }
        // Indexing creates the entry, so it waits until the checks have passed: a tag in the
        // dictionary means that copies were made for it.
        auto& queue = poolDictionary[pool.tag];
        for (int i = 0; i < pool.size; ++i) {
            GameObject* copy = GameObject::Instantiate(*pool.template_, poolContainer.get());
            // Copies wait inactive until SpawnFromPool hands them out.
            copy->SetActive(false);
            queue.push_back(copy);
        }
    }
}

GameObject* ObjectPooler::SpawnFromPool(const std::string& tag) {
    if (!poolDictionary.count(tag)) {
        LogNoPool(tag);
        return nullptr;
    }
    // The pool whose copies fill the queue: the first one of exactly this tag.
    for (const Pool& pool : pools) {
        if (pool.tag != tag || pool.size <= 0) continue;
        if (GameObject* spot = pool.spawnTransform.get())
            return SpawnFromPool(true, tag, spot->transform().position(), spot->transform().rotation());
        Log::Warning("ObjectPooler: pool " + tag + " has no spawn point; the copy stays where it was");
        break;
    }
    // With false the position and rotation are ignored, so empty ones will do.
    return SpawnFromPool(false, tag, {}, {});
}

GameObject* ObjectPooler::SpawnFromPool(bool bSetTransformInfo, const std::string& tag,
                                        const platform::Vector3& position,
                                        const platform::Quaternion& rotation) {
    auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end()) {
        LogNoPool(tag);
        return nullptr;
    }
    auto& queue = it->second;
    // A copy destroyed by somebody else leaves the turn.
    while (!queue.empty() && !queue.front()) queue.pop_front();
    // The tag keeps its empty queue, so later calls end here again and not at the message for an
    // unknown tag.
    if (queue.empty()) {
        Log::Warning("ObjectPooler: every copy of pool " + tag + " was destroyed");
        return nullptr;
    }
    GameObject* copy = queue.front().get();
    queue.pop_front();
    // Activation comes before placing, so anything it runs at once still sees the copy's former
    // position.
    copy->SetActive(true);
    if (bSetTransformInfo) {
        copy->transform().SetPosition(position);
        copy->transform().SetRotation(rotation);
    }
    queue.push_back(copy);
    return copy;
}

// Null is ignored. The queue is not touched, as the copy never left the rotation; returning it
// does not bring its next turn forward.
void ObjectPooler::ReturnToPool(GameObject* objTransform) {
    if (objTransform) objTransform->SetActive(false);
}
