// In-memory preference store for tests.
#include "engine/platform/MemoryPreferences.h"

namespace engine {

// Keeps values in a map and appends each change or save to writes_ before the map is touched, so
// the log keeps call order and includes a Delete that found nothing; Find leaves no entry.
const PreferenceValue* MemoryPreferences::Find(std::string_view key) {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void MemoryPreferences::Set(std::string_view key, PreferenceValue value) {
    // The value is copied here because the same argument is moved into the map below.
    writes_.push_back({Op::Set, std::string(key), value});
    auto it = values_.find(key);
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

bool MemoryPreferences::Delete(std::string_view key) {
    writes_.push_back({Op::Delete, std::string(key), std::nullopt});
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

void MemoryPreferences::DeleteAll() {
    writes_.push_back({Op::DeleteAll, {}, std::nullopt});
    values_.clear();
}

void MemoryPreferences::Save() {
    writes_.push_back({Op::Save, {}, std::nullopt});
}

}  // namespace engine
