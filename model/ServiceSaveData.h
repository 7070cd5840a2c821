// The save-file layer: records to the .NET binary serializer's format and back, on the data folder.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Reader.h"
#include "model/PackSavedData.h"

// The file decodes, but its root is not the type the caller asked for.
class SaveDataTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Static operations only. Errors reach the caller: engine::IoError for the file itself,
// engine::nrbf::DecodeError for content that is not a valid encoding of the records,
// SaveDataTypeError for a valid file of another type.
class ServiceSaveData {
public:
    // Library our writer declares for the two record classes and inside the list type names.
    static constexpr std::string_view LIBRARY =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    // Largest save file Load reads; anything larger is treated as damaged. A catalogue of 20,000
    // puzzles saves about 6 MB; this leaves room for more than twice that, and no file inside it
    // takes the game past 100 MB while it is read.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{16} << 20;
    // Most puzzles, over all packs, that one file may yield: the largest catalogue (20,000) and
    // eighty years of daily puzzles.
    static constexpr std::size_t MAX_LEVELS = 50'000;

    // The data folder + "/" + filename. Throws std::invalid_argument unless filename is a plain
    // file name (no folder separator, not "." or "..").
    static std::string GetPath(const std::string& filename);

    // Replaces the file with `data`, atomically: a crash leaves the old file or the new one.
    template <typename T>
    static void Save(const T& data, const std::string& filename);

    // Nothing when the file does not exist or its root is null; otherwise the decoded T.
    template <typename T>
    static std::optional<T> Load(const std::string& filename);

    // The file's bytes, bounded by MAX_FILE_BYTES; nothing when it does not exist. Throws
    // engine::IoError when it cannot be read and DecodeError when it is too large.
    static std::optional<std::string> ReadFile(const std::string& filename);
    // Replaces the file with already encoded bytes, atomically.
    static void SaveBytes(std::string_view bytes, const std::string& filename);

    // What tells one state of a file on disk from another without reading it: a file replaced,
    // removed or rewritten since has another stamp. Nothing when it does not exist.
    static std::optional<std::string> FileStamp(const std::string& path);

    // Deletes the file when it exists; nothing otherwise.
    static void RemoveFile(const std::string& filename);

    // The graph of a list of packs, as the runtime would hold it, and its encoding.
    static engine::nrbf::Graph ToGraph(const std::vector<PackSavedData>& packs);
    static std::string EncodePacks(const std::vector<PackSavedData>& packs);
    // The list of packs a graph or stream holds; nothing when its root is null.
    static std::optional<std::vector<PackSavedData>> FromGraph(const engine::nrbf::Graph& graph);
    static std::optional<std::vector<PackSavedData>> DecodePacks(std::string_view bytes);

    // Member types of the save graph's classes for records that leave them out, told apart by
    // their member names; nothing for any other shape.
    static std::optional<std::vector<engine::nrbf::TypeInfo>> MemberTypes(
        const std::string& className, const std::string& library,
        const std::vector<std::string>& memberNames);

    // Decoder bounds used for save files.
    static engine::nrbf::Limits DecodeLimits();
};

template <>
void ServiceSaveData::Save(const std::vector<PackSavedData>& data, const std::string& filename);
template <>
std::optional<std::vector<PackSavedData>> ServiceSaveData::Load(const std::string& filename);
