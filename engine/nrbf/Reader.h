// Decoder of the .NET binary serializer's stream format into a Graph, safe on hostile input.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/Graph.h"

namespace engine::nrbf {

// Bounds on what one stream may make the decoder hold; exceeding any is a DecodeError.
struct Limits {
    std::size_t maxObjects = std::size_t{1} << 20;      // class, string and array objects
    std::size_t maxValues = std::size_t{1} << 22;       // member values and array elements in all
    std::size_t maxArrayLength = std::size_t{1} << 22;  // elements of one array
    std::size_t maxStringBytes = std::size_t{1} << 20;  // bytes of one string or name
    std::size_t maxMembers = 4096;                      // members of one class
    std::size_t maxLibraries = 4096;
    std::size_t maxRank = 32;   // dimensions of one array
    std::size_t maxDepth = 64;  // records written inside the values of other records
};

// The stream is not a valid encoding or exceeds a limit; says what and at which byte.
class DecodeError : public std::runtime_error {
public:
    DecodeError(std::size_t offset, const std::string& what);
    // Byte offset of the record or field at fault.
    std::size_t offset() const { return offset_; }
    // The message without the offset.
    const std::string& detail() const { return detail_; }

private:
    std::size_t offset_;
    std::string detail_;
};

struct DecodeResult {
    Graph graph;
    std::size_t consumed = 0;  // bytes up to and including the message end; the rest is ignored
};

// Member types for a class record that carries none (ClassWithMembers and
// SystemClassWithMembers, as a writer sending types only when needed emits them): given the class
// name, its library ("" for the runtime's own classes) and the member names, their types, or
// nothing when the shape is not known. Only primitive members need their exact type; a member
// written as a record may be given as TypeInfo::Object().
using MemberTypesHint = std::function<std::optional<std::vector<TypeInfo>>(
    const std::string& className, const std::string& library,
    const std::vector<std::string>& memberNames)>;

// Decodes one stream: header, records, message end. Throws DecodeError; never reads past `bytes`.
// A class record without member types takes them from an earlier record of the same class that
// had them, else from `hint`; without either it is a DecodeError.
DecodeResult Decode(std::string_view bytes, const Limits& limits = {},
                    const MemberTypesHint& hint = {});

// Name of a record type byte, for messages ("BinaryArray", "record type 40").
std::string RecordTypeName(unsigned type);

}  // namespace engine::nrbf
