// The journal of changed puzzles beside the save file, and the writer that folds it in.
//
// A cell change must not cost a rewrite of the whole save file, whose size grows with the
// catalogue. So a change of one puzzle is appended to "LevelsData.journal" (one small write on
// the caller's thread, which a killed process cannot lose) and the save file itself is rewritten
// by a writer thread from a copy of the saved records it keeps: a few seconds after a change, and
// at once when the catalogue asks (quit, background, a change of many puzzles). The save file
// stays the format its peers read and holds everything after a clean exit; after a kill, the
// next start reads it and replays the journal onto it.
//
// Each record is the whole saved state of one puzzle (pack, name, open flag, marks), so that
// replaying a record the save file already holds changes nothing. A fold first seals the journal
// (renames it "LevelsData.journal.old"; new records go to a fresh journal), then writes the save
// file, then removes the sealed one; a kill at any point leaves files that replay, sealed journal
// first, to the newest state.
//
// Without threads (a browser build) the caller's thread does everything: appends as above, and
// folds happen when the catalogue saves everything (which it does when the journal grows past
// FOLD_BYTES, on quit and on background).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/PackSavedData.h"

// One journal record: the saved state of one puzzle and the pack it is saved under.
struct JournalEntry {
    std::string pack;
    LevelSavedData level;
    bool operator==(const JournalEntry&) const = default;
};

class SaveJournal {
public:
    static constexpr std::string_view FILENAME = "LevelsData.journal";
    static constexpr std::string_view SEALED_FILENAME = "LevelsData.journal.old";
    // The first bytes of a journal.
    static constexpr std::string_view MAGIC = "GMJ1";
    // Largest journal read; a longer one is read up to here.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{64} << 20;
    // Without a writer thread, the journal is folded into the save file past this size.
    static constexpr std::size_t FOLD_BYTES = std::size_t{256} << 10;
    // The writer folds this long after the first change that is not in the save file yet.
    static constexpr double FOLD_SECONDS = 2.0;

    // Whether this build folds on a writer thread.
    static bool Threaded();

    // One record's bytes: length, checksum, then the fields.
    static std::string EncodeEntry(const JournalEntry& entry);
    // The records of a journal's bytes, in order. A torn or damaged tail (a kill in the middle
    // of an append) ends the list; `problem` then says what was found there.
    static std::vector<JournalEntry> DecodeEntries(std::string_view bytes, std::string* problem);
    // The records of the journals in the data folder, sealed one first; none when there are
    // none. Unreadable journals are reported in `problem` and skipped.
    static std::vector<JournalEntry> ReadAll(std::string* problem);
    // The same from the journals in `folder`.
    static std::vector<JournalEntry> ReadAll(const std::filesystem::path& folder,
                                             std::string* problem);
    // Writes the records onto a list of saved packs: each puzzle found by name (the first
    // match) takes the record's open flag and marks; one not found is appended to the pack
    // the record names, which is appended when missing.
    static void Apply(std::vector<PackSavedData>& packs, const std::vector<JournalEntry>& entries);

    // Opens the journal for appending and, with threads, starts the writer with `saved`, the
    // records the save file is to hold, and `onDisk`, the bytes it holds now; its first fold
    // (Flush) writes the save file unless it holds those records already. Throws
    // engine::IoError when the journal cannot be opened.
    SaveJournal(std::vector<PackSavedData> saved, std::optional<std::string> onDisk);
    // Stops the writer; call Close first to fold what the journal holds.
    ~SaveJournal();
    SaveJournal(const SaveJournal&) = delete;
    SaveJournal& operator=(const SaveJournal&) = delete;

    // Appends one puzzle's state. Throws engine::IoError when it cannot be written.
    void Append(const JournalEntry& entry);
    // With threads: the save file is to hold `saved` now; waits until the writer has written
    // it and returns its error, if any ("" when written). Without threads: the caller wrote
    // the save file itself, and the journal is emptied.
    std::string Replace(std::vector<PackSavedData> saved);
    // With threads: folds what the writer holds now and waits for it; returns the error, if
    // any. Without threads: nothing.
    std::string Flush();
    // Bytes appended since the journal was last emptied.
    std::size_t Size() const { return _bytes; }
    // The cause of the writer's last failed write of the save file since the last call, if
    // any; `recovered` is set when a later write succeeded.
    std::optional<std::string> TakeError(bool& recovered);
    // Folds and, when that succeeds, removes the empty journal: a clean end leaves the save
    // file alone.
    void Close(std::vector<PackSavedData> saved);

    // Bytes of a journal with no record.
    static std::string EmptyJournal();

private:
    struct Writer;
    void OpenFresh();

    int _fd = -1;
    std::size_t _bytes = 0;
    Writer* _writer = nullptr;
};

// Where the journals live: the save file's folder.
std::filesystem::path JournalPath();
std::filesystem::path SealedJournalPath();
