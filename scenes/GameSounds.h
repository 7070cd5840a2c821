// The game's sound set, made in code at start-up: every effect rendered by the synthesiser
// from a few notes, and the two music loops streamed from their scores as they play.
#pragma once

#include <memory>

class SoundsData;

// The whole set (ids in framework/services/SoundIds.h), with the standard sound player.
std::unique_ptr<SoundsData> MakeGameSounds();

// Peak levels the effects are rendered to, and the music's gain: the music sits about 10 dB
// under the effects.
namespace GameSoundLevels {
inline constexpr float MARK = 0.45f;     // fill, cross, erase: soft, heard hundreds of times
inline constexpr float SMALL = 0.40f;    // menus, toggles, undo
inline constexpr float CHIME = 0.60f;    // a line done, a hint, a tile opened
inline constexpr float FANFARE = 0.75f;  // the win, the daily, a new best, the lamps
}  // namespace GameSoundLevels
