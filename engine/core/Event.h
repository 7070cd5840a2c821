// Multicast event with subscribers keyed by owner; safe against changes during a raise.
#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace detail {
// Reports an exception thrown by a subscriber on the engine's log (defined in Debug.cpp).
void ReportSubscriberException(const char* what);
}  // namespace detail

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a subscriber; one owner may add several.
    void Add(const void* owner, Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{owner, std::move(handler), true});
        byOwner_[owner].push_back(entry.get());
        entries_.push_back(std::move(entry));
    }

    // Removes every subscriber of `owner`; safe while the event is being raised. Costs the
    // owner's own subscriptions (amortised), so thousands of views can leave one by one.
    void Remove(const void* owner) {
        auto it = byOwner_.find(owner);
        if (it == byOwner_.end()) return;
        for (Entry* e : it->second) e->alive = false;
        dead_ += it->second.size();
        byOwner_.erase(it);
        if (raising_ == 0 && dead_ * 2 > entries_.size()) Compact();
    }

    void Clear() {
        for (auto& e : entries_) e->alive = false;
        byOwner_.clear();
        dead_ = entries_.size();
        if (raising_ == 0) Compact();
    }

    int Count() const { return static_cast<int>(entries_.size() - dead_); }

    // Calls every subscriber present when the raise began, in order of addition. A subscriber
    // removed during the raise is not called afterwards; an exception in one is reported and the
    // others still run.
    void Invoke(Args... args) {
        auto snapshot = entries_;
        ++raising_;
        for (auto& e : snapshot) {
            if (!e->alive) continue;
            try {
                e->handler(args...);
            } catch (const std::exception& ex) {
                detail::ReportSubscriberException(ex.what());
            } catch (...) {
                detail::ReportSubscriberException("unknown exception");
            }
        }
        if (--raising_ == 0 && dead_ > 0) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        const void* owner;
        Handler handler;
        bool alive;
    };
    void Compact() {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [](const auto& e) { return !e->alive; }),
                       entries_.end());
        dead_ = 0;
    }
    std::vector<std::shared_ptr<Entry>> entries_;                   // in order of addition
    std::unordered_map<const void*, std::vector<Entry*>> byOwner_;  // live entries by owner
    std::size_t dead_ = 0;  // removed entries still in entries_
    int raising_ = 0;
};

}  // namespace engine
