// Atomic replace of a file: temporary file, fsync, rename, fsync of the folder.
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace engine {
namespace {

constexpr std::string_view kTempMarker = ".tmp-";
// Room the temporary file's name keeps for its own additions: the dot, the marker, the process
// tag (up to 10 digits, a dash, 8 hex digits), a dash and a counter of up to 10 digits.
constexpr std::size_t kTempNameRoom = 1 + 5 + 19 + 1 + 10;
std::atomic<AtomicWriteFault> g_fault{AtomicWriteFault::None};
std::atomic<unsigned> g_counter{0};
std::function<void(const std::filesystem::path&)> g_afterWrite;

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int err) {
    throw IoError(what + " " + path.string() + ": " + std::strerror(err));
}

// The process id alone does not tell writers apart everywhere (a browser gives every page the
// same one), so a random word chosen once per process goes with it.
const std::string& ProcessTag() {
    static const std::string tag = [] {
        std::random_device device;
        char word[16];
        std::snprintf(word, sizeof word, "%08x", static_cast<unsigned>(device()));
        return std::to_string(::getpid()) + "-" + word;
    }();
    return tag;
}

std::filesystem::path TempPathFor(const std::filesystem::path& path) {
    std::string name(1, '.');
    name.append(BoundedFileName(path.filename().string(), kTempNameRoom));
    name.append(kTempMarker);
    name.append(ProcessTag());
    name.push_back('-');
    name.append(std::to_string(g_counter++));
    return path.parent_path() / name;
}

// Where a write of `path` lands, and the mode and owner an existing file keeps.
struct WriteTarget {
    std::filesystem::path path;
    bool exists = false;
    struct stat st {};
};

// A new file or a regular one is replaced in place; a symlink is refused, or written through to
// the regular file it names when asked. Anything else (a folder, a device, a pipe, a socket, a
// symlink to one of them or to nothing) is refused, so an output can never replace a device node.
WriteTarget ResolveTarget(const std::filesystem::path& path, FinalSymlink symlink) {
    WriteTarget t;
    t.path = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return t;  // new (or unreachable: the create says why)
    if (S_ISLNK(st.st_mode)) {
        if (symlink == FinalSymlink::Refuse)
            throw NotARegularFile("cannot write " + path.string() +
                                  ": it is a symlink, which is not followed");
        char* real = ::realpath(path.c_str(), nullptr);
        if (!real) {
            int err = errno;
            if (err == ENOENT)
                throw NotARegularFile("cannot write " + path.string() +
                                      ": it is a symlink to a file that does not exist");
            Fail("cannot follow the symlink", path, err);
        }
        t.path = real;
        std::free(real);
        if (::stat(t.path.c_str(), &st) != 0) Fail("cannot write", t.path, errno);
        if (!S_ISREG(st.st_mode))
            throw NotARegularFile("cannot write " + path.string() + ": it is a symlink to " +
                                  FileKindName(st.st_mode) + ", which is not a regular file");
    }
    if (!S_ISREG(st.st_mode))
        throw NotARegularFile("cannot write " + path.string() + ": it is " +
                              FileKindName(st.st_mode) + ", which is not a regular file");
    t.exists = true;
    t.st = st;
    return t;
}

void FsyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail("cannot open folder", folder, errno);
    int rc = ::fsync(fd);
    int err = errno;
    ::close(fd);
    // Some file systems cannot fsync a folder; the rename itself already happened.
    if (rc != 0 && err != EINVAL && err != ENOTSUP) Fail("cannot fsync folder", folder, err);
}

}  // namespace

std::string BoundedFileName(std::string_view name, std::size_t room) {
    const std::size_t limit = kMaxFileNameBytes > room ? kMaxFileNameBytes - room : 0;
    if (name.size() <= limit) return std::string(name);
    // 64-bit FNV-1a of the whole name tells apart names that share the kept prefix.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
    char tail[18];
    std::snprintf(tail, sizeof tail, "~%016llx", static_cast<unsigned long long>(hash));
    std::size_t keep = limit > 17 ? limit - 17 : 0;
    // Cut between characters, never inside one: UTF-8 continuation bytes are 10xxxxxx.
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    std::string bounded(name.substr(0, keep));
    bounded.append(tail);
    return bounded;
}

