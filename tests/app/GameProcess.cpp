/*
 * Runs the game binary as a child process. The constructor forks, points the child's output at two
 * files and executes the game; wait() polls until the child has ended and reads those files back.
 * The process id is the shared state: it is positive while a child is still to be collected and -1
 * afterwards, which tells send() and the destructor whether there is anything to signal.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "TestFiles.h"

GameProcess::GameProcess(const std::vector<std::string>& args, const std::filesystem::path& output_dir,
                         const Environment& environment)
    : out_path_(output_dir / "stdout.txt"), err_path_(output_dir / "stderr.txt") {
    // argv holds pointers into these strings, so the list must be complete before the pointers are
    // taken and must live until execv.
    std::vector<std::string> argv_strings = {FUNPARK_BINARY};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : argv_strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        const int out = ::open(out_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(err_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) _exit(127);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        for (const auto& [name, value] : environment) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        execv(argv[0], argv.data());
        // Reached only when execv failed. _exit leaves without running the exit handlers or
        // flushing the buffers copied from the test process.
        _exit(127);
    }
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        // Collects the killed child, which would otherwise stay behind as a zombie.
        waitpid(pid_, nullptr, 0);
    }
}

GameProcess::Result GameProcess::wait(std::chrono::milliseconds limit) {
    Result result;
    int status = 0;
    const auto give_up = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) break;
        if (done < 0 && errno != EINTR) throw std::runtime_error("waitpid failed");
        // The kill is sent once, then the loop goes on until waitpid collects the child, so a
        // timed-out result normally carries SIGKILL as its signal.
        if (std::chrono::steady_clock::now() > give_up && !result.timed_out) {
            result.timed_out = true;
            ::kill(pid_, SIGKILL);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The id is free for reuse once collected; forgetting it keeps later signals from hitting a
    // stranger's process.
    pid_ = -1;
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.out = read_file(out_path_);
    result.err = read_file(err_path_);
    return result;
}

void GameProcess::send(int signal_number) {
    if (pid_ > 0) ::kill(pid_, signal_number);
}

GameProcess::Result GameProcess::run(const std::vector<std::string>& args, const std::filesystem::path& output_dir,
                                     const Environment& environment, std::chrono::milliseconds limit) {
    GameProcess process(args, output_dir, environment);
    return process.wait(limit);
}
