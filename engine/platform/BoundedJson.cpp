// The bounded JSON reader: a SAX handler that builds the tree and counts as it goes.
#include "engine/platform/BoundedJson.h"

#include <vector>

namespace engine {
namespace {

using json = nlohmann::json;

class BoundedSax : public nlohmann::json_sax<json> {
public:
    explicit BoundedSax(const JsonLimits& limits) : limits_(limits) {}

    json root;
    std::string error;

    bool null() override { return Put(nullptr); }
    bool boolean(bool v) override { return Put(v); }
    bool number_integer(number_integer_t v) override { return Put(v); }
    bool number_unsigned(number_unsigned_t v) override { return Put(v); }
    bool number_float(number_float_t v, const string_t&) override { return Put(v); }
    bool string(string_t& v) override {
        if (v.size() > limits_.maxStringBytes) return Refuse("a string is longer than the limit");
        if (!Count(sizeof(string_t) + 16 + v.size())) return false;
        Place(std::move(v));
        return true;
    }
    bool binary(binary_t&) override { return Refuse("binary data"); }
    bool start_object(std::size_t) override { return Open(json::object()); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& k) override {
        if (k.size() > limits_.maxStringBytes) return Refuse("a key is longer than the limit");
        key_ = std::move(k);  // counted with its value
        return true;
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        return Refuse(std::string("not valid JSON: ") + ex.what());
    }

private:
    bool Refuse(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }
    // Counts one more value and what it costs: the value itself, the heap block of a string or
    // container, a member's tree node and key.
    bool Count(std::size_t extraBytes = 0) {
        if (++values_ > limits_.maxValues)
            return Refuse("more than " + std::to_string(limits_.maxValues) + " values");
        treeBytes_ += sizeof(json) + 16 + extraBytes;
        if (!stack_.empty() && stack_.back()->is_object()) treeBytes_ += 64 + key_.size();
        if (treeBytes_ > limits_.maxTreeBytes)
            return Refuse("larger in memory than " + std::to_string(limits_.maxTreeBytes) +
                          " bytes");
        return true;
    }
    // Places `v` where the parser is: the root, the next element of an array, or the member
    // named by the last key. Returns where it went.
    json* Place(json&& v) {
        if (stack_.empty()) {
            root = std::move(v);
            return &root;
        }
        json& parent = *stack_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            return &parent.back();
        }
        json& slot = parent[key_];
        slot = std::move(v);
        return &slot;
    }
    bool Put(json&& v) {
        if (!Count()) return false;
        Place(std::move(v));
        return true;
    }
    bool Open(json&& container) {
        if (stack_.size() >= limits_.maxDepth)
            return Refuse("deeper than " + std::to_string(limits_.maxDepth) + " levels");
        if (!Count(64)) return false;
        stack_.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        if (!stack_.empty()) stack_.pop_back();
        return true;
    }

    const JsonLimits& limits_;
    std::vector<json*> stack_;
    std::string key_;
    std::size_t values_ = 0;
    std::size_t treeBytes_ = 0;
};

}  // namespace

std::optional<json> ParseBoundedJson(std::string_view text, const JsonLimits& limits,
                                     std::string& error) {
    if (text.size() > limits.maxBytes) {
        error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return std::nullopt;
    }
    BoundedSax sax(limits);
    bool ok = false;
    try {
        ok = json::sax_parse(text.begin(), text.end(), &sax);
    } catch (const std::exception& e) {  // the parser reports through parse_error; be safe
        if (sax.error.empty()) sax.error = e.what();
    }
    if (!ok) {
        error = sax.error.empty() ? "not valid JSON" : sax.error;
        return std::nullopt;
    }
    return std::move(sax.root);
}

}  // namespace engine
