// A puzzle's difficulty grade for the game's screens, worked out by the solver once per puzzle
// and kept on its record: on first asking, or ahead of time on a worker thread (GradeAhead).
#pragma once

#include <memory>
#include <vector>

class LevelInfo;

namespace PuzzleGrade {

constexpr int MAX_GRADE = 5;

// 1 (easiest) to MAX_GRADE from the work line logic needs; 0 for a puzzle line logic cannot
// complete, or one too large for the solver. Costs nothing once the record holds its grade;
// otherwise the solver runs now (once per puzzle name and size in a run).
int Of(const LevelInfo& level);
// Forgets every remembered grade (records keep theirs) and waits for the worker to stop.
void ResetForTests();

// Grades a list of puzzles on a worker thread, in order, so that a screen can fill its records
// later without running the solver on a frame. The solutions are copied when it is made: the
// records are neither read nor written by the worker. Dropping the last handle cancels what is
// left. On the web build (no threads) Start gives null and Of grades on first asking.
class GradeAhead {
public:
    // Starts grading `levels` (null entries and puzzles too large for the solver get 0).
    static std::shared_ptr<GradeAhead> Start(const std::vector<const LevelInfo*>& levels);
    ~GradeAhead();
    GradeAhead(const GradeAhead&) = delete;
    GradeAhead& operator=(const GradeAhead&) = delete;

    // The grade of levels[index] once worked out, else -1.
    int Ready(std::size_t index) const;
    // Every puzzle is graded.
    bool Done() const;
    // Blocks until Done (benchmarks and tests).
    void Wait() const;
    std::size_t size() const;

    struct State;

private:
    explicit GradeAhead(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

}  // namespace PuzzleGrade
