// Names of the vibration types.
#include "framework/services/VibrationType.h"

#include "engine/core/EnumNames.h"

namespace org::velmora::framework::services {

namespace {

// Maps each vibration type to its name through one constant table, which VibrationTypeName
// searches. A type added to the enumeration needs a row here, or it is written as a number.
constexpr auto kNames = engine::MakeEnumNames<VibrationType>({
    {VibrationType::WARNING, "WARNING"},
    {VibrationType::FAILURE, "FAILURE"},
    {VibrationType::SUCCESS, "SUCCESS"},
    {VibrationType::LIGHT, "LIGHT"},
    {VibrationType::MEDIUM, "MEDIUM"},
    {VibrationType::HEAVY, "HEAVY"},
    {VibrationType::DEFAULT, "DEFAULT"},
    {VibrationType::VIBRATE, "VIBRATE"},
    {VibrationType::SELECTION, "SELECTION"},
});

}  // namespace

std::string VibrationTypeName(VibrationType type) {
    // LIGHT gives "LIGHT"; a value of 9 has no row and gives "9".
    if (auto name = kNames.Find(type)) return std::string(*name);
    return std::to_string(static_cast<int>(type));
}

}  // namespace org::velmora::framework::services
