// A JSON reader for files from outside: depth, size, value count and string length bounded, so
// that no input inside the limits builds a large or deep tree.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonLimits {
    std::size_t maxBytes = 1 << 20;        // of the whole text
    std::size_t maxDepth = 8;              // arrays and objects inside one another
    std::size_t maxValues = 100'000;       // values of every kind, containers and keys included
    std::size_t maxStringBytes = 1 << 16;  // of one string or key
    // What the tree may cost in memory, as estimated while it is built (every value, string
    // byte and object member counted with the allocations behind it).
    std::size_t maxTreeBytes = 16 << 20;
};

// Reads `text` as one JSON document, building the tree straight from the parser's events and
// refusing at the first thing past a limit: nothing and `error` set ("deeper than 8 levels",
// "not valid JSON: ...", "larger in memory than ..."). Never throws.
std::optional<nlohmann::json> ParseBoundedJson(std::string_view text, const JsonLimits& limits,
                                               std::string& error);

}  // namespace engine
