// Play comfort switches in the preferences.
#include "model/PlayOptions.h"

#include "engine/platform/Preferences.h"

// Ties each switch to a preference key and a default; Get and Set go through Key, so both use the
// same stored entry.
std::string_view PlayOptions::Key(Option option) {
    switch (option) {
        case Option::RunCounter:
            return RUN_COUNTER_KEY;
        case Option::Contradictions:
            return CONTRADICTIONS_KEY;
        case Option::AutoCross:
            return AUTO_CROSS_KEY;
        case Option::Zoom:
            return ZOOM_KEY;
        case Option::StraightTouch:
            return STRAIGHT_TOUCH_KEY;
        case Option::ThickFromTop:
            return THICK_FROM_TOP_KEY;
    }
    // Reached only by a value outside the enumerators, which would then share the run counter's
    // entry.
    return RUN_COUNTER_KEY;
}

bool PlayOptions::Default(Option option) {
    return option == Option::RunCounter || option == Option::Zoom;
}

bool PlayOptions::Get(Option option) {
    // Every nonzero stored number reads as on.
    return engine::Preferences::GetInt(Key(option), Default(option) ? 1 : 0) != 0;
}

void PlayOptions::Set(Option option, bool value) {
    engine::Preferences::SetInt(Key(option), value ? 1 : 0);
}
