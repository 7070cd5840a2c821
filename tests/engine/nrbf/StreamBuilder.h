// Test helper: writes stream records by hand, so tests can state exact bytes and hostile inputs.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace engine::nrbf::testing {

class StreamBuilder {
public:
    StreamBuilder& U8(unsigned v) {
        bytes.push_back(static_cast<char>(v));
        return *this;
    }
    StreamBuilder& I32(std::int32_t v) {
        char b[4];
        std::memcpy(b, &v, 4);
        bytes.append(b, 4);
        return *this;
    }
    template <typename T>
    StreamBuilder& Raw(T v) {
        char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        bytes.append(b, sizeof(T));
        return *this;
    }
    // Length-prefixed string with the 7-bit length encoding.
    StreamBuilder& Str(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            U8((n & 0x7F) | 0x80);
            n >>= 7;
        }
        U8(n);
        bytes.append(s);
        return *this;
    }
    StreamBuilder& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    StreamBuilder& Library(std::int32_t id, std::string_view name) {
        return U8(12).I32(id).Str(name);
    }
    StreamBuilder& String(std::int32_t id, std::string_view s) { return U8(6).I32(id).Str(s); }
    StreamBuilder& Ref(std::int32_t id) { return U8(9).I32(id); }
    StreamBuilder& End() { return U8(11); }
    // ClassWithMembersAndTypes of one Int32 member "v" in library `lib`.
    StreamBuilder& IntClass(std::int32_t id, std::int32_t lib, std::int32_t value) {
        return U8(5).I32(id).Str("C").I32(1).Str("v").U8(0).U8(8).I32(lib).I32(value);
    }

    std::string bytes;
};

}  // namespace engine::nrbf::testing
