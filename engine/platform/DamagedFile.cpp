// Renaming a damaged file aside with a time stamp.
#include "engine/platform/DamagedFile.h"

#include <string>
#include <system_error>

namespace engine {

std::optional<std::filesystem::path> MoveDamagedFileAside(const std::filesystem::path& path,
                                                          UtcTimePoint now) {
    const std::string base = path.filename().string() + ".damaged-" + FormatFileStampUtc(now);
    for (int attempt = 1; attempt <= 100; ++attempt) {
        auto name = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        auto target = path.parent_path() / name;
        std::error_code ec;
        // Never replace an earlier damaged copy: it may be the only trace of older data.
        if (std::filesystem::exists(target, ec) || ec) continue;
        std::filesystem::rename(path, target, ec);
        if (!ec) return target;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace engine
