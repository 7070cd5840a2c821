// Reads the language list from assets/config/localizations.json and each language's file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "framework/services/LocalizationsData.h"

namespace org::velmora::framework {

class LocalizationsDataLoader {
public:
    static constexpr std::string_view FILE_NAME = "localizations.json";
    // Largest language file read.
    static constexpr std::size_t MAX_LANGUAGE_FILE_BYTES = 2 << 20;

    // Reads the list from JSON text; language files are paths relative to `contentFolder`.
    // Null with `error` naming the file and the field when the list does not fit. A language
    // whose file cannot be read keeps an absent File, reported on the log.
    static std::shared_ptr<models::LocalizationsData> FromJson(
        std::string_view text, std::string_view fileName,
        const std::filesystem::path& contentFolder, std::string* error);
    // config/localizations.json of the content folder, with the files beside it.
    static std::shared_ptr<models::LocalizationsData> LoadDefault(std::string* error);

    // A content path taken from data: relative, no "." or ".." parts, plain characters only.
    static bool IsSafeContentPath(std::string_view path);
    // Reads one language file: bounded, valid UTF-8 without NUL bytes, not empty, a leading
    // byte-order mark dropped; null with `error` set otherwise.
    static std::shared_ptr<const models::TextAsset> ReadLanguageFile(
        const std::filesystem::path& path, std::string* error);
};

}  // namespace org::velmora::framework
