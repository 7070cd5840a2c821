// The on-screen debug console built in code: its panel, log view, type buttons, tab row and the
// edge button with the error badges.
#pragma once

#include "engine/core/World.h"
#include "framework/debug/DebugView.h"

namespace org::velmora::framework::debug {

// The console as a template: builds the whole tree under `parent` (a canvas or an object below
// one) and returns its sliding panel.
engine::Prefab<test::DebugView> DebugConsolePrefab();

// Creates the console on its own top-most canvas, kept across scene changes. Call it before
// Log::Init() so that Log finds the console.
test::DebugView* CreateDebugConsole();

}  // namespace org::velmora::framework::debug
