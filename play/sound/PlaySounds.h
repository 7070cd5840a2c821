// The play screen's sounds: listens to the controller and plays a mark's tap, scratch or
// erase, a line's chime, a contradiction, and the win (or the daily puzzle's win) and a new
// best time. The controller knows nothing of it.
#pragma once

#include <vector>

#include "engine/core/Component.h"

class GameplayController;

class PlaySounds : public engine::Component {
protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnCellChanged(int i, int j, int to);
    // Whether row `i` / column `j` is done or contradicts its clue now; updates the record and
    // returns whether it just became so.
    bool BecameDone(bool row, int line);
    bool BecameWrong(bool row, int line);
    void OnGameEnd();

    GameplayController* _controller = nullptr;
    bool _inStroke = false;
    // One sound of each kind a frame, however many cells one frame's drag paints.
    long long _markFrame = -1, _lineFrame = -1, _wrongFrame = -1;
    std::vector<bool> _rowsDone, _columnsDone, _rowsWrong, _columnsWrong;
};
