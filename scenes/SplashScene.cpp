// Splash scene: the three run-wide components, each on its own root object, and the logo
// with its short animation that leads on to the next scene.
#include "scenes/SplashScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/scene/LogoView.h"
#include "framework/scene/SplashTimeline.h"
#include "play/art/MenuArt.h"
#include "play/art/PlayArt.h"
#include "scenes/LogoArt.h"
#include "selection/themes/ThemeElementView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/JsonPreferences.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Storage.h"
#include "framework/bootstrap/AppStart.h"
#include "framework/bootstrap/AppsData.h"
#include "framework/bootstrap/LocalizationsDataLoader.h"
#include "framework/debug/DebugConsolePrefab.h"
#include "framework/debug/Log.h"
#include "framework/services/ServiceNotice.h"
#include "framework/services/SoundsData.h"
#include "scenes/GameSounds.h"
#include "framework/test/TestPanelsPrefab.h"
#include "model/DailyPuzzle.h"
#include "model/GeneratedPuzzles.h"
#include "model/GameStatistics.h"
#include "model/LevelsController.h"
#include "model/import/LevelsConvector.h"
#include "selection/themes/ThemesController.h"
#include "selection/themes/ThemesData.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vector2;

// Logo size on the splash canvas, in units; the art's 1024-unit tile maps onto it.
constexpr float LOGO = 560;
constexpr float K = LOGO / LogoArt::TILE;

Vector2 FromTile(Vector2 p) {
    return (p - Vector2{LogoArt::TILE / 2, LogoArt::TILE / 2}) * K;
}

engine::Image* Piece(GameObject* parent, const char* name, Vector2 pos, Vector2 size,
                     std::shared_ptr<engine::Sprite> sprite, engine::Color color) {
    GameObject* o = GameObject::Create(name, parent);
    auto& rt = o->rectTransform();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    auto* image = o->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    image->raycastTarget = false;
    return image;
}

// An eye: the white, its pupil and the lid that comes down when it turns angry.
std::shared_ptr<const engine::AnimatorController> EyeAnimations(bool left) {
    constexpr float T = 0.18f;
    const float inward = left ? 10.0f : -10.0f;
    const Vector2 pupil = LogoArt::PUPIL_OFFSET * K;
    auto angry = std::make_shared<engine::AnimationClip>("angry", T);
    angry->Alpha("Lid", {{0, 0}, {T, 1}})
        .Position("Lid", {{0, {0, 40}}, {T, {0, 0}}})
        .Position("Pupil", {{0, pupil}, {T, pupil + Vector2{inward, -10}}});
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("idle", nullptr).AddState("angry", angry);
    c->SetDefaultState("idle");
    c->AddAnyStateTransition("angry", "angry");
    return c;
}

engine::Animator* Eye(GameObject* logo, const char* name, Vector2 centre, bool left) {
    const float d = 2 * LogoArt::EYE_RADIUS * K;
    engine::Image* white =
        Piece(logo, name, FromTile(centre), {d, d}, PlayArt::Disc(), LogoArt::EYE);
    const float p = 2 * LogoArt::PUPIL_RADIUS * K;
    Piece(white->gameObject(), "Pupil", LogoArt::PUPIL_OFFSET * K, {p, p}, PlayArt::Disc(),
          LogoArt::PUPIL);
    engine::Color lid = LogoArt::FACE;
    lid.a = 0;
    Piece(white->gameObject(), "Lid", {0, 40}, {d + 6, d + 6}, LogoArt::Lid(left), lid);
    auto* animator = white->gameObject()->AddComponent<engine::Animator>();
    animator->SetController(EyeAnimations(left));
    return animator;
}

// The logo comes in with a short fade and grow, from this scale.
constexpr float INTRO_SCALE = 0.82f;

