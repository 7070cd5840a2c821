// The web-address check every opener goes through.
#include "engine/platform/UrlOpener.h"

#include "engine/core/Debug.h"

namespace engine {
namespace {

// Filters which addresses may reach the browser: OpenURL runs its argument through IsWebAddress
// and passes only accepted ones to the virtual OpenWebAddress. A refused address is logged through
// Printable and the caller gets false. Scheme matching folds only the text to lower case, so
// prefixes must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Shown in messages without letting odd bytes into the log.
std::string Printable(std::string_view url) {
    std::string out;
    for (char c : url.substr(0, 200)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (url.size() > 200) out += "...";
    return out;
}

}  // namespace

bool IUrlOpener::IsWebAddress(std::string_view url) {
    if (url.empty() || url.size() > 2048) return false;
    // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
    // unsigned, the second catches them.
    for (char c : url)
        if (c <= 0x20 || c >= 0x7f) return false;
    // Index of the first byte after the scheme: 8 for https, 7 for http.
    std::size_t rest;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // A host must follow: "https:///x", "http://?q" and "https://" are not addresses.
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#' &&
           url[rest] != '@' && url[rest] != ':';
}

bool IUrlOpener::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Debug::LogError("OpenURL: refused \"" + Printable(url) +
                        "\": not an http or https address");
        return false;
    }
    return OpenWebAddress(std::string(url));
}

bool NoUrlOpener::OpenWebAddress(const std::string& url) {
    Debug::Log("OpenURL: no browser in this run; not opening " + url);
    return false;
}

}  // namespace engine
