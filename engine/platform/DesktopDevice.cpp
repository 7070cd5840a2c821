// Desktop device facts.
#include "engine/platform/DesktopDevice.h"

#include <cstdlib>
#include <random>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/platform/AtomicFile.h"

#ifndef GRIDMARK_APP_BUNDLE
// Used when the build defines no GRIDMARK_APP_BUNDLE of its own.
#define GRIDMARK_APP_BUNDLE "org.velmora.gridmark"
#endif

namespace engine {

// An empty function argument is swapped for its default here, so UtcNow and DeviceUniqueIdentifier
// can call clock_ and makeIdentifier_ without checking them.
DesktopDevice::DesktopDevice(std::filesystem::path dataFolder, UtcClock clock,
                             IdentifierMaker makeIdentifier)
    : idPath_(std::move(dataFolder) / "device_id"),
      clock_(clock ? std::move(clock) : UtcClock(SystemUtcNow)),
      makeIdentifier_(makeIdentifier ? std::move(makeIdentifier)
                                     : IdentifierMaker(RandomIdentifier)) {}

std::string DesktopDevice::ApplicationIdentifier() const {
    return GRIDMARK_APP_BUNDLE;
}

RuntimePlatform DesktopDevice::Runtime() const {
#if defined(_WIN32)
    return RuntimePlatform::WindowsDesktop;
#elif defined(__APPLE__)
    return RuntimePlatform::MacDesktop;
#else
    return RuntimePlatform::LinuxDesktop;
#endif
}

std::string DesktopDevice::SystemLanguage() const {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // A variable set to an empty string is passed over, but a non-empty one ends the search
        // even if it maps to nothing: LC_ALL=C with LANG=de_DE gives "Unknown".
        if (v && *v) return LanguageNameFromLocale(v);
    }
    return "Unknown";
}

std::string DesktopDevice::RandomIdentifier() {
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // One word gives eight hex digits, lowest four bits first, so 0x1234abcd is appended as
        // "dcba4321"; four words make the 32 digits that IsIdentifier asks for.
        auto word = device();
        for (int k = 0; k < 8; ++k, word >>= 4) id += kHex[word & 0xf];
    }
    return id;
}

bool DesktopDevice::IsIdentifier(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The first call settles id_ and later calls return it, so the answer stays the same while this
// object lives, even when the file could not be read or written.
std::string DesktopDevice::DeviceUniqueIdentifier() {
    if (id_) return *id_;
    std::error_code ec;
    if (std::filesystem::exists(idPath_, ec)) {
        try {
            auto text = ReadWholeFile(idPath_, 256);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            // The stored text ends in a newline, which would make 33 characters and fail this
            // check if it were not stripped first.
            if (IsIdentifier(text)) return *(id_ = text);
            Debug::LogWarning("Device: " + idPath_.string() +
                              " does not hold an identifier; making a new one");
        } catch (const IoError& e) {
            // Keep the file: it may be fine on the next run. This run uses a passing identifier.
            Debug::LogError(std::string("Device: ") + e.what() + "; using a new identifier");
            return *(id_ = makeIdentifier_());
        }
    }
    id_ = makeIdentifier_();
    try {
        WriteFileAtomic(idPath_, *id_ + "\n");
    } catch (const IoError& e) {
        // A failed write is only logged: id_ still holds the new value for the rest of this
        // object's life.
        Debug::LogError(std::string("Device: cannot store the identifier: ") + e.what());
    }
    return *id_;
}

}  // namespace engine
