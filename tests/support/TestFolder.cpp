// Temporary folders named after the running test and process.
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <system_error>

namespace gmtest {

// Gives tests temporary folders of their own, small file helpers, and file system entries of
// unusual kinds. A folder's name is built from the tag, the running test and the process, and
// TempFolder creates it on construction and removes it on destruction. MakeThing puts an entry of
// a given kind at a path, and HoldsThing checks later that this kind is still there.
std::string TestFolderName(std::string_view tag) {
    std::string name = "gm-" + std::string(tag);
    // Null when no test is running, as in a benchmark; the name then has only the tag and the
    // process part.
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        name += "-";
        name += info->test_suite_name();
        name += "-";
        name += info->name();
    }
    // Where every process has the same id (WebAssembly under Node), a random word chosen once
    // per process keeps parallel test programs apart.
    static const std::string processTag = [] {
        std::random_device device;
        char word[16];
        std::snprintf(word, sizeof word, "%08x", static_cast<unsigned>(device()));
        return std::to_string(::getpid()) + "-" + word;
    }();
    name += "-" + processTag;
    // Parameterised tests have slashes in their names, which would otherwise turn one folder into
    // nested ones.
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

// The same tag gives the same path within one test, so a second call empties the first call's
// folder. Failing to remove old content is ignored, but failing to create the folder throws.
std::filesystem::path MakeTempFolder(std::string_view tag) {
    auto dir = std::filesystem::temp_directory_path() / TestFolderName(tag);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    return dir;
}

TempFolder::TempFolder(std::string_view tag) : path_(MakeTempFolder(tag)) {}

TempFolder::~TempFolder() {
    std::error_code ec;
    // A test may have made a folder read-only; give the owner its rights back before removing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Counts direct entries of every kind, subfolders included, without descending; a folder that
// cannot be opened counts as 0.
std::size_t FileCount(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec) return 0;
    return static_cast<std::size_t>(std::distance(it, std::filesystem::directory_iterator()));
}

const char* ThingName(Thing thing) {
    switch (thing) {
        case Thing::Folder:
            return "a folder";
        case Thing::Pipe:
            return "a named pipe";
        case Thing::Socket:
            return "a socket";
        case Thing::Device:
            return "a device";
        case Thing::SymlinkToFile:
            return "a symlink to a file";
        case Thing::DanglingSymlink:
            return "a dangling symlink";
    }
    return "?";
}

// Returns false when the system refuses the entry, so a caller can tell that a kind is
// unavailable. Only the symlink kinds use the target.
bool MakeThing(Thing thing, const std::filesystem::path& path,
               const std::filesystem::path& target) {
    std::error_code ec;
    switch (thing) {
        case Thing::Folder:
            return std::filesystem::create_directory(path, ec);
        case Thing::Pipe:
            return ::mkfifo(path.c_str(), 0644) == 0;
        case Thing::Device:
            // Creating a device node needs privileges on Linux, so an ordinary user gets false
            // here.
            return ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
        case Thing::SymlinkToFile:
            // Writes the target only if it is absent, then falls through to make the link. For a
            // dangling link nothing creates the target, so the caller must name one that does not
            // exist.
            if (!std::filesystem::exists(target, ec)) WriteText(target, "outside");
            [[fallthrough]];
        case Thing::DanglingSymlink:
            std::filesystem::create_symlink(target, path, ec);
            return !ec;
        case Thing::Socket: {
            // A socket's address holds about 100 bytes: bind it under a short name, then move it.
            static int count = 0;
            // The process id and the counter keep names apart between processes and between calls.
            const std::string shortName =
                "/tmp/gm-sock-" + std::to_string(::getpid()) + "-" + std::to_string(count++);
            ::sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::snprintf(address.sun_path, sizeof address.sun_path, "%s", shortName.c_str());
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (fd < 0) return false;
            ::unlink(shortName.c_str());
            const bool bound =
                ::bind(fd, reinterpret_cast<const ::sockaddr*>(&address), sizeof address) == 0;
            ::close(fd);
            if (!bound) return false;
            // The socket's file outlives the closed descriptor and can be renamed, though only
            // within one file system; otherwise the short name is removed and the call fails.
            if (::rename(shortName.c_str(), path.c_str()) == 0) return true;
            ::unlink(shortName.c_str());
            return false;
        }
    }
    return false;
}

bool HoldsThing(Thing thing, const std::filesystem::path& path,
                const std::filesystem::path& target) {
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and report the target's kind.
    if (::lstat(path.c_str(), &st) != 0) return false;
    switch (thing) {
        case Thing::Folder:
            return S_ISDIR(st.st_mode);
        case Thing::Pipe:
            return S_ISFIFO(st.st_mode);
        case Thing::Socket:
            return S_ISSOCK(st.st_mode);
        case Thing::Device:
            return S_ISCHR(st.st_mode);
        case Thing::SymlinkToFile:
        // Both symlink kinds pass if the link still stores the same target path; whether the
        // target exists is not checked.
        case Thing::DanglingSymlink: {
            std::error_code ec;
            return S_ISLNK(st.st_mode) && std::filesystem::read_symlink(path, ec) == target;
        }
    }
    return false;
}

}  // namespace gmtest
