// Starts the real game binary as a child process: a whole run with its exit code and output, or
// a running game that the test ends abruptly with SIGKILL.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

// Where the game binary and the shipped content are; set by the build.
std::filesystem::path GameBinary();
std::filesystem::path SourceAssets();

struct RunResult {
    // Exit code of a normal end; -1 when a signal ended the process.
    int exitCode = -1;
    // The signal that ended it (0 for a normal end).
    int signal = 0;
    // The run outlived its time limit and was killed by the driver.
    bool timedOut = false;
    std::string out;
    std::string err;
    bool ok() const { return exitCode == 0 && signal == 0 && !timedOut; }
    // "exit code 2", "signal 9", "timed out", with the tail of stderr.
    std::string Describe() const;
};

// A started game. Its output goes to files in the working folder, read when it has ended.
class GameProcess {
public:
    // Starts GameBinary() with `args` in `workDir` (output files <tag>.out and <tag>.err there);
    // another `program` in its place when one is given (a wrapper such as flock(1) that starts
    // the game itself).
    GameProcess(const std::filesystem::path& workDir, const std::vector<std::string>& args,
                const std::string& tag = "run", const std::filesystem::path& program = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Sends SIGKILL (nothing when it has already ended).
    void Kill();
    // Waits for the end; after `limit` the process is killed and the result says so.
    RunResult Wait(std::chrono::milliseconds limit = std::chrono::seconds(100));

private:
    pid_t pid_ = -1;
    std::filesystem::path out_, err_;
    bool killedByUs_ = false;
};

// Runs the game to its end; a safety limit of `limit` ends a hung run.
RunResult RunGame(const std::filesystem::path& workDir, const std::vector<std::string>& args,
                  std::chrono::milliseconds limit = std::chrono::seconds(100));

// Runs `program` with `args` to its end, as RunGame does the game.
RunResult RunProgram(const std::filesystem::path& workDir, const std::filesystem::path& program,
                     const std::vector<std::string>& args,
                     std::chrono::milliseconds limit = std::chrono::seconds(100));

// Whether stderr shows a logged error or exception, or a sanitizer report.
bool HasErrors(const std::string& err);

}  // namespace e2e