std::string IoErrorCause(std::string_view message) {
    const auto at = message.rfind(": ");
    return std::string(at == std::string_view::npos ? message : message.substr(at + 2));
}

void SetAtomicWriteFaultForTests(AtomicWriteFault fault) {
    g_fault = fault;
}

AtomicWriteFault AtomicWriteFaultForTests() {
    return g_fault;
}

void NotifyFileWritten(const std::filesystem::path& path) {
    if (g_afterWrite) g_afterWrite(path);
}

void SetAfterAtomicWriteHook(std::function<void(const std::filesystem::path&)> hook) {
    g_afterWrite = std::move(hook);
}

void WriteFileAtomic(const std::filesystem::path& requested, std::string_view data,
                     FinalSymlink symlink) {
    const WriteTarget target = ResolveTarget(requested, symlink);
    const auto& path = target.path;
    const auto temp = TempPathFor(path);
    int fd = OpenRegularFileFor("cannot create", temp, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (target.exists) {
        // The replacement keeps the old file's permissions, and its owner where we may set it.
        if (::getuid() == 0 || ::geteuid() == 0) {
            [[maybe_unused]] int rc = ::fchown(fd, target.st.st_uid, target.st.st_gid);
        }
        ::fchmod(fd, target.st.st_mode & 07777);
    }

    auto abandon = [&](const std::string& what, int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        Fail(what, path, err);
    };

    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        if (g_fault == AtomicWriteFault::Write) abandon("cannot write", ENOSPC);
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            abandon("cannot write", errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (g_fault == AtomicWriteFault::Fsync) abandon("cannot fsync", EIO);
    if (::fsync(fd) != 0) abandon("cannot fsync", errno);
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        Fail("cannot close", path, err);
    }
    if (g_fault == AtomicWriteFault::Rename || ::rename(temp.c_str(), path.c_str()) != 0) {
        int err = g_fault == AtomicWriteFault::Rename ? EIO : errno;
        ::unlink(temp.c_str());
        Fail("cannot replace", path, err);
    }
    FsyncFolder(path.parent_path());
    if (g_afterWrite) g_afterWrite(path);
}

std::string ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                          FinalSymlink symlink) {
    // Through the guarded open, so that a pipe in the file's place cannot hang the reader and
    // anything but a regular file (a folder, a pipe, a device) is refused before a byte is read.
    const int fd = OpenRegularFile(path, O_RDONLY, 0, symlink);
    auto fail = [&](const std::string& what, int err) {
        ::close(fd);
        Fail(what, path, err);
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) fail("cannot read", errno);
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        throw IoError(path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    }
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot read", errno);
        }
        if (n == 0) break;  // the file shrank while it was read
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

int RemoveStaleTempFilesOf(const std::filesystem::path& file) {
    // Appended piece by piece: GCC 12 warns (-Wrestrict) on "." + a temporary string.
    std::string prefix = ".";
    prefix += BoundedFileName(file.filename().string(), kTempNameRoom);
    prefix += kTempMarker;
    std::error_code ec;
    int removed = 0;
    const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const auto name = it->path().filename().string();
        if (name.starts_with(prefix) && it->is_regular_file(ec) && !it->is_symlink(ec))
            if (std::filesystem::remove(it->path(), ec)) ++removed;
    }
    return removed;
}

int RemoveStaleTempFiles(const std::filesystem::path& folder) {
    std::error_code ec;
    int removed = 0;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const auto name = it->path().filename().string();
        if (name.size() > 1 && name[0] == '.' && name.find(kTempMarker) != std::string::npos &&
            it->is_regular_file(ec)) {
            if (std::filesystem::remove(it->path(), ec)) ++removed;
        }
    }
    return removed;
}

}  // namespace engine
