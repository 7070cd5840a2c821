// The data table a caller hands to a menu when showing it: string keys, values of any type.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace org::velmora::framework::template_::game::menus {

class MenuData {
public:
    MenuData() = default;
    // Builds a table from key-value pairs: MenuData{{"LevelCell", cell}}.
    MenuData(std::initializer_list<std::pair<const std::string, std::any>> entries)
        : values_(entries) {}

    // Stores a value under a key, replacing what was there.
    template <typename T>
    void Set(std::string key, T value) {
        values_.insert_or_assign(std::move(key), std::any(std::move(value)));
    }
    // The value under a key when it holds exactly a T; null when absent or of another type.
    template <typename T>
    const T* Get(std::string_view key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : std::any_cast<T>(&it->second);
    }
    // The raw value under a key; null when absent.
    const std::any* Find(std::string_view key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }
    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    // Removes a key; false when it was not there.
    bool Remove(std::string_view key) {
        auto it = values_.find(key);
        if (it == values_.end()) return false;
        values_.erase(it);
        return true;
    }
    int Count() const { return static_cast<int>(values_.size()); }
    bool Empty() const { return values_.empty(); }

private:
    std::map<std::string, std::any, std::less<>> values_;
};

}  // namespace org::velmora::framework::template_::game::menus
