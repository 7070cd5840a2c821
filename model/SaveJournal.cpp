// Journal records, their replay, and the writer thread that folds them into the save file.
#include "model/SaveJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <unordered_map>
#include <utility>

#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

#include "engine/platform/AtomicFile.h"
#include "engine/platform/GuardedFile.h"
#include "engine/platform/Storage.h"
#include "model/LevelsController.h"
#include "model/ServiceSaveData.h"

namespace fs = std::filesystem;

namespace {

// Keeps changes to puzzles in an append-only journal and folds them into the save file later.
// Append writes a checksummed record and passes the entry to a writer thread, which applies it to
// its own mirror of the packs. Fold renames the journal to the sealed one, writes the mirror as
// the save file and then removes the sealed journal. At a start OpenFresh gathers what earlier
// journals hold into one sealed journal. What callers and the thread share is guarded by
// Writer::m. The web build has no thread, and there Replace just empties the journals.
constexpr std::size_t kMaxRecord = std::size_t{4} << 20;

// Xor then multiply for each byte, so a change of order shows as well. The sums are stored in
// journals: with other constants, existing records would read as damaged.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// Shifts put the lowest byte first whatever the machine's own order: 300 becomes 2C 01 00 00.
void PutU32(std::string& out, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}
void PutU64(std::string& out, std::uint64_t v) {
    for (int k = 0; k < 8; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}
// The length counts bytes and no terminator follows, so "AB" takes six bytes.
void PutText(std::string& out, const std::string& s) {
    PutU32(out, static_cast<std::uint32_t>(s.size()));
    out += s;
}

// Reads little-endian fields from a record; every read is checked against the end.
struct Cursor {
    std::string_view bytes;
    std::size_t at = 0;
    bool ok = true;
    // at never passes the end, so the subtraction cannot wrap. A failed read leaves at where it
    // was and ok stays false from then on, so a caller may read several fields and test ok once.
    std::uint64_t Uint(int size) {
        if (bytes.size() - at < static_cast<std::size_t>(size)) {
            ok = false;
            return 0;
        }
        std::uint64_t v = 0;
        for (int k = 0; k < size; ++k)
            v |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
        at += static_cast<std::size_t>(size);
        return v;
    }
    std::string Text() {
        const auto n = static_cast<std::size_t>(Uint(4));
        if (!ok || bytes.size() - at < n) {
            ok = false;
            return {};
        }
        std::string s(bytes.substr(at, n));
        at += n;
        return s;
    }
};

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int err) {
    throw engine::IoError(what + " " + path.string() + ": " + std::strerror(err));
}

// write may take fewer bytes than it was given, so the part taken is dropped and the loop goes on
// with the rest; a call interrupted by a signal is simply repeated.
void WriteAll(int fd, std::string_view bytes, const fs::path& path) {
    if (engine::AtomicWriteFaultForTests() == engine::AtomicWriteFault::Write)
        Fail("cannot write", path, ENOSPC);
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("cannot write", path, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// With O_APPEND each write lands at the current end of the file, also after the file was cut
// shorter.
int OpenForAppend(const fs::path& path, int extra = 0) {
    // Through the one guarded open: a regular file of its own, never through a symlink.
    return engine::OpenRegularFile(path, O_WRONLY | O_CREAT | O_APPEND | extra, 0644);
}

// Syncing the folder makes renames and removals in it last a power cut. It is best effort: a
// folder that cannot be opened is passed over.
[[maybe_unused]] void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Where the records of one saved puzzle are, by name: pack and puzzle positions.
using Index = std::unordered_map<std::string, std::pair<std::size_t, std::size_t>>;

// Keyed by puzzle name alone. When a name occurs twice, try_emplace keeps the first position, so
// changes go to that puzzle.
Index IndexOf(const std::vector<PackSavedData>& packs) {
    Index index;
    for (std::size_t p = 0; p < packs.size(); ++p)
        for (std::size_t l = 0; l < packs[p].levels.size(); ++l)
            index.try_emplace(packs[p].levels[l].name, p, l);
    return index;
}

// The entry's pack name matters only for a puzzle the index lacks; a known puzzle is updated
// wherever it is. Packs and puzzles are only added at the end, so the positions in the index stay
// right.
void ApplyOne(std::vector<PackSavedData>& packs, Index& index, const JournalEntry& e) {
    if (auto it = index.find(e.level.name); it != index.end()) {
        LevelSavedData& l = packs[it->second.first].levels[it->second.second];
        l.isOpen = e.level.isOpen;
        l.progress = e.level.progress;
        return;
    }
    std::size_t p = 0;
    while (p < packs.size() && packs[p].name != e.pack) ++p;
    // A pack not seen before starts closed, with this puzzle as its first.
    if (p == packs.size()) packs.push_back({e.pack, false, {}});
    packs[p].levels.push_back(e.level);
    index.try_emplace(e.level.name, p, packs[p].levels.size() - 1);
}

}  // namespace

fs::path JournalPath() {
    return ServiceSaveData::GetPath(std::string(SaveJournal::FILENAME));
}

fs::path SealedJournalPath() {
    return ServiceSaveData::GetPath(std::string(SaveJournal::SEALED_FILENAME));
}

bool SaveJournal::Threaded() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

std::string SaveJournal::EmptyJournal() {
    return std::string(MAGIC);
}

// A record is a 4-byte payload length, an 8-byte checksum and the payload. Pack "P", puzzle "A"
// and no progress give a payload of 5 + 5 + 1 + 4 = 15 bytes and a record of 27.
std::string SaveJournal::EncodeEntry(const JournalEntry& e) {
    std::string payload;
    payload.reserve(16 + e.pack.size() + e.level.name.size() + e.level.progress.size());
    PutText(payload, e.pack);
    PutText(payload, e.level.name);
    payload.push_back(e.level.isOpen ? 1 : 0);
    PutText(payload, e.level.progress);
    std::string out;
    out.reserve(12 + payload.size());
    PutU32(out, static_cast<std::uint32_t>(payload.size()));
    PutU64(out, Checksum(payload));
    out += payload;
    return out;
}

// Returns the records before the first bad one and stops there, because the next record is found
// only through the length of the one before it.
std::vector<JournalEntry> SaveJournal::DecodeEntries(std::string_view bytes,
                                                     std::string* problem) {
    std::vector<JournalEntry> entries;
    auto stop = [&](const std::string& why) {
        if (problem) *problem = why;
        return entries;
    };
    // A journal cut short inside its first bytes (a kill right after it was created) holds
    // nothing yet.
    if (bytes.size() < MAGIC.size() && MAGIC.starts_with(bytes)) return entries;
    if (bytes.substr(0, MAGIC.size()) != MAGIC) return stop("not a journal");
    Cursor c{bytes, MAGIC.size()};
    while (c.at < bytes.size()) {
        const std::size_t start = c.at;
        const auto length = static_cast<std::size_t>(c.Uint(4));
        const std::uint64_t sum = c.Uint(8);
        // Checked before the payload is cut out: substr would quietly return a shorter piece if
        // the file ended early.
        if (!c.ok || length > kMaxRecord || bytes.size() - c.at < length)
            return stop("a record cut short at byte " + std::to_string(start));
        const std::string_view payload = bytes.substr(c.at, length);
        if (Checksum(payload) != sum)
            return stop("a damaged record at byte " + std::to_string(start));
        Cursor r{payload};
        JournalEntry e;
        e.pack = r.Text();
        e.level.name = r.Text();
        e.level.isOpen = r.Uint(1) != 0;
        e.level.progress = r.Text();
        // The fields must fill the payload exactly; bytes left over count as malformed even when
        // the checksum matches.
        if (!r.ok || r.at != payload.size())
            return stop("a malformed record at byte " + std::to_string(start));
        entries.push_back(std::move(e));
        c.at += length;
    }
    return entries;
}

std::vector<JournalEntry> SaveJournal::ReadAll(std::string* problem) {
    return ReadAll(JournalPath().parent_path(), problem);
}

std::vector<JournalEntry> SaveJournal::ReadAll(const fs::path& folder, std::string* problem) {
    std::vector<JournalEntry> all;
    // The sealed journal holds the older changes, so it comes first: when entries are applied in
    // order, the later state of a puzzle wins.
    for (const fs::path& path : {folder / SEALED_FILENAME, folder / FILENAME}) {
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link counts as present and is
        // reported by the read instead of being skipped.
        if (!fs::exists(fs::symlink_status(path, ec))) continue;
        try {
            const std::string bytes =
                engine::ReadWholeFile(path, MAX_FILE_BYTES, engine::FinalSymlink::Refuse);
            // DecodeEntries overwrites its problem text, so each file gets its own and the
            // caller's text gathers both.
            std::string why;
            auto entries = DecodeEntries(bytes, &why);
            if (!why.empty() && problem)
                *problem += path.filename().string() + ": " + why + "; ";
            all.insert(all.end(), std::make_move_iterator(entries.begin()),
                       std::make_move_iterator(entries.end()));
        } catch (const engine::IoError& e) {
            // An unreadable file is noted, and the entries of the other one are still returned.
            if (problem) *problem += std::string(e.what()) + "; ";
        }
    }
    return all;
}

void SaveJournal::Apply(std::vector<PackSavedData>& packs,
                        const std::vector<JournalEntry>& entries) {
    if (entries.empty()) return;
    Index index = IndexOf(packs);
    for (const JournalEntry& e : entries) ApplyOne(packs, index, e);
}

#ifdef __EMSCRIPTEN__

struct SaveJournal::Writer {};

SaveJournal::SaveJournal(std::vector<PackSavedData>, std::optional<std::string>) {
    OpenFresh();
}

SaveJournal::~SaveJournal() {
    if (_fd >= 0) ::close(_fd);
}

void SaveJournal::Append(const JournalEntry& entry) {
    const std::string bytes = EncodeEntry(entry);
    WriteAll(_fd, bytes, JournalPath());
    _bytes += bytes.size();
    engine::NotifyFileWritten(JournalPath());
}

// Writes no save file itself, so the caller must have written the packs before this drops the
// records. The journal keeps its opening bytes and the next record follows them.
std::string SaveJournal::Replace(std::vector<PackSavedData>) {
    // The save file holds everything now: the journals hold nothing it lacks.
    if (::ftruncate(_fd, static_cast<off_t>(MAGIC.size())) != 0)
        Fail("cannot empty", JournalPath(), errno);
    _bytes = 0;
    std::error_code ec;
    fs::remove(SealedJournalPath(), ec);
    engine::NotifyFileWritten(JournalPath());
    return {};
}

// Nothing is folded in the background here, so there is no late error to hand over and the flag is
// left alone.
std::optional<std::string> SaveJournal::TakeError(bool&) {
    return std::nullopt;
}

std::string SaveJournal::Flush() {
    return {};
}

void SaveJournal::Close(std::vector<PackSavedData> saved) {
    Replace(std::move(saved));
    ::close(_fd);
    _fd = -1;
    std::error_code ec;
    fs::remove(JournalPath(), ec);
    engine::NotifyFileWritten(JournalPath());
}

#else

struct SaveJournal::Writer {
    explicit Writer(SaveJournal& owner) : journal(owner) {}

    SaveJournal& journal;
    std::mutex m;
    std::condition_variable wake, done;
    // Shared, under m.
    std::vector<JournalEntry> entries;
    // Packs that are to replace the whole mirror; entries waiting beside it are newer and go on
    // top.
    std::optional<std::vector<PackSavedData>> snapshot;
    bool foldNow = false, stop = false;
    // Tickets: Flush raises requested and waits until folded has reached its number.
    std::uint64_t requested = 0, folded = 0;
    std::string lastResult;
    std::optional<std::string> error;
    bool recovered = false;
    // Counts the records in the current journal since it was last started afresh; Close deletes
    // the file only at zero.
    std::size_t appendsSinceSeal = 0;
    // The writer's own.
    std::vector<PackSavedData> mirror;
    Index index;
    // The save file's last known bytes and its stamp at that time; Fold leaves out the write only
    // if both still match.
    std::optional<std::string> onDisk, stamp;
    // When the oldest change not yet folded came in; empty when the save file is up to date.
    std::optional<std::chrono::steady_clock::time_point> dirtySince;
    // Changed by Fold under m, because Close reads it from the caller's thread.
    bool failing = false;
    // The thread runs while there is work and ends when there is none (a still game keeps no
    // thread of its own); the next change starts it again. Under m.
    bool running = false;
    std::thread thread;

    // Under m.
    void EnsureRunning() {
        if (running) return;
        if (thread.joinable()) thread.join();  // it has ended: it cleared `running` last
        running = true;
        thread = std::thread([this] { Run(); });
    }

    // Swaps, so both arguments must come in empty or their contents would go back into the shared
    // queue. Absorb leaves them empty for the next round. Call under m.
    void Take(std::vector<JournalEntry>& e, std::optional<std::vector<PackSavedData>>& s) {
        e.swap(entries);
        s.swap(snapshot);
    }

    // The snapshot goes first, since Replace clears the queue when it sets one and whatever is
    // queued came later. dirtySince keeps its first time, so a steady flow of changes cannot put
    // the fold off.
    void Absorb(std::vector<JournalEntry>& e, std::optional<std::vector<PackSavedData>>& s) {
        if (s) {
            mirror = std::move(*s);
            index = IndexOf(mirror);
            s.reset();
            if (!dirtySince) dirtySince = std::chrono::steady_clock::now();
        }
        for (const JournalEntry& entry : e) ApplyOne(mirror, index, entry);
        if (!e.empty() && !dirtySince) dirtySince = std::chrono::steady_clock::now();
        e.clear();
    }

    void Run() {
        std::vector<JournalEntry> e;
        std::optional<std::vector<PackSavedData>> s;
        for (;;) {
            bool fold = false, quit = false;
            {
                std::unique_lock lock(m);
                auto ready = [&] { return stop || foldNow || !entries.empty() || snapshot; };
                // The test and the clearing of running share one hold of m: an Append either
                // queues its entry in time to be seen here or finds running false and starts a new
                // thread.
                if (!ready() && !dirtySince) {
                    running = false;
                    return;
                }
                if (dirtySince)
                    wake.wait_until(lock,
                                    *dirtySince + std::chrono::duration<double>(FOLD_SECONDS),
                                    ready);
                else
                    wake.wait(lock, ready);
                Take(e, s);
                fold = foldNow;
                quit = stop;
            }
            // Noted now because Absorb empties the list.
            const bool appended = !e.empty();
            Absorb(e, s);
            // What the caller appended is in the kernel already; this makes it last a power cut.
            if (appended) ::fdatasync(journal._fd);
            const bool due = dirtySince && std::chrono::steady_clock::now() >=
                                               *dirtySince +
                                                   std::chrono::duration<double>(FOLD_SECONDS);
            if (fold || due) Fold();
            // Stopping does not force a fold. Changes not yet folded stay in the journal for the
            // next start.
            if (quit) return;
        }
    }

    void Fold() {
        std::uint64_t ticket = 0;
        bool asked = false;
        std::vector<JournalEntry> e;
        std::optional<std::vector<PackSavedData>> s;
        {
            std::lock_guard lock(m);
            // Taken in the same hold of m as Seal, so each record that goes into the sealed
            // journal is also in the mirror written below. Apart, a record could be sealed and
            // then deleted without reaching the save file.
            Take(e, s);
            foldNow = false;
            // A Flush that comes after this gets a higher number and waits for the next fold,
            // which is sure to include its changes.
            ticket = requested;
            asked = requested > folded;
            Seal();
        }
        Absorb(e, s);
        std::string result;
        try {
            // Encoding and writing run without m, so Append does not wait for the disk work of a
            // fold.
            std::string bytes = ServiceSaveData::EncodePacks(mirror);
            const std::string path =
                ServiceSaveData::GetPath(std::string(LevelsController::FILENAME));
            // The same bytes in the same, untouched file: writing them again changes nothing.
            if (!onDisk || *onDisk != bytes || !stamp ||
                ServiceSaveData::FileStamp(path) != stamp) {
                ServiceSaveData::SaveBytes(bytes, std::string(LevelsController::FILENAME));
                stamp = ServiceSaveData::FileStamp(path);
            }
            // Reached only when the save file is in place, so after a failed write the old bytes
            // still stand for the file.
            onDisk = std::move(bytes);
            std::error_code ec;
            // Removed only after the save file is written. A kill in between replays changes the
            // file already has, which sets the same values again.
            fs::remove(SealedJournalPath(), ec);
            SyncFolder(JournalPath().parent_path());
            dirtySince.reset();
        } catch (const std::exception& x) {
            result = x.what();
            // Tried again a while later; the journal keeps every change meanwhile.
            dirtySince = std::chrono::steady_clock::now();
        }
        std::lock_guard lock(m);
        // Moves on after a failure too; otherwise Flush would wait for ever instead of returning
        // the error text.
        folded = ticket;
        lastResult = result;
        if (!result.empty()) {
            // A fold the caller waits for tells the caller; one of the writer's own, later.
            if (!asked) error = result;
            failing = true;
        } else if (failing) {
            failing = false;
            recovered = true;
        }
        done.notify_all();
    }

    // Under m: the journal so far becomes the sealed one, unless a sealed one waits still (a
    // fold that failed); new records go to a fresh journal.
    void Seal() {
        std::error_code ec;
        // Renaming over a waiting sealed journal would lose its records. The current journal just
        // goes on growing until a later fold can seal it.
        if (fs::exists(fs::symlink_status(SealedJournalPath(), ec))) return;
        if (::rename(JournalPath().c_str(), SealedJournalPath().c_str()) != 0) return;
        try {
            // The rename does not disturb the open descriptor: _fd still refers to the sealed file
            // until the fresh one has its opening bytes.
            const int fd = OpenForAppend(JournalPath());
            WriteAll(fd, MAGIC, JournalPath());
            ::close(journal._fd);
            // Append uses _fd under m, which is held here. Run may sync it without the lock
            // because this thread is the one that changes it.
            journal._fd = fd;
            journal._bytes = MAGIC.size();
            appendsSinceSeal = 0;
        } catch (const engine::IoError&) {
            // Appends go on into the sealed one, which then stays until a fold succeeds.
        }
    }
};

// saved must already include what the earlier journals hold: OpenFresh moves those records into
// the sealed journal without applying them to the mirror, and the first fold deletes it. Without
// onDisk that fold always writes. No thread starts until there is work.
SaveJournal::SaveJournal(std::vector<PackSavedData> saved, std::optional<std::string> onDisk) {
    OpenFresh();
    _writer = new Writer(*this);
    _writer->stamp = ServiceSaveData::FileStamp(
        ServiceSaveData::GetPath(std::string(LevelsController::FILENAME)));
    _writer->mirror = std::move(saved);
    _writer->index = IndexOf(_writer->mirror);
    _writer->onDisk = std::move(onDisk);
}

// The thread must be joined before the writer and the descriptor go, since it uses both.
SaveJournal::~SaveJournal() {
    if (_writer) {
        {
            std::lock_guard lock(_writer->m);
            _writer->stop = true;
        }
        _writer->wake.notify_one();
        if (_writer->thread.joinable()) _writer->thread.join();
        delete _writer;
    }
    if (_fd >= 0) ::close(_fd);
}

void SaveJournal::Append(const JournalEntry& entry) {
    const std::string bytes = EncodeEntry(entry);
    {
        std::lock_guard lock(_writer->m);
        // The file comes first: if the write throws, the entry is not queued and the mirror does
        // not get it. Both steps share one hold of m, so Seal cannot fall between them.
        WriteAll(_fd, bytes, JournalPath());
        _bytes += bytes.size();
        ++_writer->appendsSinceSeal;
        _writer->entries.push_back(entry);
        _writer->EnsureRunning();
    }
    _writer->wake.notify_one();
    engine::NotifyFileWritten(JournalPath());
}

// Blocks until the snapshot is folded and returns the error text, empty on success.
std::string SaveJournal::Replace(std::vector<PackSavedData> saved) {
    {
        std::lock_guard lock(_writer->m);
        _writer->snapshot = std::move(saved);
        _writer->entries.clear();  // the snapshot holds them
    }
    return Flush();
}

std::string SaveJournal::Flush() {
    std::unique_lock lock(_writer->m);
    _writer->foldNow = true;
    _writer->EnsureRunning();
    // If a fold with ticket 4 is under way, this call gets 5 and waits for the next one, which
    // foldNow sets off.
    const std::uint64_t ticket = ++_writer->requested;
    _writer->wake.notify_one();
    _writer->done.wait(lock, [&] { return _writer->folded >= ticket; });
    return _writer->lastResult;
}

std::optional<std::string> SaveJournal::TakeError(bool& recovered) {
    std::lock_guard lock(_writer->m);
    recovered = _writer->recovered;
    _writer->recovered = false;
    auto e = std::move(_writer->error);
    // Moving from an optional leaves it engaged, so without the reset the next call would report
    // an empty error.
    _writer->error.reset();
    return e;
}

void SaveJournal::Close(std::vector<PackSavedData> saved) {
    bool unfolded = false;
    {
        std::lock_guard lock(_writer->m);
        // Records since the last seal, a snapshot not yet taken or a failed last fold each mean
        // that the save file may lack something.
        unfolded = _writer->appendsSinceSeal > 0 || _writer->snapshot || _writer->failing;
    }
    // The save file holds everything folded so far; only what came after needs a fold.
    const bool written = !unfolded || Replace(std::move(saved)).empty();
    std::lock_guard lock(_writer->m);
    std::error_code ec;
    // The journal goes only if the fold succeeded, nothing was appended meanwhile and no sealed
    // journal waits. Nothing may be appended afterwards: _fd stays open on the deleted file until
    // the destructor.
    if (written && _writer->appendsSinceSeal == 0 &&
        !fs::exists(fs::symlink_status(SealedJournalPath(), ec))) {
        fs::remove(JournalPath(), ec);
        SyncFolder(JournalPath().parent_path());
    }
}

#endif

void SaveJournal::OpenFresh() {
    // What earlier journals hold was read before this; it goes into one sealed journal, written
    // whole before the old ones go, so that a kill during this start loses none of it. New
    // records then go to an empty journal (never after a torn record, which would hide them).
    std::string problem;
    std::vector<JournalEntry> earlier = ReadAll(&problem);
    std::error_code ec;
    const bool any = fs::exists(fs::symlink_status(JournalPath(), ec)) ||
                     fs::exists(fs::symlink_status(SealedJournalPath(), ec));
    if (any) {
        std::string sealed = EmptyJournal();
        for (const JournalEntry& e : earlier) sealed += EncodeEntry(e);
        // Replaces an earlier sealed journal in one step. Its records are in the new text too,
        // ahead of those from the current journal.
        engine::WriteFileAtomic(SealedJournalPath(), sealed);
        fs::remove(JournalPath(), ec);
    }
    // The removal above ignores its error, so O_TRUNC also empties a journal that could not be
    // removed.
    _fd = OpenForAppend(JournalPath(), O_TRUNC);
    WriteAll(_fd, MAGIC, JournalPath());
    _bytes = MAGIC.size();
}
