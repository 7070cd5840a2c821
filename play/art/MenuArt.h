// Pictures of the play screen's menus drawn in code: cards, buttons and their icons. Each is
// white with soft edges in its alpha so that the scene tints it, and made once per size.
#pragma once

#include <memory>

namespace engine {
class Sprite;
}

namespace MenuArt {

// A rounded rectangle of w x h pixels with corner radius r, filled.
std::shared_ptr<engine::Sprite> RoundedRect(int w, int h, int r);
// A rounded rectangle of any size for a sliced image: the corners of radius r with a pixel of
// soft edge around them as the border, and a one-pixel solid middle that stretches.
std::shared_ptr<engine::Sprite> SlicedRoundedRect(int r);
// The same drawn as an outline `stroke` pixels wide.
std::shared_ptr<engine::Sprite> RoundedOutline(int w, int h, int r, int stroke);
// Square icons of `size` pixels.
std::shared_ptr<engine::Sprite> IconPause(int size);
std::shared_ptr<engine::Sprite> IconPlay(int size);
std::shared_ptr<engine::Sprite> IconRestart(int size);
std::shared_ptr<engine::Sprite> IconMenu(int size);
// A printer: a sheet going in at the top and coming out below.
std::shared_ptr<engine::Sprite> IconPrint(int size);
std::shared_ptr<engine::Sprite> IconJoystick(int size);
// A half turn with its arrow head at the left (undo) or, mirrored, at the right (redo).
std::shared_ptr<engine::Sprite> IconUndo(int size, bool mirrored);
// A question mark in a ring: help.
std::shared_ptr<engine::Sprite> IconHelp(int size);

}  // namespace MenuArt
