// The preferences file: a bounded streaming reader, the writer, and the lazily loaded store.
#include "engine/platform/JsonPreferences.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DamagedFile.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Builds the map straight from parser events, refusing the first thing that does not fit, so a
// hostile file never builds a large or deep tree.
class PreferencesSax : public nlohmann::json_sax<json> {
public:
    // Filled one member at a time while the parser runs, so after a refusal it holds only the
    // members before the fault; ParsePreferencesJson hands it on only when the whole text was
    // accepted.
    PreferenceMap values;
    std::string error;

    bool null() override { return NotAValue("null"); }
    bool boolean(bool) override { return NotAValue("true/false"); }
    // The parser sends negative integers here and the others to number_unsigned, so -2147483648 is
    // accepted and -2147483649 refused.
    bool number_integer(number_integer_t v) override {
        if (v < INT_MIN || v > INT_MAX) return Refuse("integer out of range" + ForKey());
        return Put(static_cast<int>(v));
    }
    bool number_unsigned(number_unsigned_t v) override {
        // INT_MAX is cast so that both sides compare as unsigned; 2147483648 is the first value
        // refused.
        if (v > static_cast<number_unsigned_t>(INT_MAX))
            return Refuse("integer out of range" + ForKey());
        return Put(static_cast<int>(v));
    }
    bool number_float(number_float_t v, const string_t&) override {
        // The range is tested before the narrowing cast, which is undefined for a double outside
        // float's range: 1e39 is a finite double but exceeds FLT_MAX, about 3.4e38.
        if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
            return Refuse("float out of range" + ForKey());
        return Put(static_cast<float>(v));
    }
    bool string(string_t& v) override { return Put(std::move(v)); }
    bool binary(binary_t&) override { return NotAValue("binary data"); }
    bool start_object(std::size_t) override {
        // Only the outermost object gets past this; one inside it arrives with depth_ at 1 and
        // ends the parse, so depth_ never exceeds 1.
        if (depth_ > 0) return NotAValue("an object");
        depth_ = 1;
        return true;
    }
    bool key(string_t& k) override {
        if (k.size() > kMaxPreferenceKeyBytes) return Refuse("a key is longer than the limit");
        // A key arrives before its value is stored, so size() counts the earlier members: key
        // 10,000 sees 9,999 and passes, key 10,001 is refused.
        if (values.size() >= kMaxPreferenceKeys) return Refuse("more keys than the limit");
        // Without this test the emplace in Put would silently keep the first value and drop the
        // second.
        if (values.count(k)) return Refuse("key \"" + k + "\" appears twice");
        key_ = std::move(k);
        return true;
    }
    bool end_object() override {
        depth_ = 0;
        return true;
    }
    bool start_array(std::size_t) override { return NotAValue("an array"); }
    bool end_array() override { return Refuse("unexpected end of array"); }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        return Refuse(std::string("not valid JSON: ") + ex.what());
    }

private:
    // Returning false from a callback stops the parser. The first reason is kept, as it is the one
    // nearest the cause.
    bool Refuse(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }
    bool NotAValue(const char* what) {
        if (depth_ == 0) return Refuse("the top level is not an object");
        return Refuse(std::string(what) + " is not a preference value" + ForKey());
    }
    std::string ForKey() const { return " (key \"" + key_ + "\")"; }
    bool Put(PreferenceValue v) {
        // A bare number or string as the whole text, such as 42, reaches Put without any
        // start_object.
        if (depth_ == 0) return Refuse("the top level is not an object");
        values.emplace(std::move(key_), std::move(v));
        // A moved-from string has an unspecified value, so it is emptied explicitly.
        key_.clear();
        return true;
    }
    int depth_ = 0;
    std::string key_;
};

}  // namespace

