#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// The real game binary run as a child process, its stdout and stderr kept
// in files of a given dir.
class GameProcess {
public:
    struct Result {
        int exit_code = -1;  // -1 when ended by a signal
        int signal = 0;
        std::string out;
        std::string err;
    };

    GameProcess(const std::vector<std::string>& args, const std::filesystem::path& output_dir);
    ~GameProcess();  // kills the child if it still runs
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    Result wait();
    void send(int signal_number);

    // Starts the game with those arguments and waits for it.
    static Result run(const std::vector<std::string>& args, const std::filesystem::path& output_dir);

private:
    pid_t pid_ = -1;
    std::filesystem::path out_path_;
    std::filesystem::path err_path_;
};
