// A file of lines that only grows at its end and moves aside at a size, keeping a few old ones:
// the log and the analytics events.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {

class RotatingFile {
public:
    // `maxBytes` 0 lets the file grow without bound; `keep` old files (path.1 the newest) stay.
    struct Bounds {
        std::uintmax_t maxBytes = 0;
        int keep = 0;
    };

    RotatingFile(std::filesystem::path path, Bounds bounds);
    ~RotatingFile();
    RotatingFile(const RotatingFile&) = delete;
    RotatingFile& operator=(const RotatingFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool IsOpen() const { return fd_ >= 0; }

    // Opens the file for appending through the guarded open (OpenRegularFile), creating it; a
    // file already past its bound (an old run's, or a smaller bound now) moves aside first.
    // Throws NotARegularFile when something else stands in its place, IoError otherwise.
    void Open();
    void Close();

    // Appends `line` (ending in '\n') in one write, first ending a line that a crash cut short,
    // so that it cannot swallow this one; fsyncs when `sync`. Once the file has passed its bound
    // it moves aside and a fresh one is opened for the next line. Opens the file when it is not
    // open. Throws IoError: the line is lost, the lines before it stay.
    void Append(std::string_view line, bool sync);

private:
    void MoveAsideAndReopen();

    std::filesystem::path path_;
    Bounds bounds_;
    int fd_ = -1;
    std::uintmax_t size_ = 0;
    bool lineOpen_ = false;  // the file does not end with a newline
};

// path.(keep-1) becomes path.keep, ..., path becomes path.1; the oldest falls off. Only regular
// files are moved or removed: a folder, pipe or symlink in a numbered place is left alone, and
// what would have moved onto it stays where it is; path itself is then removed, so that the bound
// holds. With `keep` 0 path is removed.
void MoveAsideNumbered(const std::filesystem::path& path, int keep);

}  // namespace engine