PreferencesParseResult ParsePreferencesJson(std::string_view text) {
    PreferencesParseResult result;
    if (text.size() > kMaxPreferencesFileBytes) {
        result.error = "larger than " + std::to_string(kMaxPreferencesFileBytes) + " bytes";
        return result;
    }
    PreferencesSax sax;
    bool ok = false;
    try {
        ok = json::sax_parse(text.begin(), text.end(), &sax);
    } catch (const std::exception& e) {  // the parser reports through parse_error; be safe
        if (sax.error.empty()) sax.error = e.what();
    }
    if (!ok) {
        // ok() means an empty error, so a failed parse must always leave some text here.
        result.error = sax.error.empty() ? "not valid JSON" : sax.error;
        return result;
    }
    result.values = std::move(sax.values);
    return result;
}

// Can throw: dump refuses strings that are not valid UTF-8. Write catches this and treats it as a
// failed save.
std::string SerializePreferencesJson(const PreferenceMap& values) {
    json doc = json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            doc[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            // Whole floats are printed as "2.0", so they come back as floats, not integers.
            doc[key] = static_cast<double>(*f);
        else
            doc[key] = std::get<std::string>(value);
    }
    return doc.dump(2) + "\n";
}

JsonPreferences::JsonPreferences(std::filesystem::path folder, JsonPreferencesOptions options)
    : path_(std::move(folder) / "preferences.json"), options_(std::move(options)) {
    if (!options_.steadyClock)
        options_.steadyClock = [] { return std::chrono::steady_clock::now(); };
    if (!options_.utcClock) options_.utcClock = SystemUtcNow;
}

JsonPreferences::~JsonPreferences() {
    // Goes straight to Write, so neither the write interval nor an earlier failed write holds back
    // this last attempt.
    if (dirty_ && !readOnly_) Write();
}

std::chrono::steady_clock::time_point JsonPreferences::SteadyNow() const {
    return options_.steadyClock();
}

void JsonPreferences::EnsureLoaded() {
    if (!loaded_) {
        // Set before Load, because Load raises OnProblem and a listener that calls back into this
        // store must not start a second load.
        loaded_ = true;
        Load();
    }
    // No timer exists, so every call, lookups included, is a chance to flush. With the 250 ms
    // default, a change held back 100 ms after a write is saved by a Find at 260 ms.
    WriteIfDue();
}

void JsonPreferences::Load() {
    std::error_code ec;
    // Does not follow a symlink, so one whose target is gone still counts as present instead of as
    // a first run.
    const auto status = std::filesystem::symlink_status(path_, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) {
        if (ec && ec != std::errc::no_such_file_or_directory)
            CannotOpen("cannot look at " + path_.string() + ": " + ec.message());
        // With no file yet the store starts empty and stays writable; the first change creates the
        // file.
        return;
    }

    std::string reason;
    const auto size = status.type() == std::filesystem::file_type::regular
                          ? std::filesystem::file_size(path_, ec)
                          : 0;
    // An oversized file counts as damaged and is renamed without being read. If its size cannot be
    // had, the read below reports the cause.
    if (!ec && size > kMaxPreferencesFileBytes) {
        reason = "larger than " + std::to_string(kMaxPreferencesFileBytes) + " bytes";
    } else {
        std::string text;
        try {
            // Only a regular file of its own: a symlink, pipe or folder in its place is left
            // as it is, like a file without permission.
            text = ReadWholeFile(path_, kMaxPreferencesFileBytes, FinalSymlink::Refuse);
        } catch (const IoError& e) {
            // Unreadable is not the same as damaged: leave the file alone.
            CannotOpen(e.what());
            return;
        }
        auto parsed = ParsePreferencesJson(text);
        if (parsed.ok()) {
            values_ = std::move(parsed.values);
            return;
        }
        reason = parsed.error;
    }

    // Only damaged content gets here. Once the file is renamed, its path is free and the store
    // stays writable; if the rename fails, CannotOpen blocks writing so the old content is not
    // replaced.
    auto aside = MoveDamagedFileAside(path_, options_.utcClock());
    if (aside) {
        Debug::LogError("Preferences: " + path_.string() + " is damaged (" + reason +
                        "); kept as " + aside->filename().string() + ", using defaults");
        PreferencesProblem problem;
        problem.kind = PreferencesProblem::Kind::SetAside;
        problem.reason = reason;
        problem.keptAs = aside->filename().string();
        OnProblem().Invoke(problem);
    } else {
        CannotOpen(path_.string() + " is damaged (" + reason + ") and cannot be set aside",
                   "damaged, and it cannot be renamed aside");
    }
}

