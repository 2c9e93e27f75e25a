#pragma once
// The relay of the archer animation's events: the animation calls ArrowLaunchedEvent,
// DollyEvent and ShootCompleteEvent (by method name), and each calls every handler of its list
// in the order added; an empty list does nothing.
#include <functional>

#include "core/BasicObject.h"
#include "platform/engine/Event.h"

class ArcherActionsController : public BasicObject {
public:
    ArcherActionsController();

    platform::Event<> ArrowLaunchedHandlers;
    platform::Event<> DollyHandlers;
    platform::Event<> ShootCompleteHandlers;

    void AddArrowLaunchedHandler(std::function<void()> h) { ArrowLaunchedHandlers.Subscribe(std::move(h)); }
    void AddDollyHandler(std::function<void()> h) { DollyHandlers.Subscribe(std::move(h)); }
    void AddShootCompleteHandler(std::function<void()> h) { ShootCompleteHandlers.Subscribe(std::move(h)); }

    void ArrowLaunchedEvent() { ArrowLaunchedHandlers.Invoke(); }
    void DollyEvent() { DollyHandlers.Invoke(); }
    void ShootCompleteEvent() { ShootCompleteHandlers.Invoke(); }
};
