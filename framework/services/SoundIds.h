// The ids of the game's sound set, shared by the screens that play them and the set that makes
// them.
#pragma once

#include <string_view>

namespace SoundIds {
// Inline gives each id one definition however many files include the header, and each view points
// at a literal that lives for the whole run, so it can be kept without a copy. Filling
// SoundData::Id, a std::string, needs an explicit conversion.
inline constexpr std::string_view CLICK = "click";
inline constexpr std::string_view FILL = "fill";
inline constexpr std::string_view CROSS = "cross";
inline constexpr std::string_view ERASE = "erase";
inline constexpr std::string_view LINE_DONE = "line_done";
inline constexpr std::string_view CONTRADICTION = "contradiction";
inline constexpr std::string_view WIN = "win";
inline constexpr std::string_view NEW_BEST = "new_best";
inline constexpr std::string_view HINT = "hint";
inline constexpr std::string_view EXPLAIN = "explain";
inline constexpr std::string_view UNDO = "undo";
inline constexpr std::string_view REDO = "redo";
inline constexpr std::string_view MENU_OPEN = "menu_open";
inline constexpr std::string_view MENU_CLOSE = "menu_close";
inline constexpr std::string_view TOGGLE = "toggle";
inline constexpr std::string_view TILE = "tile";
inline constexpr std::string_view DAILY = "daily";
inline constexpr std::string_view LAMPS = "lamps";
// The prefix decides nothing in SoundItem::Play: the entry's IsMusic picks the music bus and its
// Loop makes it repeat.
inline constexpr std::string_view MUSIC_LEVELS = "music_levels";
inline constexpr std::string_view MUSIC_PLAY = "music_play";
}  // namespace SoundIds