std::shared_ptr<const engine::AnimatorController> IntroAnimations() {
    constexpr float T = 0.35f;
    auto intro = std::make_shared<engine::AnimationClip>("intro", T);
    intro->Alpha("", {{0, 0}, {T, 1}})
        .Scale("", {{0, {INTRO_SCALE, INTRO_SCALE, 1}}, {T, {1, 1, 1}}});
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("intro", intro);
    c->SetDefaultState("intro");
    return c;
}

void BuildLogo(engine::Scene& scene) {
    GameObject* canvasObject = scene.CreateRoot("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1000, 2000});
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* logoView = canvasObject->AddComponent<org::velmora::framework::scene::LogoView>();

    GameObject* background = GameObject::Create("Background", canvasObject);
    background->rectTransform().Stretch();
    background->AddComponent<engine::Image>();
    ThemeElementView::AddTo(*background, &ThemePalette::background);
    // A tap anywhere skips the rest of the splash.
    auto* timeline = background->AddComponent<org::velmora::framework::scene::SplashTimeline>();
    timeline->logo = logoView;

    GameObject* logo = GameObject::Create("Logo", canvasObject);
    logo->rectTransform().SetSizeDelta({LOGO, LOGO});
    logo->rectTransform().SetAnchoredPosition({0, 90});
    // Built as the intro's first key holds it, so that no frame shows the logo before it fades in.
    logo->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
    logo->rectTransform().SetLocalScale({INTRO_SCALE, INTRO_SCALE, 1});
    logo->AddComponent<engine::Animator>()->SetController(IntroAnimations());
    const int face = static_cast<int>(LOGO);
    Piece(logo, "Face", {0, 0}, {LOGO, LOGO},
          MenuArt::RoundedRect(face, face, static_cast<int>(LogoArt::TILE_RADIUS * K)),
          LogoArt::FACE);
    logoView->_animatorEye1 = Eye(logo, "EyeLeft", LogoArt::EYE_LEFT, true);
    logoView->_animatorEye2 = Eye(logo, "EyeRight", LogoArt::EYE_RIGHT, false);
    const float cell = LogoArt::CELL * K;
    const float row = 5 * LogoArt::CELL + 4 * LogoArt::CELL_GAP;
    for (int k = 0; k < 5; ++k) {
        const float x =
            (LogoArt::TILE - row) / 2 + k * (LogoArt::CELL + LogoArt::CELL_GAP) + LogoArt::CELL / 2;
        Piece(logo, "Cell", FromTile({x, LogoArt::MOUTH_Y}), {cell, cell},
              MenuArt::RoundedRect(static_cast<int>(cell), static_cast<int>(cell), 8),
              LogoArt::MOUTH[k] == '1' ? LogoArt::CELL_ON : LogoArt::CELL_OFF);
    }

    GameObject* title = GameObject::Create("Title", canvasObject);
    title->rectTransform().SetSizeDelta({900, 160});
    title->rectTransform().SetAnchoredPosition({0, -330});
    auto* text = title->AddComponent<engine::Text>();
    text->SetText("Gridmark");
    text->SetFontSize(112);
    text->SetFontStyle(engine::FontStyle::Bold);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->raycastTarget = false;
    auto* titleLook = title->AddComponent<ThemeElementView>();
    titleLook->_lightThemeColor = LogoArt::FACE;
    titleLook->_darkThemeColor = LogoArt::EYE;
}

}  // namespace

using org::velmora::framework::AppStart;
using org::velmora::framework::debug::Log;

