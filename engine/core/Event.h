// Multicast event with subscribers keyed by owner; safe against changes during a raise.
#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <string>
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
        entries_.push_back(std::make_shared<Entry>(Entry{owner, std::move(handler), true}));
    }

    // Removes every subscriber of `owner`; safe while the event is being raised.
    void Remove(const void* owner) {
        for (auto& e : entries_)
            if (e->owner == owner) e->alive = false;
        if (raising_ == 0) Compact();
    }

    void Clear() {
        for (auto& e : entries_) e->alive = false;
        if (raising_ == 0) entries_.clear();
    }

    int Count() const {
        return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                              [](const auto& e) { return e->alive; }));
    }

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
        if (--raising_ == 0) Compact();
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
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    int raising_ = 0;
};

}  // namespace engine
