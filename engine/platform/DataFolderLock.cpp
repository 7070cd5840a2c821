// The data-folder lock: flock on a lock file that holds the owner's process id.
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/platform/GuardedFile.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

int g_fd = -1;
fs::path g_folder;

// What the holder wrote: its process id, or "" when the file holds something else.
std::string HolderOf(int fd) {
    char buf[32] = {};
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return {};
    std::string text(buf, static_cast<std::size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return {};
    return "process " + text;
}

}  // namespace

DataFolderLock::Result DataFolderLock::Acquire(const fs::path& folder, std::string& detail) {
    detail.clear();
    if (g_fd >= 0 && g_folder == folder) return Result::Locked;
    Release();
    const fs::path file = folder / kFileName;
    // Never through a symlink planted in the lock file's place, and never a pipe, socket or
    // device: flock on one of those would not keep a second game out.
    int fd = -1;
    bool writable = true;
    try {
        fd = OpenRegularFile(file, O_RDWR | O_CREAT, 0644);
    } catch (const NotARegularFile& e) {
        detail = e.what();
        return Result::Refused;
    } catch (const IoError& e) {
        // A read-only folder may still hold the file from an earlier run; flock needs no write
        // access. Without one, the folder is used unlocked.
        writable = false;
        try {
            fd = OpenRegularFile(file, O_RDONLY, 0);
        } catch (const NotARegularFile& refused) {
            detail = refused.what();
            return Result::Refused;
        } catch (const IoError& again) {
            // Why the file could not be made: a missing file only adds that there is none.
            std::error_code ec;
            detail = fs::exists(fs::symlink_status(file, ec)) ? again.what() : e.what();
            return Result::Unavailable;
        }
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        int err = errno;
        if (err == EWOULDBLOCK) {
            detail = HolderOf(fd);
            ::close(fd);
            return Result::InUse;
        }
        detail = "cannot lock " + file.string() + ": " + std::strerror(err);
        ::close(fd);
        return Result::Unavailable;
    }
    if (writable) {
        // Who holds it, for the message a second game shows; a failure here changes nothing.
        std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd, 0) == 0) {
            [[maybe_unused]] ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
        }
    }
    g_fd = fd;
    g_folder = folder;
    return Result::Locked;
}

bool DataFolderLock::Holds(const fs::path& folder) {
    return g_fd >= 0 && g_folder == folder;
}

void DataFolderLock::Release() {
    if (g_fd >= 0) ::close(g_fd);
    g_fd = -1;
    g_folder.clear();
}

}  // namespace engine
