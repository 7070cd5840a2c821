// Test helper: a live catalogue holding one open pack "p" with one puzzle "l", made current.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "model/LevelsController.h"

// Creates the catalogue in the current world and returns its current puzzle.
inline LevelInfo* MakeOnePuzzleCatalogue(int w, int h, std::string result, std::string progress) {
    auto* catalogue = engine::GameObject::Create("Levels")->AddComponent<LevelsController>();
    auto pack = std::make_unique<PackInfo>();
    pack->name = "p";
    pack->isOpen = true;
    LevelInfo level;
    level.name = "l";
    level.isOpen = true;
    level.w = w;
    level.h = h;
    level.result = std::move(result);
    level.progress = std::move(progress);
    pack->AddLevel(std::move(level));
    catalogue->packs.push_back(std::move(pack));
    catalogue->currentLevel = catalogue->GetLevelInfo("l");
    return catalogue->currentLevel;
}
