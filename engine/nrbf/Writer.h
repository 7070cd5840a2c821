// Encoder of a Graph into the .NET binary serializer's stream format, byte for byte as it writes.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/nrbf/Graph.h"

namespace engine::nrbf {

// The graph cannot be encoded (dangling reference, value of the wrong type, bad array lengths).
class EncodeError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Encodes `graph` the way the runtime's serializer does: ids from its lookup counter, libraries
// before their first use, class shapes in full once and then by id, objects after their owner,
// strings inline at first sight, null runs as null records. The root must be an object.
std::string Encode(const Graph& graph);

}  // namespace engine::nrbf
