// Scene registration: the build list of the game, in its fixed order.
#include "scenes/GameScenes.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/debug/Log.h"
#include "framework/menus/MenusController.h"
#include "framework/services/LocalizedTextView.h"
#include "play/art/MenuArt.h"
#include "scenes/LoaderScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PlayScene.h"

// The order of these calls sets the build indices, so inserting or moving a scene renumbers those
// after it.
void RegisterGameScenes(engine::World& world, const scenes::SplashOptions& options) {
    // `options` is captured by copy because the builder is stored and can run after this call
    // returns, when a defaulted argument, being a temporary, no longer exists.
    world.scenes().AddToBuild("scenes/Splash.scene",
                     [options](engine::Scene& scene) { scenes::BuildSplashScene(scene, options); });
    world.scenes().AddToBuild("scenes/Loader.scene", scenes::BuildLoaderScene);
    world.scenes().AddToBuild("scenes/MainMenu.scene", scenes::BuildMainMenuScene);
    world.scenes().AddToBuild("scenes/Play.scene", scenes::BuildPlayScene);
}
