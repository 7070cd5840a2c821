// Child processes through posix_spawn; the waiting polls so that a hung game cannot hang ctest.
#include "tests/e2e/driver/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "engine/platform/AtomicFile.h"

// Starts a child with its output sent to files, waits for it under a time limit and reports how it
// ended. The constructor spawns, Wait reaps the child and reads the files, and the destructor
// kills and reaps a child that was not waited for. They share pid_, which is positive only while
// there is a child left to reap.
extern char** environ;

namespace e2e {

namespace {
std::string ReadOutput(const std::filesystem::path& path) {
    try {
        return engine::ReadWholeFile(path, std::size_t{64} << 20);
    } catch (const std::exception& e) {
        // The failure becomes text in the result, so the exit status still reaches the test.
        return std::string("(output not readable: ") + e.what() + ")";
    }
}
}  // namespace

std::filesystem::path GameBinary() { return GM_E2E_GAME; }
std::filesystem::path SourceAssets() { return GM_E2E_ASSETS; }

std::string RunResult::Describe() const {
    // The time limit is checked first because a run killed for it normally carries signal 9 as
    // well.
    std::string what = timedOut ? "timed out"
                       : signal ? "signal " + std::to_string(signal)
                                : "exit code " + std::to_string(exitCode);
    const std::size_t keep = 4000;
    return what + "; stderr: " + (err.size() > keep ? "..." + err.substr(err.size() - keep) : err);
}

GameProcess::GameProcess(const std::filesystem::path& workDir,
                         const std::vector<std::string>& args, const std::string& tag,
                         const std::filesystem::path& program)
    : out_(workDir / (tag + ".out")), err_(workDir / (tag + ".err")) {
    std::vector<std::string> argv{program.empty() ? GameBinary().string() : program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // These pointers lead into argv's strings, so argv must not change until the spawn is done.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // File actions run in the order they are added. The outputs are opened before the change of
    // folder, so a relative workDir is still resolved from the parent's folder.
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The game runs in the work folder, so relative paths in its arguments and scripts land there.
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    const int rc = posix_spawn(&pid_, cargv[0], &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so the message is built from rc and not from
    // errno.
    if (rc != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
    }
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

// The child is not reaped here and pid_ stays set, so a later Wait can still collect the status
// and report signal 9.
void GameProcess::Kill() {
    if (pid_ > 0) {
        killedByUs_ = true;
        ::kill(pid_, SIGKILL);
    }
}

RunResult GameProcess::Wait(std::chrono::milliseconds limit) {
    RunResult result;
    if (pid_ <= 0) return result;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        // The child is polled before the clock is read, so one that has already ended is reported
        // as ended even when the limit has passed.
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) break;
        if (done < 0 && errno != EINTR) break;
        if (std::chrono::steady_clock::now() > deadline) {
            result.timedOut = true;
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Once reaped, the number may be given to another process; clearing it keeps Kill and the
    // destructor from signalling that one. A second Wait returns the default result, which is not
    // ok().
    pid_ = -1;
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.out = ReadOutput(out_);
    result.err = ReadOutput(err_);
    return result;
}

// Runs in one folder share run.out and run.err, and each start empties them; the text of earlier
// runs survives in their RunResult.
RunResult RunGame(const std::filesystem::path& workDir, const std::vector<std::string>& args,
                  std::chrono::milliseconds limit) {
    GameProcess game(workDir, args);
    return game.Wait(limit);
}

RunResult RunProgram(const std::filesystem::path& workDir, const std::filesystem::path& program,
                     const std::vector<std::string>& args, std::chrono::milliseconds limit) {
    GameProcess process(workDir, args, "run", program);
    return process.Wait(limit);
}

bool HasErrors(const std::string& err) {
    // The search is case-sensitive, so "error:" does not match the "ERROR:" of the sanitizer
    // reports, which need their own marks.
    for (const char* mark : {"error:", "exception:", "ERROR: AddressSanitizer",
                             "runtime error:", "ERROR: LeakSanitizer"})
        if (err.find(mark) != std::string::npos) return true;
    return false;
}

}  // namespace e2e
