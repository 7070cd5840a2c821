// Platform names and the locale-to-language table.
#include "engine/platform/Device.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine {

// The switch has no default case, so compilers that check enum switches can point out an
// enumerator added without a name here.
std::string_view RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxDesktop:
            return "Linux";
        case RuntimePlatform::WindowsDesktop:
            return "Windows";
        case RuntimePlatform::MacDesktop:
            return "macOS";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhone:
            return "iOS";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

// A platform added to the enum counts as a desktop until it is listed here.
bool IsMobilePlatform(RuntimePlatform platform) {
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhone;
}

std::string LanguageNameFromLocale(std::string_view locale) {
    // "ll_CC.codeset@modifier": only the language and the territory matter here.
    auto cut = locale.find_first_of(".@");
    // The codeset has to go before the separator search, because "UTF-8" holds a '-' itself:
    // "en.UTF-8" would otherwise split into "en.UTF" and "8".
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    auto sep = locale.find_first_of("_-");
    // Without a separator sep is npos, so the whole text becomes the language and the region stays
    // empty: "ja" gives "ja" and "".
    std::string lang(locale.substr(0, sep));
    std::string region(sep == std::string_view::npos ? std::string_view{} : locale.substr(sep + 1));
    // Case is folded so the exact comparisons below match "PT_br" as well as "pt_BR"; the lambdas
    // take unsigned char because tolower and toupper are undefined for negative values.
    std::transform(lang.begin(), lang.end(), lang.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::transform(region.begin(), region.end(), region.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });

    // Chinese is the one language whose name depends on the region, so it is settled before the
    // table, which has no "zh" row. "zh_TW.UTF-8" arrives as "zh" and "TW" and gives
    // "ChineseTraditional"; plain "zh" gives "Chinese".
    if (lang == "zh") {
        if (region == "TW" || region == "HK" || region == "MO" || region == "HANT")
            return "ChineseTraditional";
        if (region == "CN" || region == "SG" || region == "HANS") return "ChineseSimplified";
        return "Chinese";
    }
    static constexpr std::pair<std::string_view, std::string_view> kTable[] = {
        {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
        {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
        {"cs", "Czech"},         {"da", "Danish"},        {"nl", "Dutch"},
        {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
        {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
        {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},
        {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},
        {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
        {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},
        {"no", "Norwegian"},     {"nb", "Norwegian"},     {"nn", "Norwegian"},
        {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
        {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
        {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},
        {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},
        {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},
        {"vi", "Vietnamese"},
    };
    // The whole code must match, and several codes may share a name, as "he" and "iw" do.
    for (const auto& [code, name] : kTable)
        if (lang == code) return std::string(name);
    // The "C" and "POSIX" locales end here, as does an empty one.
    return "Unknown";
}

}  // namespace engine
