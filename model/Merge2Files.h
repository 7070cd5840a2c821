// Development component: joins two texts line by line and writes the result to the log.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

class Merge2Files : public engine::Component {
public:
    // Scene-set texts.
    std::string _file1;
    std::string _file2;

    // "MERGE", two line feeds, then line i of the first text, line i of the second and a line
    // feed, for every line of the first text. CR LF, LF and CR each end a line; the text after
    // the last break is a line too. A second text with fewer lines gives empty lines.
    static std::string Merge(std::string_view first, std::string_view second);

    std::string TypeName() const override { return "Merge2Files"; }

protected:
    // Writes the merge with Log.E: the output as title, an empty message.
    void Start() override;
};
