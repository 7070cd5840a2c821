// Desktop preference store: one JSON file, "preferences.json", in the data folder.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/UtcTime.h"

namespace engine {

using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

// Limits shared by the reader and the writer, so that whatever is written can be read back.
inline constexpr std::size_t kMaxPreferencesFileBytes = 1 << 20;
inline constexpr std::size_t kMaxPreferenceKeys = 10'000;
inline constexpr std::size_t kMaxPreferenceKeyBytes = 1024;

// The outcome of reading a preferences file: the values, or a clear reason why not.
struct PreferencesParseResult {
    PreferenceMap values;
    std::string error;  // empty when the text was accepted
    bool ok() const { return error.empty(); }
};

// Reads the file format: one JSON object whose members are integers (fitting 32 bits), finite
// floats or strings. Anything else, a repeated key, or more than the limits above is refused.
// Never throws; memory use is bounded by the input size.
PreferencesParseResult ParsePreferencesJson(std::string_view text);

// Writes the file format, keys in sorted order.
std::string SerializePreferencesJson(const PreferenceMap& values);

struct JsonPreferencesOptions {
    // Changes closer together than this are written together, so a value stored every frame (a
    // scroll offset) costs a few writes a second, not sixty. Zero writes each change at once.
    std::chrono::milliseconds minWriteInterval{250};
    std::function<std::chrono::steady_clock::time_point()> steadyClock;  // default: real clock
    UtcClock utcClock;  // stamps a damaged file kept aside; default: real clock
};

// Something about the preferences file that the player should hear of, not only the log.
struct PreferencesProblem {
    enum class Kind {
        CannotOpen,  // the file is there but cannot be read (`reason`); it is left as it is and
                     // this run's changes stay in memory
        SetAside     // the file did not decode and was renamed to `keptAs`; defaults are used
    };
    Kind kind = Kind::CannotOpen;
    std::string reason;
    std::string keptAs;
};

class JsonPreferences : public IPreferences {
public:
    // Raised when the file is first read and cannot be opened or was set aside as damaged.
    // Static, so that it can be listened to before any store reads its file.
    static Event<const PreferencesProblem&>& OnProblem();

    // Uses `folder`/preferences.json; nothing is read until the first call.
    explicit JsonPreferences(std::filesystem::path folder, JsonPreferencesOptions options = {});
    // Writes changes still pending.
    ~JsonPreferences() override;

    const PreferenceValue* Find(std::string_view key) override;
    void Set(std::string_view key, PreferenceValue value) override;
    bool Delete(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;

    // The file this store reads and writes.
    const std::filesystem::path& FilePath() const { return path_; }

private:
    void EnsureLoaded();
    void Load();
    // The file is there but cannot be read: it stays as it is, and this run keeps its changes.
    // `reason` is what the player hears; by default the cause at the end of `why`.
    void CannotOpen(const std::string& why, const std::string& reason = {});
    void Changed();
    void WriteIfDue();
    void Write();
    std::chrono::steady_clock::time_point SteadyNow() const;

    std::filesystem::path path_;
    JsonPreferencesOptions options_;
    PreferenceMap values_;
    bool loaded_ = false;
    bool dirty_ = false;        // memory holds changes the file does not
    bool writeFailed_ = false;  // the last write failed; the next change or Save tries again
    bool readOnly_ = false;     // the file on disk must not be replaced (it could not be read
                                // or set aside); changes live in memory for this run
    bool wroteOnce_ = false;
    std::chrono::steady_clock::time_point lastWrite_{};
};

}  // namespace engine
