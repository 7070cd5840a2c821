// Fuzz target of the configuration readers and the language-file parser: any bytes are read or
// refused with a message that names the file, never a crash, a hang or an unbounded allocation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "framework/bootstrap/AppsData.h"
#include "framework/bootstrap/LocalizationsDataLoader.h"
#include "framework/debug/Log.h"
#include "framework/services/ServiceLocalization.h"
#include "selection/themes/ThemesData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Debug::SetEchoToStderr(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    std::string error;
    auto apps = AppsData::FromJson(text, "apps.json", &error);
    if (!apps && error.rfind("apps.json: ", 0) != 0) std::abort();
    if (apps) {
        for (const AppData& app : apps->Apps())
            if (apps->Find(app.AppBundle) == nullptr) std::abort();
    }

    error.clear();
    auto themes = ThemesData::FromJson(text, "themes.json", &error);
    if (!themes && error.rfind("themes.json: ", 0) != 0) std::abort();
    if (themes) {
        if (themes->Themes().empty()) std::abort();
        for (const ThemeInfo& theme : themes->Themes())
            if (!theme.Preview) std::abort();
    }

    // The same bytes as a language file, and as a language list whose files are all missing.
    org::velmora::framework::models::TextAsset asset{"fuzz.txt", std::string(text)};
    auto& localization = org::velmora::framework::services::ServiceLocalization::Instance();
    localization.InitMap(&asset);
    if (localization.Count() > static_cast<int>(size / 4)) std::abort();  // "k___v\n" per text
    error.clear();
    auto languages = org::velmora::framework::LocalizationsDataLoader::FromJson(
        text, "localizations.json", "/nonexistent-content", &error);
    if (!languages && error.rfind("localizations.json: ", 0) != 0) std::abort();
    // The log keeps every entry for the process; a fuzzing process would only grow.
    org::velmora::framework::debug::Log::Logs.clear();
    return 0;
}
