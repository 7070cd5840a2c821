// Language member names.
#include "framework/services/LanguageId.h"

#include <array>
#include <string>

namespace org::velmora::framework::models {

namespace {

constexpr std::array<std::string_view, LANGUAGE_ID_COUNT> kNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};

}  // namespace

std::string LanguageIdName(LanguageId id) {
    int value = static_cast<int>(id);
    if (value < 0 || value >= LANGUAGE_ID_COUNT) return std::to_string(value);
    return std::string(kNames[static_cast<std::size_t>(value)]);
}

std::optional<LanguageId> LanguageIdFromName(std::string_view name) {
    for (int i = 0; i < LANGUAGE_ID_COUNT; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<LanguageId>(i);
    return std::nullopt;
}

}  // namespace org::velmora::framework::models
