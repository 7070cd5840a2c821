// Test double of the preference store: keeps values in memory and records every write.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JsonPreferences.h"
#include "engine/platform/Preferences.h"

namespace engine {

class MemoryPreferences : public IPreferences {
public:
    enum class Op { Set, Delete, DeleteAll, Save };
    struct Write {
        Op op;
        std::string key;                       // empty for DeleteAll and Save
        std::optional<PreferenceValue> value;  // only for Set
    };

    MemoryPreferences() = default;
    // Starts with `values`, as if they had been stored by an earlier run.
    explicit MemoryPreferences(PreferenceMap values) : values_(std::move(values)) {}

    const PreferenceValue* Find(std::string_view key) override;
    void Set(std::string_view key, PreferenceValue value) override;
    bool Delete(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;

    // Every call that changes or saves, in order.
    const std::vector<Write>& writes() const { return writes_; }
    // What is stored now.
    const PreferenceMap& values() const { return values_; }
    void ClearWrites() { writes_.clear(); }

private:
    PreferenceMap values_;
    std::vector<Write> writes_;
};

}  // namespace engine
