// Guesses over the marks, and their file.
#include "model/GuessLayer.h"

#include <nlohmann/json.hpp>

#include <set>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DamagedFile.h"
#include "engine/platform/GuardedFile.h"
#include "engine/platform/Platform.h"
#include "framework/debug/Log.h"
#include "model/LevelInfo.h"
#include "model/UndoStore.h"

using org::velmora::framework::debug::Log;

namespace {
// NOT_GUESSED is not accepted here, so a mark read from a file can never pass for the "no guess"
// sign once it is put into a layer's base.
bool IsCode(char c) {
    return c == '0' || c == '1' || c == '2';
}
// Files that could not be read this run: neither replaced nor removed until the next.
std::set<std::string>& LeftAlone() {
    // Built on first use and kept for the run, keyed by the path as text; Load adds to it, Save
    // and Remove check it.
    static std::set<std::string> files;
    return files;
}
}  // namespace

// An index outside the board is ignored, and so is every index while the layer is inactive, as
// base is then empty. A cell going '0' to '1' to '2' keeps '0', since the second call finds base
// already set.
void GuessLayer::Note(int index, char before) {
    if (index < 0 || static_cast<std::size_t>(index) >= base.size()) return;
    char& b = base[static_cast<std::size_t>(index)];
    if (b == NOT_GUESSED) b = before;
}

// A cell the player turned back to its old mark still has an entry in base but no longer counts as
// a guess.
bool GuessLayer::Guessed(std::size_t index, std::string_view progress) const {
    return index < base.size() && index < progress.size() && base[index] != NOT_GUESSED &&
           base[index] != progress[index];
}

// With base "-0-" and progress "112" the result is "102"; an inactive layer gives progress back
// unchanged.
std::string GuessLayer::Without(std::string_view progress) const {
    std::string out(progress);
    for (std::size_t k = 0; k < out.size() && k < base.size(); ++k)
        if (base[k] != NOT_GUESSED) out[k] = base[k];
    return out;
}

// For the same strings the step holds one change, cell 1 from '0' to '1'; cells come in ascending
// order.
UndoStep GuessLayer::Changes(std::string_view progress) const {
    UndoStep step;
    for (std::size_t k = 0; k < base.size() && k < progress.size(); ++k)
        if (Guessed(k, progress)) step.push_back({static_cast<int>(k), base[k], progress[k]});
    return step;
}

std::string GuessLayer::Encode(std::string_view name, std::string_view progress) const {
    // Base itself is not stored: Load finds the guessed cells by comparing the two boards. A cell
    // turned back to its old mark thus returns as NOT_GUESSED, which loses nothing, as the next
    // Note records that same mark.
    const nlohmann::json root = {{"version", 1},
                                 {"name", std::string(name)},
                                 {"marks", Without(progress)},
                                 {"guessed", std::string(progress)}};
    return root.dump();
}

std::optional<GuessLayer::Decoded> GuessLayer::Decode(std::string_view text, std::size_t cells,
                                                      std::string& error) {
    // The last argument turns exceptions off: bad text gives a discarded value, tested below.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // The pointers lead into root, so they hold only while it lives; the return at the end copies
    // the strings.
    auto text_of = [&](const char* key) -> const std::string* {
        auto it = root.find(key);
        return it != root.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
    };
    auto version = root.find("version");
    const std::string* name = text_of("name");
    const std::string* marks = text_of("marks");
    const std::string* guessed = text_of("guessed");
    // The type is tested before get, which would throw on a string, for example.
    if (version == root.end() || !version->is_number_integer() || version->get<long long>() != 1) {
        error = "unknown version";
        return std::nullopt;
    }
    if (!name || !marks || !guessed) {
        error = "missing or mistyped field";
        return std::nullopt;
    }
    // Must come before the loop, which indexes both strings up to cells.
    if (marks->size() != cells || guessed->size() != cells) {
        error = "marks of a board of another size";
        return std::nullopt;
    }
    for (std::size_t k = 0; k < cells; ++k)
        if (!IsCode((*marks)[k]) || !IsCode((*guessed)[k])) {
            error = "marks hold a character that is not a cell code";
            return std::nullopt;
        }
    return Decoded{*name, *marks, *guessed};
}

std::filesystem::path GuessStore::FileFor(std::string_view name) {
    std::filesystem::path path = UndoStore::FileFor(name);
    path.replace_extension(".guesses.json");
    return path;
}

// Expects level.progress to hold the marks without guesses, and changes it only when a layer is
// returned.
std::optional<GuessLayer> GuessStore::Load(LevelInfo& level) {
    const std::filesystem::path path = FileFor(level.name);
    std::error_code ec;
    // A folder that is not the game's own is never read (the history's load tells why).
    if (engine::CheckOwnFolder(path.parent_path()) == engine::OwnFolder::Refused) return std::nullopt;
    // Looks at a link itself, not its target, so a dangling link still reaches the read, which
    // refuses links. A failed query counts as no file.
    const auto status = std::filesystem::symlink_status(path, ec);
    if (!std::filesystem::exists(status)) return std::nullopt;
    std::string error;
    std::string text;
    try {
        text = engine::ReadWholeFile(path, MAX_FILE_BYTES, engine::FinalSymlink::Refuse);
    } catch (const engine::IoError& e) {
        // Not known to be damaged: it stays as it is, and play goes on without the guesses.
        LeftAlone().insert(path.string());
        Log::E("GuessStore.Load", std::string(e.what()) + "; left as it is");
        return std::nullopt;
    }
    if (auto decoded = GuessLayer::Decode(text, level.progress.size(), error)) {
        if (decoded->name != level.name) {
            // Falls through to the set-aside below, so another puzzle's guesses are kept rather
            // than removed.
            error = "guesses of another puzzle (" + decoded->name + ")";
        } else if (decoded->marks != level.progress || level.IsDone()) {
            // The board changed since (or the guesses were kept and the file outlived them):
            // the guesses no longer sit on these marks.
            Remove(level);
            return std::nullopt;
        } else {
            GuessLayer layer;
            layer.Start(level.progress.size());
            // Marks "100" and guessed "120" give base "-0-" and put "120" on the board.
            for (std::size_t k = 0; k < level.progress.size(); ++k)
                if (decoded->guessed[k] != decoded->marks[k]) {
                    layer.base[k] = decoded->marks[k];
                    level.progress[k] = decoded->guessed[k];
                }
            return layer;
        }
    }
    const auto aside = engine::MoveDamagedFileAside(path, engine::Platform::Device().UtcNow());
    Log::E("GuessStore.Load", path.string() + ": " + error +
                                  (aside ? "; kept as " + aside->string()
                                         : "; could not be set aside"));
    return std::nullopt;
}

void GuessStore::Save(const LevelInfo& level, const GuessLayer& layer) {
    // An active layer without any guess is still written, so guessing mode itself survives a
    // restart.
    if (!layer.active()) {
        Remove(level);
        return;
    }
    const std::filesystem::path path = FileFor(level.name);
    if (LeftAlone().count(path.string())) return;
    engine::MakeOwnFolder(path.parent_path());
    engine::WriteFileAtomic(path, layer.Encode(level.name, level.progress));
}

void GuessStore::Remove(const LevelInfo& level) {
    if (LeftAlone().count(FileFor(level.name).string())) return;
    std::error_code ec;
    // A file that does not exist sets no error, so removing twice logs nothing.
    std::filesystem::remove(FileFor(level.name), ec);
    if (ec) Log::E("GuessStore.Remove", FileFor(level.name).string() + ": " + ec.message());
}
