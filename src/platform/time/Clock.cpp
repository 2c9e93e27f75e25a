/*
 * Keeps one timer map ordered by real due time and one by game due time, plus an index from id to
 * map and key for cancelling. Game due times are converted to real time only when compared, so a
 * new scale needs no rewriting of pending timers. FireNextDue compares the two heads, moves both
 * clocks to the earlier one and then runs its callback.
 */
#include "platform/time/Clock.h"

#include <algorithm>

namespace platform {

void Clock::SetTimeScale(double scale) { scale_ = std::max(0.0, scale); }

Clock::TimerId Clock::AfterGame(double delay, Callback cb) {
    TimerId id = ++seq_;
    Key key{game_ + std::max(0.0, delay), id};
    gameTimers_.emplace(key, Timer{id, std::move(cb)});
    index_[id] = {true, key};
    return id;
}

Clock::TimerId Clock::AfterReal(double delay, Callback cb) {
    TimerId id = ++seq_;
    Key key{real_ + std::max(0.0, delay), id};
    realTimers_.emplace(key, Timer{id, std::move(cb)});
    index_[id] = {false, key};
    return id;
}

void Clock::Cancel(TimerId id) {
    auto it = index_.find(id);
    if (it == index_.end()) return;
    auto& timers = it->second.first ? gameTimers_ : realTimers_;
    timers.erase(it->second.second);
    index_.erase(it);
}

bool Clock::Pending(TimerId id) const { return index_.count(id) != 0; }

double Clock::GameDueToReal(double gameDue) const {
    if (gameDue <= game_) return real_;
    // A stopped game clock never reaches a later due time; timers already due returned above and
    // can still fire.
    if (scale_ <= 0) return kNever;
    // At scale 2, a timer 3 game seconds ahead is 1.5 real seconds away.
    return real_ + (gameDue - game_) / scale_;
}

double Clock::NextTimerRealTime() const {
    double t = kNever;
    if (!realTimers_.empty()) t = realTimers_.begin()->first.due;
    if (!gameTimers_.empty()) t = std::min(t, GameDueToReal(gameTimers_.begin()->first.due));
    return t;
}

void Clock::AdvanceTo(double realTime) {
    if (realTime <= real_) return;
    game_ += (realTime - real_) * scale_;
    real_ = realTime;
}

bool Clock::FireNextDue(double limit) {
    bool haveGame = !gameTimers_.empty();
    bool haveReal = !realTimers_.empty();
    if (!haveGame && !haveReal) return false;
    double gameAt = haveGame ? GameDueToReal(gameTimers_.begin()->first.due) : kNever;
    double realAt = haveReal ? realTimers_.begin()->first.due : kNever;
    bool pickGame;
    if (gameAt != realAt) {
        pickGame = gameAt < realAt;
    } else {
        pickGame = gameTimers_.begin()->first.seq < realTimers_.begin()->first.seq;
    }
    double at = pickGame ? gameAt : realAt;
    if (at > limit || at == kNever) return false;
    auto& timers = pickGame ? gameTimers_ : realTimers_;
    auto node = timers.extract(timers.begin());
    // The timer leaves the map and the index before its callback runs, so the callback may
    // schedule or cancel timers, and cancelling its own id does nothing.
    index_.erase(node.mapped().id);
    if (pickGame) {
        // Land exactly on the game due time, so repeated one-second waits never drift.
        if (at > real_) real_ = at;
        game_ = std::max(game_, node.key().due);
    } else {
        AdvanceTo(at);
    }
    if (node.mapped().cb) node.mapped().cb();
    return true;
}

void Clock::Reset() {
    real_ = game_ = 0;
    scale_ = 1;
    seq_ = 0;
    gameTimers_.clear();
    realTimers_.clear();
    index_.clear();
}

}  // namespace platform
