// Language member names.
#include "framework/services/LanguageId.h"

#include <string>

#include "engine/core/EnumNames.h"

namespace org::velmora::framework::models {

namespace {

// Translates between LanguageId members and their spelled names through one table that both
// functions below read. ServiceLocalization writes the name to the preferences and looks it up
// again at Init, so a changed spelling here makes an already stored choice fall back to the
// default language.
constexpr auto kNames = engine::MakeEnumNames<LanguageId>({
    {LanguageId::Afrikaans, "Afrikaans"},
    {LanguageId::Arabic, "Arabic"},
    {LanguageId::Basque, "Basque"},
    {LanguageId::Belarusian, "Belarusian"},
    {LanguageId::Bulgarian, "Bulgarian"},
    {LanguageId::Catalan, "Catalan"},
    {LanguageId::Chinese, "Chinese"},
    {LanguageId::Czech, "Czech"},
    {LanguageId::Danish, "Danish"},
    {LanguageId::Dutch, "Dutch"},
    {LanguageId::English, "English"},
    {LanguageId::Estonian, "Estonian"},
    {LanguageId::Faroese, "Faroese"},
    {LanguageId::Finnish, "Finnish"},
    {LanguageId::French, "French"},
    {LanguageId::German, "German"},
    {LanguageId::Greek, "Greek"},
    {LanguageId::Hebrew, "Hebrew"},
    {LanguageId::Hungarian, "Hungarian"},
    {LanguageId::Icelandic, "Icelandic"},
    {LanguageId::Indonesian, "Indonesian"},
    {LanguageId::Italian, "Italian"},
    {LanguageId::Japanese, "Japanese"},
    {LanguageId::Korean, "Korean"},
    {LanguageId::Latvian, "Latvian"},
    {LanguageId::Lithuanian, "Lithuanian"},
    {LanguageId::Norwegian, "Norwegian"},
    {LanguageId::Polish, "Polish"},
    {LanguageId::Portuguese, "Portuguese"},
    {LanguageId::Romanian, "Romanian"},
    {LanguageId::Russian, "Russian"},
    {LanguageId::SerboCroatian, "SerboCroatian"},
    {LanguageId::Slovak, "Slovak"},
    {LanguageId::Slovenian, "Slovenian"},
    {LanguageId::Spanish, "Spanish"},
    {LanguageId::Swedish, "Swedish"},
    {LanguageId::Thai, "Thai"},
    {LanguageId::Turkish, "Turkish"},
    {LanguageId::Ukrainian, "Ukrainian"},
    {LanguageId::Vietnamese, "Vietnamese"},
    {LanguageId::ChineseSimplified, "ChineseSimplified"},
    {LanguageId::ChineseTraditional, "ChineseTraditional"},
    {LanguageId::Unknown, "Unknown"},
});
// Breaks the build when the number of rows and LANGUAGE_ID_COUNT differ. It compares counts only,
// not which members are listed.
static_assert(kNames.entries().size() == LANGUAGE_ID_COUNT);

}  // namespace

// A value without a row comes out as its decimal number, so log lines and the stored preference
// still get some text.
std::string LanguageIdName(LanguageId id) {
    if (auto name = kNames.Find(id)) return std::string(*name);
    return std::to_string(static_cast<int>(id));
}

// The result is empty when the table finds no member for the text; GetLanguage takes that as the
// cue for the default language.
std::optional<LanguageId> LanguageIdFromName(std::string_view name) {
    return kNames.Parse(name);
}

}  // namespace org::velmora::framework::models
