/*
 * Samples the curve lazily: path() builds the VertexPath when none is kept, and SetBezierPath
 * drops the kept one.
 */
#include "games/eeg/archery/Lumeris.h"

#include "platform/engine/GameObject.h"

Lumeris::Lumeris(const Lumeris& other)
    : Component(other), bezierPath(other.bezierPath), accuracy(other.accuracy), minVertexSpacing(other.minVertexSpacing) {}

VertexPath& Lumeris::path() {
    if (!path_) {
        const platform::Transform* owner = gameObject() ? &gameObject()->transform() : nullptr;
        path_ = std::make_unique<VertexPath>(bezierPath, owner, accuracy, minVertexSpacing);
    }
    return *path_;
}

void Lumeris::SetBezierPath(BezierPath curve) {
    bezierPath = std::move(curve);
    // This destroys the old path, so references obtained from path() earlier must not be used
    // afterwards.
    path_.reset();
}
