#pragma once
// The endless clockwise turn of a wait spinner: one full turn per period of game time, at
// constant speed, for as long as the object lives (or until the next turn is set on it).
namespace platform {
class GameObject;
}

class SpinnerTween {
public:
    // Restarts the turn of `spinner` from 0 degrees; a null spinner does nothing.
    static void TurnForever(platform::GameObject* spinner, double secondsPerTurn);
    // Stops the turn.
    static void Stop(platform::GameObject* spinner);
};
