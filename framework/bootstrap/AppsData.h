// The configuration asset of every application bundle the build may run as.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/bootstrap/AppData.h"

class AppsData {
public:
    // File name of the asset in the content folder's config/ folder.
    static constexpr std::string_view FILE_NAME = "apps.json";

    std::vector<AppData> _appsData;

    // The entries in file order.
    const std::vector<AppData>& Apps() const { return _appsData; }
    // The first entry whose AppBundle equals `bundle` character for character; null when none.
    const AppData* Find(std::string_view bundle) const;

    // Reads the asset from JSON text; null with `error` naming the file and the field when the
    // text does not fit the records.
    static std::unique_ptr<AppsData> FromJson(std::string_view text, std::string_view fileName,
                                              std::string* error);
    // Reads the asset from a file (at most ConfigLimits::MAX_FILE_BYTES).
    static std::unique_ptr<AppsData> LoadFile(const std::filesystem::path& path,
                                              std::string* error);
    // config/apps.json of the content folder.
    static std::filesystem::path DefaultPath();
};
