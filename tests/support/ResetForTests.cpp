// Knows every global a test can leave behind, so fixtures never keep lists of their own.
#include "tests/support/ResetForTests.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/bootstrap/FrameworkReset.h"
#include "model/GameStatistics.h"
#include "model/GeneratedPuzzles.h"
#include "model/LevelsController.h"
#include "play/clues/ClueColors.h"

namespace gmtest {

void ResetForTests() {
    org::velmora::framework::ResetFrameworkForTests();  // services, bootstrap, Log, platform
    SetClueColorSource(nullptr);
    GameStatistics::ResetForTests();
    GeneratedPuzzles::ResetForTests();
    LevelsController::OnStorageProblem().Clear();
    SetClueErrorColorSource(nullptr);
    engine::Storage::SetDataFolder({});
    engine::Storage::SetContentFolder({});
    engine::AudioBackend::Install(nullptr);
    engine::Canvas::SetScreenSize(1080, 1920);
    engine::Text::SetMeasurer(nullptr);
    engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::None);
    engine::Debug::SetEchoToStderr(true);
}

}  // namespace gmtest
