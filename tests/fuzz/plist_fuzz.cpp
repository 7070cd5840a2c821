// Fuzzes the property-list reader: no crash, hang or unbounded allocation on any bytes, and
// whatever reads back from its own XML rendering reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/plist/Plist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::plist::Limits limits;
    limits.maxElements = 20000;
    engine::plist::Value value;
    try {
        value = engine::plist::Parse(bytes, "fuzz", limits);
    } catch (const engine::plist::PlistError&) {
        return 0;
    }
    // Reals may not survive the XML text exactly, so only trees without them are compared.
    const std::string xml = engine::plist::ToXml(value);
    if (xml.find("<real>") != std::string::npos) return 0;
    try {
        if (!(engine::plist::Parse(xml, "again", limits) == value)) std::abort();
    } catch (const engine::plist::PlistError&) {
        std::abort();
    }
    return 0;
}
