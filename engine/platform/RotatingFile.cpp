// Appending lines to a bounded file: one write per line, moved aside at its size.
#include "engine/platform/RotatingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/platform/GuardedFile.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Appends lines to a file through one descriptor and keeps the file near a byte bound by renaming
// it to numbered old files. Open measures what is already there and sets size_ and lineOpen_;
// Append relies on both, updates them after each write, and goes to MoveAsideAndReopen once the
// bound is passed. The renaming asks SlotOf about each place first, so that it moves or deletes
// regular files only.
enum class Slot { Missing, Regular, Other };

// lstat does not follow links, so a symlink is Other even when its target is gone. Errors besides
// ENOENT also give Other, so a place that cannot be examined never counts as free.
Slot SlotOf(const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return errno == ENOENT ? Slot::Missing : Slot::Other;
    return S_ISREG(st.st_mode) ? Slot::Regular : Slot::Other;
}

fs::path Numbered(const fs::path& path, int n) {
    return path.string() + "." + std::to_string(n);
}

}  // namespace

void MoveAsideNumbered(const fs::path& path, int keep) {
    if (keep > 0 && SlotOf(Numbered(path, keep)) == Slot::Regular)
        ::unlink(Numbered(path, keep).c_str());
    // Runs from the highest number down so that each target is free in time: with keep 3, .3 is
    // deleted, .2 becomes .3, .1 becomes .2, and then path becomes .1.
    for (int n = keep - 1; n >= 1; --n)
        if (SlotOf(Numbered(path, n)) == Slot::Regular &&
            SlotOf(Numbered(path, n + 1)) == Slot::Missing)
            ::rename(Numbered(path, n).c_str(), Numbered(path, n + 1).c_str());
    if (SlotOf(path) != Slot::Regular) return;
    if (keep > 0 && SlotOf(Numbered(path, 1)) == Slot::Missing &&
        ::rename(path.c_str(), Numbered(path, 1).c_str()) == 0)
        return;
    ::unlink(path.c_str());
}

RotatingFile::RotatingFile(fs::path path, Bounds bounds)
    : path_(std::move(path)), bounds_(bounds) {}

RotatingFile::~RotatingFile() {
    Close();
}

void RotatingFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    // With -1 a second Close does nothing and the next Append opens the file again.
    fd_ = -1;
}

void RotatingFile::Open() {
    Close();
    struct stat st {};
    if (bounds_.maxBytes > 0 && ::lstat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uintmax_t>(st.st_size) > bounds_.maxBytes)
        MoveAsideNumbered(path_, bounds_.keep);
    fd_ = OpenRegularFile(path_, O_WRONLY | O_APPEND | O_CREAT, 0644);
    size_ = 0;
    lineOpen_ = false;
    if (::fstat(fd_, &st) == 0 && st.st_size > 0) {
        size_ = static_cast<std::uintmax_t>(st.st_size);
        // O_APPEND writes still allow a positioned read through another descriptor.
        int reader = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        char last = '\n';
        if (reader >= 0) {
            // If the last byte cannot be read, lineOpen_ stays false and no newline is added.
            if (::pread(reader, &last, 1, st.st_size - 1) == 1) lineOpen_ = last != '\n';
            ::close(reader);
        }
    }
}

void RotatingFile::MoveAsideAndReopen() {
    // A descriptor follows the file, not its name; left open, it would keep writing to the renamed
    // file.
    Close();
    MoveAsideNumbered(path_, bounds_.keep);
    try {
        Open();
    } catch (const IoError&) {
        // This line is written; the next one tries to open the file again and reports.
        Close();
    }
}

void RotatingFile::Append(std::string_view text, bool sync) {
    if (fd_ < 0) Open();
    std::string line;
    // After a file ending in "abc", the text "def\n" goes out as "\ndef\n", still in one write.
    if (lineOpen_) line.push_back('\n');
    line.append(text);
    ssize_t n;
    do {
        n = ::write(fd_, line.data(), line.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0) throw IoError("cannot append to " + path_.string() + ": " + std::strerror(errno));
    size_ += static_cast<std::uintmax_t>(n);
    if (static_cast<std::size_t>(n) != line.size()) {
        // A short write (a full disk): end the cut line so the next one starts cleanly.
        lineOpen_ = ::write(fd_, "\n", 1) != 1;
        if (!lineOpen_) ++size_;
        throw IoError("cannot append all of a line to " + path_.string() + ": " +
                      std::strerror(ENOSPC));
    }
    lineOpen_ = !line.empty() && line.back() != '\n';
    if (sync && ::fsync(fd_) != 0)
        throw IoError("cannot fsync " + path_.string() + ": " + std::strerror(errno));
    // Checked after the write, so a file may exceed the bound by its last line: with maxBytes 100,
    // size 100 stays and 101 moves aside.
    if (bounds_.maxBytes > 0 && size_ > bounds_.maxBytes) MoveAsideAndReopen();
}

}  // namespace engine
