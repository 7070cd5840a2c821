// Opening the game's files without following planted symlinks or hanging on a pipe.
#include "engine/platform/GuardedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

[[noreturn]] void Refuse(const std::string& what, const std::filesystem::path& path, mode_t mode) {
    throw NotARegularFile(what + " " + path.string() + ": it is " + FileKindName(mode) +
                          ", which is not a regular file");
}

}  // namespace

std::string FileKindName(mode_t mode) {
    if (S_ISREG(mode)) return "a regular file";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symlink";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a file";
}

int OpenRegularFile(const std::filesystem::path& path, int flags, mode_t mode,
                    FinalSymlink symlink) {
    return OpenRegularFileFor("cannot open", path, flags, mode, symlink);
}

int OpenRegularFileFor(const std::string& what, const std::filesystem::path& path, int flags,
                       mode_t mode, FinalSymlink symlink) {
    const bool follow = symlink == FinalSymlink::Follow;
    // Look first, so that a device is never opened (opening one may act on it). A missing file
    // is left to the open: with O_CREAT it is made, without it the open says so.
    struct stat before {};
    if ((follow ? ::stat(path.c_str(), &before) : ::lstat(path.c_str(), &before)) == 0 &&
        !S_ISREG(before.st_mode))
        Refuse(what, path, before.st_mode);

    int fd = ::open(path.c_str(),
                    flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (follow ? 0 : O_NOFOLLOW), mode);
    if (fd < 0) {
        const int err = errno;
        // Something took the file's place since it was looked at (a symlink gives ELOOP, a pipe
        // without a reader ENXIO): name it rather than the errno.
        struct stat now {};
        if (::lstat(path.c_str(), &now) == 0 && !S_ISREG(now.st_mode) &&
            !(follow && S_ISLNK(now.st_mode)))
            Refuse(what, path, now.st_mode);
        throw IoError(what + " " + path.string() + ": " + std::strerror(err));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        throw IoError(what + " " + path.string() + ": " + std::strerror(err));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        Refuse(what, path, st.st_mode);
    }
    // A regular file never blocks; writes to it should wait for room like any other file's.
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    return fd;
}

OwnFolder CheckOwnFolder(const std::filesystem::path& folder, std::string* why) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        if (errno == ENOENT) return OwnFolder::Missing;
        if (why) *why = std::string("cannot look at it: ") + std::strerror(errno);
        return OwnFolder::Refused;
    }
    if (S_ISDIR(st.st_mode)) return OwnFolder::Present;
    if (why) *why = "it is " + FileKindName(st.st_mode) + ", not a folder";
    return OwnFolder::Refused;
}

void MakeOwnFolder(const std::filesystem::path& folder) {
    std::string why;
    switch (CheckOwnFolder(folder, &why)) {
        case OwnFolder::Present:
            return;
        case OwnFolder::Refused:
            throw NotARegularFile("cannot create " + folder.string() + ": " + why);
        case OwnFolder::Missing:
            break;
    }
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
        throw IoError("cannot create " + folder.string() + ": " + std::strerror(errno));
    // Made by another hand in the meantime: look again.
    if (CheckOwnFolder(folder, &why) != OwnFolder::Present)
        throw NotARegularFile("cannot create " + folder.string() + ": " + why);
}

}  // namespace engine
