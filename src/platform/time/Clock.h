#pragma once
// The virtual clock: real time, game time and the time scale. Game time runs at the time scale
// relative to real time. Timers fire at their exact due time in real or game time; timers due
// at the same moment fire in the order they were scheduled. A change of the time scale re-times
// every pending game-time timer (they are kept by game due time).
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <utility>

namespace platform {

class Clock {
public:
    using TimerId = std::uint64_t;
    using Callback = std::function<void()>;
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    double RealTime() const { return real_; }
    double GameTime() const { return game_; }
    double TimeScale() const { return scale_; }
    void SetTimeScale(double scale);

    TimerId AfterGame(double delay, Callback cb);
    TimerId AfterReal(double delay, Callback cb);
    void Cancel(TimerId id);
    bool Pending(TimerId id) const;
    std::size_t PendingCount() const { return gameTimers_.size() + realTimers_.size(); }

    // Real time at which the next timer is due (kNever when none).
    double NextTimerRealTime() const;
    // Advances both clocks to real time t (t >= now) without firing anything.
    void AdvanceTo(double realTime);
    // Fires the earliest timer if it is due at or before real time `limit`; returns whether one fired.
    bool FireNextDue(double limit);

    void Reset();

private:
    struct Key {
        double due;
        std::uint64_t seq;
        bool operator<(const Key& o) const { return due < o.due || (due == o.due && seq < o.seq); }
    };
    struct Timer {
        TimerId id;
        Callback cb;
    };
    double GameDueToReal(double gameDue) const;

    double real_ = 0, game_ = 0, scale_ = 1;
    std::uint64_t seq_ = 0;
    std::map<Key, Timer> gameTimers_, realTimers_;
    std::map<TimerId, std::pair<bool, Key>> index_;  // id -> (is game timer, key)
};

}  // namespace platform
