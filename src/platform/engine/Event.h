#pragma once
// Multicast events: handlers subscribe and get an id to unsubscribe with. A handler may
// subscribe or unsubscribe handlers (itself included) while the event is being raised; the
// raise calls the handlers that were subscribed when it began and are still subscribed.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    Event() = default;
    // A copy has its own handler list (a copied widget never shares listeners with its template).
    Event(const Event& o) : entries_(std::make_shared<std::vector<Entry>>(*o.entries_)), next_(o.next_) {}
    Event& operator=(const Event& o) {
        if (this != &o) {
            entries_ = std::make_shared<std::vector<Entry>>(*o.entries_);
            next_ = o.next_;
        }
        return *this;
    }

    Id Subscribe(Handler h) {
        Id id = next_++;
        entries_->push_back({id, std::make_shared<Handler>(std::move(h))});
        return id;
    }

    void Unsubscribe(Id id) {
        auto& v = *entries_;
        v.erase(std::remove_if(v.begin(), v.end(), [id](const Entry& e) { return e.id == id; }),
                v.end());
    }

    void Clear() { entries_->clear(); }
    int HandlerCount() const { return static_cast<int>(entries_->size()); }

    void Invoke(Args... args) {
        auto snapshot = *entries_;
        for (auto& e : snapshot) {
            if (!Contains(e.id)) continue;
            (*e.handler)(args...);
        }
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Handler> handler;
    };
    bool Contains(Id id) const {
        return std::any_of(entries_->begin(), entries_->end(),
                           [id](const Entry& e) { return e.id == id; });
    }
    std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
    Id next_ = 1;
};

}  // namespace platform