void BuildSplashScene(engine::Scene& scene, const SplashOptions& options) {
    // The player hears of a preferences file that cannot be opened or was set aside; the first
    // read of a preference (the bootstrap's language) reads the file, so this listens first.
    static const int kPreferencesOwner = 0;
    engine::JsonPreferences::OnProblem().Remove(&kPreferencesOwner);
    engine::JsonPreferences::OnProblem().Add(
        &kPreferencesOwner, [](const engine::PreferencesProblem& problem) {
            using org::velmora::framework::services::ServiceNotice;
            if (problem.kind == engine::PreferencesProblem::Kind::SetAside)
                ServiceNotice::Instance().Show("notice_damaged_prefs", {problem.keptAs});
            else
                ServiceNotice::Instance().ShowOnce("notice_cannot_open_prefs", {problem.reason});
        });

    // The bootstrap goes first: the catalogue and the themes log through the Log it starts.
    auto* app = scene.CreateRoot("AppStart")->AddComponent<AppStart>();
    std::string error;
    app->_appsData = AppsData::LoadFile(AppsData::DefaultPath(), &error);
    if (!app->_appsData) {
        // Reported once the log is up; the bootstrap itself then reports the missing asset.
        Log::E("SplashScene.AppsData", error);
    }
    app->_localizationsData = org::velmora::framework::LocalizationsDataLoader::LoadDefault(&error);
    if (!app->_localizationsData) Log::E("SplashScene.LocalizationsData", error);
    app->_soundsData = MakeGameSounds();
    app->_debugViewTemplate = [](engine::GameObject&) -> engine::Component* {
        // The console lives on its own top-most canvas, kept across scene changes.
        using org::velmora::framework::test::BuildTestPanelAds;
        using org::velmora::framework::test::BuildTestPanelSoundVibro;
        return org::velmora::framework::debug::CreateDebugConsole(
            {{"Ads", &BuildTestPanelAds}, {"Vibro", &BuildTestPanelSoundVibro}});
    };
    app->_isDegub = options.debugConsole;
    app->_ads = true;
    app->_analytics = true;
    app->_leaderboards = true;
    app->_audio = true;
    app->_timers = true;
    app->_localPushes = true;

    // The player hears of progress that cannot be saved and of a damaged save set aside; the
    // catalogue reports while it loads, so this listens before it is made.
    static const int kNoticeOwner = 0;
    LevelsController::OnStorageProblem().Remove(&kNoticeOwner);
    LevelsController::OnStorageProblem().Add(&kNoticeOwner, [](const StorageProblem& problem) {
        using org::velmora::framework::services::ServiceNotice;
        if (problem.kind == StorageProblem::Kind::DamagedFileSetAside)
            ServiceNotice::Instance().Show("notice_damaged_save", {problem.keptAs});
        else if (problem.kind == StorageProblem::Kind::StatisticsSetAside)
            ServiceNotice::Instance().Show("notice_damaged_stats", {problem.keptAs});
        else if (problem.kind == StorageProblem::Kind::GeneratedSetAside)
            ServiceNotice::Instance().Show("notice_damaged_generated", {problem.keptAs});
        else if (problem.kind == StorageProblem::Kind::StatisticsCannotOpen)
            ServiceNotice::Instance().ShowOnce("notice_cannot_open_stats", {problem.reason});
        else
            // The catalogue and the statistics may both fail for one cause: told once.
            ServiceNotice::Instance().ShowOnce("notice_cannot_save",
                                               {problem.reason, problem.folder});
    });

    auto* levels = scene.CreateRoot("LevelsController")->AddComponent<LevelsController>();
    LevelsConvector::ImportInto(*levels, engine::Storage::ContentFolder());
    // Today's puzzle joins a catalogue that has puzzles of its own; without any the game still
    // says that its content is missing.
    if (std::any_of(levels->packs.begin(), levels->packs.end(),
                    [](const auto& pack) { return pack && !pack->levels.empty(); })) {
        DailyPuzzle::AddToday(levels->packs,
                              calendar::LocalDayNumber(engine::Platform::Device().UtcNow()));
        GeneratedPuzzles::AddPack(levels->packs);
    }

    auto* themes = scene.CreateRoot("ThemesController")->AddComponent<ThemesController>();
    themes->_themes = ThemesData::LoadOrBuiltIn(ThemesData::DefaultPath())->_themes;

    BuildLogo(scene);
}

}  // namespace scenes
