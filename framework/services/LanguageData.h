// One language of the game and its text file.
#pragma once

#include <memory>
#include <string>

#include "framework/services/LanguageId.h"

namespace org::velmora::framework::models {

// The text of a content file, read whole.
struct TextAsset {
    // The file's name, for messages.
    std::string name;
    std::string text;
};

struct LanguageData {
    LanguageId Id = LanguageId::English;
    // Lines of key "___" text; absent when the file could not be read.
    std::shared_ptr<const TextAsset> File;
};

}  // namespace org::velmora::framework::models
