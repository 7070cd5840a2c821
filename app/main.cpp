// gridmark: parses the command line, picks the window or the headless backend, runs the game.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/GameOptions.h"
#include "app/PageBridge.h"
#include "engine/core/Debug.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/headless/InputScript.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/host/LaunchOptions.h"
#include "engine/platform/LogFile.h"
#include "engine/platform/Storage.h"
#include "engine/sdl/ErrorBox.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/SdlApp.h"
#include "model/LevelsController.h"
#include "scenes/GameScenes.h"
#include "scenes/LogoArt.h"
#include "scenes/PlayScene.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

#include "engine/headless/UiDump.h"
#include "engine/platform/AtomicFile.h"
#endif

namespace {

// The log file moves aside at this size; this many old ones are kept.
constexpr std::uintmax_t kLogFileBytes = 1 << 20;
constexpr int kOldLogFiles = 3;

// Folders and files named on the command line that cannot work, checked before anything starts.
std::string CheckPaths(const engine::LaunchOptions& o) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!o.assets.empty() && !fs::is_directory(o.assets, ec))
        return "--assets " + o.assets.string() + ": no such folder";
    if (!o.dataDir.empty() && fs::exists(o.dataDir, ec) && !fs::is_directory(o.dataDir, ec))
        return "--data-dir " + o.dataDir.string() + ": not a folder";
    if (!o.screenshot.empty()) {
        auto folder = fs::absolute(o.screenshot, ec).parent_path();
        if (!fs::is_directory(folder, ec))
            return "--screenshot " + o.screenshot.string() + ": the folder " + folder.string() +
                   " does not exist";
    }
    return {};
}

// An output named on the command line must be a regular file, new or existing (a symlink leads
// to one); a device, pipe or folder in its place is never replaced.
std::string CheckOutput(const std::filesystem::path& path, const char* option) {
    namespace fs = std::filesystem;
    if (path.empty()) return {};
    std::error_code ec;
    auto linkStatus = fs::symlink_status(path, ec);
    if (ec || !fs::exists(linkStatus)) return {};
    auto status = fs::status(path, ec);
    if (fs::is_symlink(linkStatus) && !fs::exists(status))
        return std::string(option) + " " + path.string() +
               ": a symlink to a file that does not exist";
    if (!fs::is_regular_file(status))
        return std::string(option) + " " + path.string() +
               ": not a regular file (a folder, device or pipe is never replaced)";
    return {};
}

// A failure that ends the game before it can be played: on stderr, and in a dialog when a player
// runs it in a window (not a scripted run), since a game started from a desktop's menu has no
// terminal to show stderr.
void ReportFatal(const std::string& message, bool window) {
    std::fprintf(stderr, "gridmark: %s\n", message.c_str());
#ifndef __EMSCRIPTEN__
    if (window) engine::ShowErrorBox("Gridmark", "Gridmark cannot start:\n" + message + ".");
#else
    (void)window;
#endif
}

template <typename App>
int RunWith(App& app, std::optional<engine::ScriptRunner>& script, bool window) {
    auto driver = [&script, window](engine::GameHost& host) {
        // No puzzle to play (a missing or broken content folder): say so and stop, rather than
        // show an empty game. The catalogue has saved nothing over the player's progress.
        if (auto* catalogue = LevelsController::Instance(); catalogue && !catalogue->HasContent()) {
            ReportFatal("no puzzle found in " +
                            (engine::Storage::ContentFolder() / "Levels").string() +
                            "; the progress in " + engine::Storage::DataFolder().string() +
                            " is left as it is",
                        window);
            host.Quit(1);
            return;
        }
        if (script) script->BeforeFrame(host);
#ifdef __EMSCRIPTEN__
        app::page::BeforeFrame();
#endif
    };
    // A script counts frames; the game alone may sleep while its screen is still.
    app.SetDriver(driver, script.has_value());
    return app.Run();
}

#ifdef __EMSCRIPTEN__
engine::World* g_pageWorld = nullptr;
engine::GameHost* g_pageHost = nullptr;
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// The page's view of the interface, for its tests and tools: the same JSON as the headless
// dump-ui command.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gridmark_ui_dump() {
    static std::string json;
    json = g_pageWorld && g_pageHost ? engine::UiDumpJson(*g_pageWorld, g_pageHost->height())
                                     : std::string("[]");
    return json.c_str();
}
#endif

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    app::GameOptions game;
    const auto gameOptions = app::GameOptionList(game);
    auto parsed = engine::ParseLaunchOptions(argc, argv, gameOptions);
    if (!parsed.ok()) {
        std::fprintf(stderr, "gridmark: %s\n", parsed.error.c_str());
        return 2;
    }
    const engine::LaunchOptions& o = parsed.options;
    if (o.help) {
        std::fputs(engine::LaunchUsage("gridmark", "Gridmark, a nonogram puzzle game.", gameOptions)
                       .c_str(),
                   stdout);
        return 0;
    }
    if (o.version) {
        std::printf("gridmark %s\n", GRIDMARK_VERSION);
        return 0;
    }

    if (auto problem = CheckPaths(o); !problem.empty()) {
        std::fprintf(stderr, "gridmark: %s\n", problem.c_str());
        return 2;
    }

    if (auto problem = CheckOutput(o.screenshot, "--screenshot"); !problem.empty()) {
        std::fprintf(stderr, "gridmark: %s\n", problem.c_str());
        return 1;
    }
    if (!o.audioOut.empty() && !o.headless) {
        std::fprintf(stderr, "gridmark: --audio-out records headless runs only (add --headless)\n");
        return 2;
    }
    if (auto problem = CheckOutput(o.audioOut, "--audio-out"); !problem.empty()) {
        std::fprintf(stderr, "gridmark: %s\n", problem.c_str());
        return 1;
    }

    std::optional<engine::ScriptRunner> script;
    if (!o.script.empty()) {
        auto s = engine::LoadInputScript(o.script.string());
        if (s.ok()) {
            int w = o.windowWidth > 0 ? o.windowWidth : (o.headless ? 1080 : 540);
            int h = o.windowHeight > 0 ? o.windowHeight : (o.headless ? 1920 : 960);
            s.error = engine::CheckScriptInWindow(s, w, h);
        }
        if (!s.ok()) {
            std::fprintf(stderr, "gridmark: %s: %s\n", o.script.string().c_str(), s.error.c_str());
            return 2;
        }
        script.emplace(std::move(s));
    }

    std::error_code ec;
