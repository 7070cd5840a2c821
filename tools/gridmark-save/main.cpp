// gridmark-save: prints a progress save file as JSON, writes one from JSON, or checks one.
#include <exception>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/nrbf/Reader.h"
#include "engine/platform/AtomicFile.h"
#include "model/ServiceSaveData.h"

namespace {

constexpr const char* kUsage =
    "usage: gridmark-save decode FILE           print the packs of a save file as JSON\n"
    "       gridmark-save encode JSON_FILE OUT  write a save file from that JSON\n"
    "       gridmark-save check FILE            say whether and why a save file decodes\n";

// Input the tool refuses; the message names the problem.
struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// dump() adds the surrounding quotes and escapes what JSON requires, so a"b becomes "a\"b". It
// throws on text that is not valid UTF-8, which ends the command through the std::exception
// handler in main.
std::string Quote(const std::string& s) {
    return nlohmann::json(s).dump();
}

// One line, in the same layout as the file's record order.
std::string ToJson(const std::vector<PackSavedData>& packs) {
    // Assembled by hand because a default nlohmann::json object sorts its keys and would print
    // isOpen before name. Only Quote() escapes, so every string taken from the save data has to go
    // through it. An empty list gives "[]".
    std::string out = "[";
    for (std::size_t i = 0; i < packs.size(); ++i) {
        const PackSavedData& p = packs[i];
        // The separator goes before every element but the first, so no trailing comma can appear.
        // The explicit std::string is needed because two C strings cannot be joined with +.
        out += (i ? ", " : "") + std::string("{\"name\": ") + Quote(p.name) +
               ", \"isOpen\": " + (p.isOpen ? "true" : "false") + ", \"levels\": [";
        for (std::size_t j = 0; j < p.levels.size(); ++j) {
            const LevelSavedData& l = p.levels[j];
            out += (j ? ", " : "") + std::string("{\"name\": ") + Quote(l.name) +
                   ", \"isOpen\": " + (l.isOpen ? "true" : "false") +
                   ", \"progress\": " + Quote(l.progress) + "}";
        }
        out += "]}";
    }
    return out + "]";
}

// Returns a reference into `object`, which must outlive its use. The type has to match exactly: a
// 1 for isOpen is refused, with a message like "[0].levels[2].isOpen is not true or false".
const nlohmann::json& Field(const nlohmann::json& object, const char* key, const std::string& where,
                            nlohmann::json::value_t type, const char* typeName) {
    auto it = object.find(key);
    if (it == object.end()) throw BadInput(where + " has no \"" + key + "\"");
    if (it->type() != type) throw BadInput(where + "." + key + " is not " + typeName);
    return *it;
}

// Stops at the first problem by throwing, so a caller never gets a partial list. Unknown keys are
// ignored and duplicate names are kept. An empty array is valid, but a top-level null, which
// decode can print, is refused.
std::vector<PackSavedData> FromJson(const nlohmann::json& j) {
    using T = nlohmann::json::value_t;
    if (!j.is_array()) throw BadInput("the JSON is not an array of packs");
    std::vector<PackSavedData> packs;
    for (std::size_t i = 0; i < j.size(); ++i) {
        // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "[" + std::string.
        std::string where(1, '[');
        where += std::to_string(i);
        where += ']';
        if (!j[i].is_object()) throw BadInput(where + " is not an object");
        PackSavedData p;
        p.name = Field(j[i], "name", where, T::string, "a string").get<std::string>();
        p.isOpen = Field(j[i], "isOpen", where, T::boolean, "true or false").get<bool>();
        const auto& levels = Field(j[i], "levels", where, T::array, "an array");
        for (std::size_t k = 0; k < levels.size(); ++k) {
            const std::string lw = where + ".levels[" + std::to_string(k) + "]";
            if (!levels[k].is_object()) throw BadInput(lw + " is not an object");
            LevelSavedData l;
            l.name = Field(levels[k], "name", lw, T::string, "a string").get<std::string>();
            l.isOpen = Field(levels[k], "isOpen", lw, T::boolean, "true or false").get<bool>();
            l.progress = Field(levels[k], "progress", lw, T::string, "a string").get<std::string>();
            p.levels.push_back(std::move(l));
        }
        packs.push_back(std::move(p));
    }
    return packs;
}

// Success returns 0 and every failure leaves as an exception for main to report. A known command
// with the wrong number of arguments matches no branch and reaches the final throw.
int Run(const std::vector<std::string>& args) {
    const std::string cmd = args.empty() ? "" : args[0];
    if (cmd == "decode" && args.size() == 2) {
        auto packs = ServiceSaveData::DecodePacks(
            engine::ReadWholeFile(args[1], ServiceSaveData::MAX_FILE_BYTES));
        std::cout << (packs ? ToJson(*packs) : "null") << "\n";
        return 0;
    }
    if (cmd == "encode" && args.size() == 3) {
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(
                engine::ReadWholeFile(args[1], ServiceSaveData::MAX_FILE_BYTES));
        } catch (const nlohmann::json::parse_error& e) {
            // The parser's message does not know the file, so its name is put in front here.
            throw BadInput(args[1] + ": " + e.what());
        }
        // The arguments are evaluated before the call, so JSON that FromJson refuses leaves the
        // output file untouched.
        engine::WriteFileAtomic(args[2], ServiceSaveData::EncodePacks(FromJson(j)),
                                engine::FinalSymlink::Follow);
        return 0;
    }
    if (cmd == "check" && args.size() == 2) {
        const std::string bytes = engine::ReadWholeFile(args[1], ServiceSaveData::MAX_FILE_BYTES);
        // Decodes in two steps because the report needs the object count and the consumed length
        // as well as the packs.
        engine::nrbf::DecodeResult r = engine::nrbf::Decode(bytes, ServiceSaveData::DecodeLimits());
        auto packs = ServiceSaveData::FromGraph(r.graph);
        if (!packs) {
            std::cout << args[1] << ": decodes; its root is null (loads as no saved progress)\n";
            return 0;
        }
        std::size_t levels = 0;
        for (const auto& p : *packs) levels += p.levels.size();
        std::cout << args[1] << ": decodes: " << packs->size() << " packs, " << levels
                  << " puzzles, " << r.graph.objects.size() << " objects in " << bytes.size()
                  << " bytes";
        // The comparison also keeps the unsigned subtraction from wrapping. With 990 of 1000 bytes
        // consumed, it reports 10.
        if (r.consumed < bytes.size())
            std::cout << " (" << bytes.size() - r.consumed << " bytes after the end are ignored)";
        std::cout << "\n";
        return 0;
    }
    // Both messages contain the word "command", which main searches for to decide whether to print
    // the usage text. Keep it when rewording.
    throw BadInput(cmd.empty() ? "no command" : "unknown command or wrong arguments: " + cmd);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The std::exception handler must stay last, since it would also catch BadInput. Every handler
    // falls through to exit code 1.
    try {
        return Run(args);
    } catch (const BadInput& e) {
        std::cerr << "gridmark-save: " << e.what() << "\n";
        if (std::string(e.what()).find("command") != std::string::npos) std::cerr << kUsage;
    } catch (const engine::nrbf::DecodeError& e) {
        std::cerr << "gridmark-save: " << (args.size() > 1 ? args[1] + ": " : "")
                  << "does not decode: " << e.what() << "\n";
    } catch (const SaveDataTypeError& e) {
        // args[1] exists here because Run checks the argument count before it touches any save
        // data.
        std::cerr << "gridmark-save: " << args[1] << ": not a save file: " << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "gridmark-save: " << e.what() << "\n";
    }
    return 1;
}
