#pragma once
// Per tag, a fixed number of ready-made copies of a template, made when the scene sets up and
// handed out in strict turn: a copy stays in its queue while it is out, so spawning more than
// the pool holds takes the oldest copy again, wherever it is.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/BasicObject.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"

class ObjectPooler : public BasicObject {
public:
    struct Pool {
        std::string tag;
        // What is copied.
        platform::Ref<platform::GameObject> template_;
        // The object whose transform is the spawn point of SpawnFromPool(tag).
        platform::Ref<platform::GameObject> spawnTransform;
        // Number of copies; 0 makes no pool.
        int size = 0;
    };

    std::vector<Pool> pools;
    // Parent of every copy: the scene object "PoolContainer".
    platform::Ref<platform::GameObject> poolContainer;
    // Front of each queue = the next copy to hand out.
    std::map<std::string, std::deque<platform::Ref<platform::GameObject>>> poolDictionary;

    // Set-up step: makes the copies of every pool of size above 0 (the first pool of a tag
    // wins; a later one with the same tag is logged and skipped).
    void Awake() override;

    // The next copy of the pool, placed at that pool's spawn point. Null, logged, for a tag
    // without a pool.
    platform::GameObject* SpawnFromPool(const std::string& tag);
    // The next copy of the pool, activated; with bSetTransformInfo placed at the world position
    // and rotation. Null, logged, for a tag without a pool.
    platform::GameObject* SpawnFromPool(bool bSetTransformInfo, const std::string& tag,
                                        const platform::Vector3& position,
                                        const platform::Quaternion& rotation);
    // Deactivates the copy (it stays in its queue).
    void ReturnToPool(platform::GameObject* objTransform);
};
