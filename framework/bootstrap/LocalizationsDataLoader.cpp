// Language list reading with checked content paths and bounded, UTF-8 language files.
#include "framework/bootstrap/LocalizationsDataLoader.h"

#include "engine/core/Utf8.h"
#include "engine/platform/Storage.h"
#include "framework/bootstrap/ConfigJson.h"
#include "framework/debug/Log.h"

namespace org::velmora::framework {

using models::LanguageData;
using models::LanguageId;

namespace {

// Loads the language list and then the text of each language in it. LoadDefault reads
// localizations.json and passes its text to FromJson, which walks it with ConfigObject and checks
// each path with IsSafeContentPath before ReadLanguageFile opens the file. A fault in the list,
// such as an unknown language name or a refused path, rejects the whole list, while an unreadable
// language file costs only that language its text.
LanguageId ReadLanguageId(ConfigObject& o, std::string_view name, LanguageId fallback) {
    std::string text;
    o.String(name, text);
    // An absent field and an empty string both take the fallback; only non-empty text that names
    // no language is an error.
    if (text.empty()) return fallback;
    auto id = models::LanguageIdFromName(text);
    if (!id) o.Fail(name, "\"" + text + "\" is not a language name");
    return *id;
}

}  // namespace

bool LocalizationsDataLoader::IsSafeContentPath(std::string_view path) {
    if (path.empty() || path.size() > 256 || path.front() == '/') return false;
    std::size_t start = 0;
    // The <= lets the loop see the empty part after a trailing slash: in "lang/" the second round
    // starts at 5, the size, finds an empty part and refuses the path.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            // Leaves out backslash and colon, so Windows separators and drive letters are refused,
            // as are spaces and letters outside ASCII.
            bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
            if (!plain) return false;
        }
        start = end + 1;
    }
    return true;
}

std::shared_ptr<const models::TextAsset> LocalizationsDataLoader::ReadLanguageFile(
    const std::filesystem::path& path, std::string* error) {
    auto text = ReadConfigFile(path, error, MAX_LANGUAGE_FILE_BYTES);
    if (!text) return nullptr;
    // Editors on some systems start UTF-8 text with a byte-order mark; it is no part of the
    // first key.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text->starts_with(kBom)) text->erase(0, kBom.size());
    const std::string name = path.filename().string();
    auto refuse = [&](const std::string& why) -> std::shared_ptr<const models::TextAsset> {
        if (error) *error = name + ": " + why;
        return nullptr;
    };
    // Tested after the mark is dropped, so a file holding nothing but the mark counts as empty.
    if (text->empty()) return refuse("the language file is empty");
    // NUL is valid UTF-8, so it needs a check of its own. The offset counts from after a dropped
    // mark, three bytes less than in the file.
    if (auto nul = text->find('\0'); nul != std::string::npos)
        return refuse("a NUL byte at offset " + std::to_string(nul) +
                      "; a language file holds text only");
    if (!engine::IsValidUtf8(*text)) return refuse("not valid UTF-8 text");
    auto asset = std::make_shared<models::TextAsset>();
    asset->name = path.filename().string();
    asset->text = std::move(*text);
    return asset;
}

std::shared_ptr<models::LocalizationsData> LocalizationsDataLoader::FromJson(
    std::string_view text, std::string_view fileName, const std::filesystem::path& contentFolder,
    std::string* error) {
    return BuildConfigRecord(text, fileName, error, [&](ConfigObject& top) {
        auto data = std::make_shared<models::LocalizationsData>();
        data->DefaultLanguageId = ReadLanguageId(top, "DefaultLanguageId", LanguageId::English);
        top.ObjectArray("Languages", [&](ConfigObject& item, std::size_t) {
            LanguageData language;
            language.Id = ReadLanguageId(item, "Id", LanguageId::English);
            std::string file;
            item.String("File", file);
            // An absent "File" leaves the string empty, which is refused too, so the field is
            // required. The check must precede the join below, where an absolute path would
            // replace contentFolder.
            if (!IsSafeContentPath(file))
                item.Fail("File", "\"" + file + "\" is not a plain path inside the content folder");
            // Kept apart from `error`, so a failed language file does not leave an error text
            // behind a list that loads.
            std::string fileError;
            language.File = ReadLanguageFile(contentFolder / file, &fileError);
            if (!language.File) debug::Log::E("LocalizationsData.Load", fileError);
            data->Languages.push_back(std::move(language));
        });
        return data;
    });
}

std::shared_ptr<models::LocalizationsData> LocalizationsDataLoader::LoadDefault(
    std::string* error) {
    auto content = engine::Storage::ContentFolder();
    auto path = content / "config" / FILE_NAME;
    // The list keeps the default limit of 1 MiB; language files may have 2 MiB.
    auto text = ReadConfigFile(path, error);
    if (!text) return nullptr;
    return FromJson(*text, FILE_NAME, content, error);
}

}  // namespace org::velmora::framework
