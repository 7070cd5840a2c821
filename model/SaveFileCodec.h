// The save file's own layout, written and read directly: the same bytes the object-graph encoder
// writes for a list of packs, without building the graph, and a reader of exactly that layout.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/PackSavedData.h"

namespace save_codec {

// The stream nrbf::Encode(ServiceSaveData::ToGraph(packs)) writes, byte for byte. Throws
// std::length_error for a string or a list too long for the format.
std::string Encode(const std::vector<PackSavedData>& packs);

// The packs of a stream laid out exactly as Encode lays it out (whatever the lists' capacity and
// version counters); nothing for any other stream, valid or not, which the general decoder then
// reads or rejects with its reason. Never reads past `bytes`, and accepts nothing the general
// decoder would refuse under the save file's limits.
std::optional<std::vector<PackSavedData>> DecodeOwnLayout(std::string_view bytes);

}  // namespace save_codec
