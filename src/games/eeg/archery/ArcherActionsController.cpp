/*
 * Ties each event name to its member function, so the strings must match the names the animation
 * calls.
 */
#include "games/eeg/archery/ArcherActionsController.h"

ArcherActionsController::ArcherActionsController() {
    RegisterMethod("ArrowLaunchedEvent", &ArcherActionsController::ArrowLaunchedEvent);
    RegisterMethod("DollyEvent", &ArcherActionsController::DollyEvent);
    RegisterMethod("ShootCompleteEvent", &ArcherActionsController::ShootCompleteEvent);
}
