// What one board cell shows: a fill, a cross or nothing.
#pragma once

enum class CellCenterState : int { Fill = 0, X = 1, Empty = 2 };
