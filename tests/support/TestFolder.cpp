// Temporary folders named after the running test and process.
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <system_error>

namespace gmtest {

std::string TestFolderName(std::string_view tag) {
    std::string name = "gm-" + std::string(tag);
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
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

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
    std::filesystem::remove_all(path_, ec);
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::size_t FileCount(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec) return 0;
    return static_cast<std::size_t>(std::distance(it, std::filesystem::directory_iterator()));
}

}  // namespace gmtest
