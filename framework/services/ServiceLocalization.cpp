// Language files: lines cut at every CR and LF, key before the first "___", text after it.
#include "framework/services/ServiceLocalization.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "framework/debug/Log.h"

namespace org::velmora::framework::services {

using debug::Log;
using models::LanguageData;
using models::LanguageId;
using models::LanguageIdName;

// Holds the texts of one language in a map that InitMap rebuilds from that language's file. Init
// restores the stored choice and ChangeLanguage replaces it; both find the entry through
// GetLanguageData. GetStrById then reads the map and hands back the id itself when it has no text.
// Listeners are told by ChangeLanguage but not by Init.
std::unique_ptr<ServiceLocalization> ServiceLocalization::_instance;

ServiceLocalization& ServiceLocalization::Instance() {
    if (!_instance) _instance.reset(new ServiceLocalization());
    return *_instance;
}

void ServiceLocalization::ResetInstance() {
    _instance.reset();
}

void ServiceLocalization::Init(std::shared_ptr<const models::LocalizationsData> data) {
    if (!data) {
        Log::E("ServiceLocalization.Init", "data is null");
        return;
    }
    _localizationsData = std::move(data);
    // From here on GetStrById logs a missing key; before Init it returns the id silently.
    _isInit = true;
    _currentLanguage = GetLanguage(engine::Preferences::GetString(CURRENT_LANGUAGE_KEY, ""));
    const LanguageData* language = GetLanguageData(_currentLanguage);
    // GetLanguage has already turned unknown names into the default, so this helps only when a
    // known language has no entry in the list.
    if (!language) language = GetLanguageData(_localizationsData->DefaultLanguageId);
    if (!language) {
        Log::E("ServiceLocalization.Init",
               "not find languageData for id = " + engine::Platform::Device().SystemLanguage());
        return;
    }
    InitMap(language->File.get());
}

// The result points into the shared list, so it must not be used after _localizationsData is
// replaced.
const LanguageData* ServiceLocalization::GetLanguageData(LanguageId id) const {
    if (!_localizationsData) return nullptr;
    for (const LanguageData& language : _localizationsData->Languages)
        if (language.Id == id) return &language;
    return nullptr;
}

LanguageId ServiceLocalization::GetLanguage(std::string_view id) const {
    if (auto found = models::LanguageIdFromName(id)) return *found;
    return _localizationsData ? _localizationsData->DefaultLanguageId : LanguageId::English;
}

void ServiceLocalization::InitMap(const models::TextAsset* file) {
    if (!file) {
        Log::E("ServiceLocalization.InitMap", "textAsset is null");
        return;
    }
    // Cleared only after the null check, so the former texts stay in use when the file is absent.
    _textsMap.clear();
    std::string_view text = file->text;
    std::size_t start = 0;
    // With <=, a text that is empty or ends in a line break gives one last empty line, which is
    // skipped; start then passes text.size() and the loop ends.
    while (start <= text.size()) {
        // A CR LF pair gives an extra empty line, which the separator test skips without a log
        // entry.
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Only the first separator splits: "a___b___c" gives key "a" and value "b___c".
        std::size_t at = line.find(SEPARATOR);
        if (at == std::string_view::npos) continue;
        std::string_view key = line.substr(0, at);
        std::string_view value = line.substr(at + SEPARATOR.size());
        if (key.empty() || value.empty()) {
            Log::E("ServiceLocalization.InitMap", "Wrong pair key = '" + std::string(key) +
                                                      "'   value = '" + std::string(value) + "'");
            continue;
        }
        // The first of two equal keys keeps its text.
        if (_textsMap.find(key) != _textsMap.end()) {
            Log::E("ServiceLocalization.InitMap", "Duplicate key '" + std::string(key) + "'");
            continue;
        }
        _textsMap.emplace(std::string(key), std::string(value));
    }
}

std::string ServiceLocalization::GetStrById(std::string_view id) {
    if (!_isInit) return std::string(id);
    if (id.empty()) {
        Log::E("ServiceLocalization.GetStrById", "id is null or empty");
        return std::string(id);
    }
    auto it = _textsMap.find(id);
    if (it != _textsMap.end()) return it->second;
    Log::E("ServiceLocalization.GetStrById", "not find str for id '" + std::string(id) +
                                                 "' for language '" +
                                                 LanguageIdName(_currentLanguage) + "'");
    return std::string(id);
}

void ServiceLocalization::ChangeLanguage(LanguageId id) {
    ChangeLanguage(id, false);
}

void ServiceLocalization::ChangeLanguage(LanguageId id, bool isFallback) {
    if (const LanguageData* language = GetLanguageData(id)) {
        _currentLanguage = id;
        InitMap(language->File.get());
        engine::Preferences::SetString(CURRENT_LANGUAGE_KEY, LanguageIdName(id));
        // LocalizedTextView reads its text again inside this call, so the map must already hold
        // the new language.
        OnChangeLanguage.Invoke();
        return;
    }
    Log::E("ServiceLocalization.ChangeLanguage",
           "no language data for id '" + LanguageIdName(id) + "'");
    // One fallback only: a default language without data must not send this round for ever.
    LanguageId fallback =
        _localizationsData ? _localizationsData->DefaultLanguageId : LanguageId::English;
    // If Thai has no data and the default is English, this calls once more with English; should
    // English have none either, isFallback is true and the second call ends after its log entry.
    if (!isFallback && fallback != id) ChangeLanguage(fallback, true);
}

}  // namespace org::velmora::framework::services
