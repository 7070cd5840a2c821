// The satisfied-clue test of the clue panels: which clue numbers of a line the player's runs
// already pin down from the line's start or its end.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "model/Clues.h"

class CellWithNumber;

// Fills colours with one entry per clue number of `clue` (at least 20, growing with the line):
// done where the number is settled, notDone elsewhere. `state` is the line's state line with
// break spaces; it is changed (matched runs are used up by the forward pass).
void ColorClueLine(const std::vector<int>& clue, std::vector<int>& state,
                   std::vector<engine::Color>& colours, engine::Color done, engine::Color notDone);

// Recolours every label line from the solution's clue lines and the progress's state lines,
// line by line while all three have a line. Used by both clue panels.
void ColorClueLabels(const std::vector<std::vector<CellWithNumber*>>& labels,
                     const ClueLines& clues, ClueLines& states, engine::Color done,
                     engine::Color notDone);

// A clue panel's RefreshCellsColor: recolours its labels from the current puzzle, reading the
// solution's lines without break spaces and the player's with them through the panel's own
// GetPointsForState. Does nothing without a theme or a current puzzle.
using PointsForState =
    std::function<ClueLines(const std::string& state, int w, int h, bool needBreakSpace)>;
void RefreshClueLabels(const std::vector<std::vector<CellWithNumber*>>& labels,
                       const PointsForState& pointsForState);

// Recolours the labels of one line of the current puzzle, row `line` when `row`, else column
// `line`, exactly as RefreshClueLabels colours that line; reads only that line's cells, so a
// change of one cell costs what its row and column hold. Nothing without a theme or a puzzle.
void RefreshClueLabelLine(const std::vector<std::vector<CellWithNumber*>>& labels, bool row,
                          int line);

// Where the clue colours come from: the current theme's done and not-done text colours, or
// false when there is no theme. The theme service lives beside the play screen, not below it,
// so the scene that joins them installs the source.
using ClueColorSource = bool (*)(engine::Color& done, engine::Color& notDone);
void SetClueColorSource(ClueColorSource source);
// Reads the installed source; false (no theme) when none is installed.
bool CurrentClueColors(engine::Color& done, engine::Color& notDone);

// Contradiction highlighting (the player's switch, off by default): the numbers of a line whose
// marks no placement of its clue fits take the theme's error colour. The source gives that
// colour; without one nothing is highlighted.
using ClueErrorColorSource = bool (*)(engine::Color& error);
void SetClueErrorColorSource(ClueErrorColorSource source);
// Whether highlighting is on now, with its colour.
bool CurrentClueErrorColor(engine::Color& error);
// Recolours in the error colour every line of the current puzzle that contradicts its clue;
// called after the panel's ordinary colouring of all lines.
void MarkContradictions(const std::vector<std::vector<CellWithNumber*>>& labels, bool row);
// Whether line `line` of the current puzzle (a row when `row`) is finished: its filled runs are
// exactly its clue's numbers, so every other cell of it is empty. Stricter than every clue
// number showing done (a stray extra run can leave the numbers done) and looser (runs placed
// away from the edges leave numbers not done).
bool LineFinished(bool row, int line);
