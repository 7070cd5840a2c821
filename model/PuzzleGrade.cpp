// Grades remembered on each record and, for records made again (a catalogue read anew), by puzzle
// name and size: a puzzle's solution never changes during a run. Grading ahead runs on one worker
// thread that takes the queued lists in turn and ends when none is left.
#include "model/PuzzleGrade.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "model/LevelInfo.h"
#include "model/solver/LineSolver.h"
#include "model/solver/Solver.h"

namespace PuzzleGrade {

namespace {

namespace solver = gridmark::solver;

// Works out difficulty grades with the line solver, either at once or ahead of time. Of looks at
// the record, then at a cache by name and size, and solves only when both lack the grade.
// GradeAhead::Start copies the solutions into a State shared by the handle and the single worker,
// which publishes grades through atomics that Ready and Done read without a lock. The worker fills
// neither the cache nor the records.
bool Gradable(int w, int h) {
    return w >= 1 && h >= 1 && w <= solver::kMaxLineLength && h <= solver::kMaxLineLength;
}

int Solve(int w, int h, std::string_view result) {
    const auto clues = solver::CluesOf(w, h, result);
    return solver::DifficultyGrade(solver::SolveByLines(clues), clues);
}

// The map has no lock: the worker stays out of it, so calls of Of and ResetForTests must not
// overlap across threads.
std::unordered_map<std::string, int>& Cache() {
    static std::unordered_map<std::string, int> cache;
    return cache;
}

}  // namespace

// One list being graded: the copied solutions, back to back, and a grade slot per puzzle.
struct GradeAhead::State {
    struct Item {
        int w = 0;
        int h = 0;
        std::size_t at = 0;
        std::size_t length = 0;
    };
    std::vector<Item> items;
    std::string solutions;
    std::unique_ptr<std::atomic<int>[]> grades;
    // Length of the finished front part: at 3, the grades at 0, 1 and 2 are stored.
    std::atomic<std::size_t> graded{0};
    std::atomic<bool> cancelled{false};
};

namespace {

// The worker and its queue.
class Worker {
public:
    // stopping_ goes first so that Run leaves a list between two puzzles; with Stop alone the join
    // would wait for the rest of that list.
    ~Worker() {
        stopping_ = true;
        Stop();
    }

    void Queue(std::shared_ptr<GradeAhead::State> state) {
#ifdef __EMSCRIPTEN__
        (void)state;
#else
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(state));
        // A running worker checks the queue again under this mutex before it ends, so it finds the
        // list just pushed.
        if (running_) return;
        // Assigning to a std::thread that is still joinable terminates the program. Joining under
        // the mutex cannot deadlock, because Run clears running_ in its last hold of it.
        if (thread_.joinable()) thread_.join();  // finished: it only returns
        running_ = true;
        stop_ = false;
        thread_ = std::thread([this] { Run(); });
#endif
    }

    // Waits until `state` is graded or given up.
    void Wait(const GradeAhead::State& state) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] {
            // The worker notifies after a whole list, not after each puzzle. The test of running_
            // frees a waiter whose list Stop threw out of the queue.
            return state.graded.load() == state.items.size() || state.cancelled.load() ||
                   !running_;
        });
    }

    void Stop() {
#ifndef __EMSCRIPTEN__
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            queue_.clear();
        }
        // Joined outside the lock, since Run needs the mutex once more to finish.
        if (thread_.joinable()) thread_.join();
#endif
    }

private:
#ifndef __EMSCRIPTEN__
    void Run() {
        std::unique_lock lock(mutex_);
        while (!stop_ && !queue_.empty()) {
            std::shared_ptr<GradeAhead::State> state = std::move(queue_.front());
            queue_.pop_front();
            // Solving runs unlocked, so Queue is not held up by a long list.
            lock.unlock();
            for (std::size_t i = state->graded.load(); i < state->items.size(); ++i) {
                // Looked at between puzzles only: a solve that has begun runs to its end.
                if (state->cancelled.load(std::memory_order_relaxed) || stopping_.load()) break;
                const auto& item = state->items[i];
                const int grade =
                    Gradable(item.w, item.h)
                        ? Solve(item.w, item.h,
                                std::string_view(state->solutions).substr(item.at, item.length))
                        : 0;
                state->grades[i].store(grade, std::memory_order_release);
                // Stored after the grade and with release order, so whoever sees Done return true
                // also sees every grade.
                state->graded.store(i + 1, std::memory_order_release);
            }
            // Taking the mutex before notifying keeps a waiter from missing the wake-up between
            // its test and its sleep.
            lock.lock();
            changed_.notify_all();
        }
        running_ = false;
        changed_.notify_all();
    }
    std::thread thread_;
#endif

public:
    std::atomic<bool> stopping_{false};

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<GradeAhead::State>> queue_;
    bool running_ = false;
    bool stop_ = false;
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

}  // namespace

int Of(const LevelInfo& level) {
    if (!Gradable(level.w, level.h)) return 0;
    if (level.grade >= 0) return level.grade;
    // The line break parts name from size: "A" at 10 by 15 gives "A", a line break, then "10x15".
    const std::string key =
        level.name + '\n' + std::to_string(level.w) + 'x' + std::to_string(level.h);
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, Solve(level.w, level.h, level.result)).first;
    level.grade = it->second;
    return level.grade;
}

void ResetForTests() {
    auto& worker = TheWorker();
    // Set before Stop to cut a running list short, and cleared after the join so that later lists
    // are graded again.
    worker.stopping_ = true;
    worker.Stop();
    worker.stopping_ = false;
    Cache().clear();
}

std::shared_ptr<GradeAhead> GradeAhead::Start(const std::vector<const LevelInfo*>& levels) {
#ifdef __EMSCRIPTEN__
    (void)levels;
    return nullptr;  // no worker to hand the copies to
#else
    auto state = std::make_shared<State>();
    state->items.resize(levels.size());
    std::size_t total = 0;
    for (const LevelInfo* level : levels)
        if (level) total += level->result.size();
    state->solutions.reserve(total);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i]) continue;  // 0 by 0: graded 0
        auto& item = state->items[i];
        item.w = levels[i]->w;
        item.h = levels[i]->h;
        // Offsets instead of views, since the string is still growing: solutions of 25 and 100
        // characters get at 0 and 25.
        item.at = state->solutions.size();
        item.length = levels[i]->result.size();
        state->solutions += levels[i]->result;
    }
    state->grades = std::make_unique<std::atomic<int>[]>(levels.size());
    // Must come before Queue: -1 means not ready, while 0 is a real grade.
    for (std::size_t i = 0; i < levels.size(); ++i) state->grades[i].store(-1);
    // An empty list needs no worker, as Done already holds with 0 of 0.
    if (!levels.empty()) TheWorker().Queue(state);
    return std::shared_ptr<GradeAhead>(new GradeAhead(std::move(state)));
#endif
}

GradeAhead::~GradeAhead() {
    // The worker holds its own reference to the state, so the handle may go while a puzzle is
    // being solved.
    state_->cancelled = true;
}

int GradeAhead::Ready(std::size_t index) const {
    if (index >= state_->items.size()) return -1;
    return state_->grades[index].load(std::memory_order_acquire);
}

bool GradeAhead::Done() const {
    return state_->graded.load(std::memory_order_acquire) == state_->items.size();
}

void GradeAhead::Wait() const {
    if (Done()) return;
    TheWorker().Wait(*state_);
}

std::size_t GradeAhead::size() const {
    return state_->items.size();
}

}  // namespace PuzzleGrade
