#pragma once
// The 2D trigger messages. A component that wants them derives from this beside its component
// base (class Piece : public Component, public TriggerListener2D); the physics step sends them
// to such components on both objects of an overlapping 2D pair where one side is a trigger,
// disabled components included.
namespace platform {

class Collider2D;

class TriggerListener2D {
public:
    virtual ~TriggerListener2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

}  // namespace platform
