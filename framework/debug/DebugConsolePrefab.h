// The on-screen debug console built in code: its panel, log view, type buttons, tab row and the
// edge button with the error badges.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "framework/debug/DebugView.h"

namespace org::velmora::framework::debug {

// A tab after "Logs": its title and the builder of its panel, made under the button area (the
// panel keeps clear of the tab row itself).
struct DebugConsoleTab {
    std::string title;
    std::function<engine::GameObject*(engine::GameObject& area)> build;
};

// The console as a template: builds the whole tree under `parent` (a canvas or an object below
// one) and returns its sliding panel.
engine::Prefab<test::DebugView> DebugConsolePrefab(std::vector<DebugConsoleTab> tabs = {});

// Creates the console on its own top-most canvas, kept across scene changes. Call it before
// Log::Init() so that Log finds the console.
test::DebugView* CreateDebugConsole(std::vector<DebugConsoleTab> tabs = {});

}  // namespace org::velmora::framework::debug
