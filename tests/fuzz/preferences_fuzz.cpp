// Fuzz target of the preferences file reader: any bytes are refused or read, never a crash, and
// whatever is read is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/JsonPreferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto first = engine::ParsePreferencesJson(text);
    if (!first.ok()) {
        if (first.error.empty()) std::abort();
        return 0;
    }
    auto again = engine::ParsePreferencesJson(engine::SerializePreferencesJson(first.values));
    if (!again.ok() || again.values != first.values) std::abort();
    return 0;
}
