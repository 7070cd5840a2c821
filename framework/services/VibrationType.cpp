// Names of the vibration types.
#include "framework/services/VibrationType.h"

namespace org::velmora::framework::services {

std::string VibrationTypeName(VibrationType type) {
    switch (type) {
        case VibrationType::WARNING:
            return "WARNING";
        case VibrationType::FAILURE:
            return "FAILURE";
        case VibrationType::SUCCESS:
            return "SUCCESS";
        case VibrationType::LIGHT:
            return "LIGHT";
        case VibrationType::MEDIUM:
            return "MEDIUM";
        case VibrationType::HEAVY:
            return "HEAVY";
        case VibrationType::DEFAULT:
            return "DEFAULT";
        case VibrationType::VIBRATE:
            return "VIBRATE";
        case VibrationType::SELECTION:
            return "SELECTION";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace org::velmora::framework::services
