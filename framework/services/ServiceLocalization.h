// Texts of the current interface language by key, one language file loaded at a time, the choice
// kept in the stored preferences.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "framework/services/LocalizationsData.h"

namespace org::velmora::framework::services {

class ServiceLocalization {
public:
    static constexpr std::string_view SEPARATOR = "___";
    static constexpr std::string_view CURRENT_LANGUAGE_KEY = "CurrentLanguage";

    // The one localization service, made on first use with an empty map.
    static ServiceLocalization& Instance();
    static bool HasInstance() { return _instance != nullptr; }
    static void ResetInstance();

    // Takes the language list, picks the stored language (the default without one) and loads
    // its texts, or the default language's when it has none.
    void Init(std::shared_ptr<const models::LocalizationsData> data);
    // The text of `id` in the current language; `id` itself when there is none.
    std::string GetStrById(std::string_view id);
    // Switches to `id`, stores its name and raises OnChangeLanguage; a language without data
    // falls back to the default one.
    void ChangeLanguage(models::LanguageId id);

    models::LanguageId CurrentLanguage() const { return _currentLanguage; }
    void SetCurrentLanguage(models::LanguageId id) { _currentLanguage = id; }

    // Raised after a language change, once the new texts are loaded and the choice stored.
    engine::Event<> OnChangeLanguage;

    // The first language entry with this id; null when none (or before Init).
    const models::LanguageData* GetLanguageData(models::LanguageId id) const;
    // The member named exactly `id`, else the default language.
    models::LanguageId GetLanguage(std::string_view id) const;
    // Replaces the map with the pairs of one language file; an absent file changes nothing.
    void InitMap(const models::TextAsset* file);
    // Kept for the editor tools; checks nothing at run time.
    void CheckWordsInAllLanguages() {}

    bool isInit() const { return _isInit; }
    // Number of texts loaded now.
    int Count() const { return static_cast<int>(_textsMap.size()); }

private:
    ServiceLocalization() = default;
    void ChangeLanguage(models::LanguageId id, bool isFallback);

    bool _isInit = false;
    std::shared_ptr<const models::LocalizationsData> _localizationsData;
    std::map<std::string, std::string, std::less<>> _textsMap;
    models::LanguageId _currentLanguage = models::LanguageId::English;

    static std::unique_ptr<ServiceLocalization> _instance;
};

}  // namespace org::velmora::framework::services
