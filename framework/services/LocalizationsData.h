// The configuration asset of the game's languages: the fallback language and every language file.
#pragma once

#include <vector>

#include "framework/services/LanguageData.h"

namespace org::velmora::framework::models {

struct LocalizationsData {
    LanguageId DefaultLanguageId = LanguageId::English;
    // In the order the file lists them.
    std::vector<LanguageData> Languages;
};

}  // namespace org::velmora::framework::models
