// Line splitting that treats CR LF, LF and CR alike.
#include "model/Merge2Files.h"

#include <vector>

#include "framework/debug/Log.h"

namespace {

// Splits both texts into views of the caller's strings and joins them by line index, so the first
// text alone decides how many lines come out. A break at the very end still leaves an empty last
// line: "a" plus a line feed splits into "a" and "".
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise count as a second break and add
        // an empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

std::string Merge2Files::Merge(std::string_view first, std::string_view second) {
    const auto a = SplitLines(first);
    const auto b = SplitLines(second);
    std::string out = "MERGE\n\n";
    for (std::size_t i = 0; i < a.size(); ++i) {
        out.append(a[i]);
        if (i < b.size()) out.append(b[i]);
        out += '\n';
    }
    return out;
}

void Merge2Files::Start() {
    org::velmora::framework::debug::Log::E(Merge(_file1, _file2), "");
}
