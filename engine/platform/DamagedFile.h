// Keeps a file that cannot be decoded by renaming it aside, so nothing overwrites it later.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/platform/UtcTime.h"

namespace engine {

// Renames `path` to "<name>.damaged-<UTC stamp>" in the same folder (with "-2", "-3", ... if
// that name is taken). Returns the new path, or nothing when the rename failed; never throws.
std::optional<std::filesystem::path> MoveDamagedFileAside(const std::filesystem::path& path,
                                                          UtcTimePoint now);

}  // namespace engine
