// Column clue panel: one column of number labels per grid column, above the board.
#pragma once

#include "play/clues/CluePanel.h"

class TopPanel : public CluePanel {
public:
    TopPanel() : CluePanel(play_detail::ClueAxis::Columns) {}
};