#ifdef __EMSCRIPTEN__
    // The page ships the content and the fonts in its own file system, and keeps the player's
    // data in the folder SDL names for it (/libsdl/ORG/APP), which the page stores in the
    // browser's IndexedDB.
    ::setenv("GRIDMARK_ASSETS", "/assets", 0);
    ::setenv("GRIDMARK_FONT_DIR", "/fonts", 0);
    ::setenv("XDG_DATA_HOME", "/libsdl", 0);
    // Every save goes on to the browser's database at once; the page's Module.gridmarkStore
    // queues the write-back.
    engine::SetAfterAtomicWriteHook([](const std::filesystem::path&) {
        EM_ASM({
            if (Module['gridmarkStore']) Module['gridmarkStore']();
        });
    });
#endif
    // Without --data-dir the data folder is the per-user one named after the maker and game.
    engine::Storage::SetApplicationName("Velmora", "Gridmark");
    if (!o.dataDir.empty())
        engine::Storage::SetDataFolder(std::filesystem::absolute(o.dataDir, ec));
    if (!o.assets.empty())
        engine::Storage::SetContentFolder(std::filesystem::absolute(o.assets, ec));
    // One game per data folder: a second one stops here, before it reads or writes anything.
    if (auto inUse = engine::Storage::ClaimDataFolder(); !inUse.empty()) {
        ReportFatal(inUse, !o.headless && o.script.empty());
        return 1;
    }

    // Every log entry goes to the log file in the data folder; stderr shows warnings and errors
    // unless --verbose asks for everything.
    engine::Debug::SetVerbose(o.verbose);
    const auto logPath = engine::Storage::DataFolder() / "gridmark.log";
    if (std::string why; !engine::LogFile::Open(logPath, kLogFileBytes, kOldLogFiles, &why))
        engine::Debug::LogWarning("Log: cannot write " + logPath.string() + ": " + why +
                                  "; the log goes to stderr only");

    int code = 0;
    {
        engine::ApplyScreenOptions(o);
        // In a browser, frames run after main has returned: the world, the app and what their
        // callbacks reach live on the heap for as long as the page does.
        auto* world = new engine::World;
        std::unique_ptr<engine::World> ownWorld(world);
        RegisterGameScenes(*world, scenes::SplashOptions{game.debugConsole});
        // --level starts on that puzzle; a name no puzzle has ends the run with code 2.
        static engine::GameHost* host = nullptr;
        scenes::OpenPlayWhenReady(*world, game.level, [](const std::string& message) {
            std::fprintf(stderr, "gridmark: %s\n", message.c_str());
            if (host) host->Quit(2);
        });
        try {
            if (o.headless) {
                engine::HeadlessApp app(*world, o);
                host = &app;
                // A recording replaces the headless run's silent sound with the real mix.
                std::unique_ptr<engine::MixerAudio> recorder;
                if (!o.audioOut.empty()) {
                    std::string why;
                    recorder = engine::MixerAudio::OpenRecording(o.audioOut, why);
                    if (!recorder) {
                        std::fprintf(stderr, "gridmark: --audio-out %s: %s\n",
                                     o.audioOut.string().c_str(), why.c_str());
                        code = 1;
                    } else {
                        engine::AudioBackend::Install(recorder.get());
                        app.SetAfterFrame([&] {
                            recorder->FrameDone(world->unscaledTime,
                                                world->unscaledTime + app.fixedDt());
                        });
                    }
                }
                if (code == 0) code = RunWith(app, script, false);
                app.SetAfterFrame({});
            } else {
                auto app = std::make_unique<engine::SdlApp>(*world, o, started);
                host = app.get();
                app->SetWindowIcon(LogoArt::IconRgba(64), 64);
#ifdef __EMSCRIPTEN__
                // Run hands the loop to the page and does not come back.
                static std::optional<engine::ScriptRunner> pageScript;
                pageScript = std::move(script);
                g_pageWorld = ownWorld.release();
                g_pageHost = app.get();
                code = RunWith(*app.release(), pageScript, true);
#else
                code = RunWith(*app, script, !script);
#endif
            }
        } catch (const std::runtime_error& e) {
            std::fprintf(stderr, "gridmark: %s (--headless runs without a display)\n", e.what());
            code = 1;
        }
        host = nullptr;
    }
    engine::LogFile::Close();
    return code;
}
