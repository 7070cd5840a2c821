// Fuzzes the save-file decoder: no crash, hang or unbounded allocation, and re-encoding is stable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "model/ServiceSaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::nrbf::Limits limits = ServiceSaveData::DecodeLimits();
    engine::nrbf::DecodeResult decoded;
    try {
        decoded = engine::nrbf::Decode(bytes, limits);
    } catch (const engine::nrbf::DecodeError&) {
        return 0;
    }

    // Whatever decodes must encode, and encoding what that decodes to must give the same bytes.
    if (std::holds_alternative<engine::nrbf::Ref>(decoded.graph.root)) {
        std::string once = engine::nrbf::Encode(decoded.graph);
        std::string twice = engine::nrbf::Encode(engine::nrbf::Decode(once, limits).graph);
        if (once != twice) std::abort();
    }

    try {
        auto packs = ServiceSaveData::FromGraph(decoded.graph);
        if (packs) {
            // The records of a file that loads survive a save and load unchanged.
            auto again = ServiceSaveData::DecodePacks(ServiceSaveData::EncodePacks(*packs));
            if (!again || *again != *packs) std::abort();
        }
    } catch (const engine::nrbf::DecodeError&) {
    } catch (const SaveDataTypeError&) {
    }
    return 0;
}