Event<const PreferencesProblem&>& JsonPreferences::OnProblem() {
    static Event<const PreferencesProblem&> event;
    return event;
}

void JsonPreferences::CannotOpen(const std::string& why, const std::string& reason) {
    Debug::LogError("Preferences: " + why + "; using defaults, changes are kept for this run only");
    // Set before the event is raised, so a listener that stores a value cannot cause a write over
    // the file.
    readOnly_ = true;
    PreferencesProblem problem;
    problem.kind = PreferencesProblem::Kind::CannotOpen;
    problem.reason = reason.empty() ? IoErrorCause(why) : reason;
    OnProblem().Invoke(problem);
}

void JsonPreferences::Changed() {
    dirty_ = true;
    // A new change may succeed where the last write failed, for instance by making the text
    // smaller, so it earns another try.
    writeFailed_ = false;
    WriteIfDue();
}

void JsonPreferences::WriteIfDue() {
    // Without the writeFailed_ test, a failing disk would be tried and logged again on later
    // lookups.
    if (!dirty_ || writeFailed_ || readOnly_) return;
    // The first write is never delayed. After a write at 1000 ms, a change at 1100 waits and one
    // at 1250 is written, carrying both, since the whole map is saved.
    if (wroteOnce_ && SteadyNow() - lastWrite_ < options_.minWriteInterval) return;
    Write();
}

void JsonPreferences::Write() {
    if (readOnly_) return;
    // Taken before the attempt, so failed writes count towards the interval too.
    lastWrite_ = SteadyNow();
    wroteOnce_ = true;
    try {
        auto text = SerializePreferencesJson(values_);
        // Load would treat a larger file as damaged and set it aside, losing every value. dirty_
        // stays true, so the changes remain pending.
        if (text.size() > kMaxPreferencesFileBytes) {
            Debug::LogError("Preferences: " + std::to_string(text.size()) +
                            " bytes is more than the file may hold; not saved");
            writeFailed_ = true;
            return;
        }
        WriteFileAtomic(path_, text);
        // Cleared only after the atomic write has returned; an exception leaves the changes
        // pending.
        dirty_ = false;
        writeFailed_ = false;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Preferences: cannot save: ") + e.what());
        writeFailed_ = true;
    }
}

// The pointer refers into the map: a later Set of the same key changes what it shows, and deleting
// that key invalidates it.
const PreferenceValue* JsonPreferences::Find(std::string_view key) {
    EnsureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void JsonPreferences::Set(std::string_view key, PreferenceValue value) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it != values_.end()) {
        // The comparison includes the type, so replacing integer 2 with float 2.0 is a change.
        if (it->second == value) return;  // storing the same value every frame costs nothing
        it->second = std::move(value);
    } else {
        // The limits apply to new keys only; with 10,000 stored, existing ones can still be
        // updated. A refused key leaves the store unchanged and is only logged.
        if (key.size() > kMaxPreferenceKeyBytes || values_.size() >= kMaxPreferenceKeys) {
            Debug::LogError("Preferences: cannot add key \"" + std::string(key.substr(0, 64)) +
                            "\": too long or too many keys");
            return;
        }
        values_.emplace(std::string(key), std::move(value));
    }
    Changed();
}

bool JsonPreferences::Delete(std::string_view key) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    Changed();
    return true;
}

void JsonPreferences::DeleteAll() {
    EnsureLoaded();
    // An already empty store is not marked dirty, so no file is written for nothing.
    if (values_.empty()) return;
    values_.clear();
    Changed();
}

void JsonPreferences::Save() {
    EnsureLoaded();
    // Skips the interval and retries after a failed write. If EnsureLoaded has just written the
    // changes, dirty_ is false and nothing is written twice.
    if (dirty_) Write();
}

}  // namespace engine
