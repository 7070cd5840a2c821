// Row clue panel: one row of number labels per grid row, left of the board.
#pragma once

#include "play/clues/CluePanel.h"

class LeftPanel : public CluePanel {
public:
    LeftPanel() : CluePanel(play_detail::ClueAxis::Rows) {}
};
