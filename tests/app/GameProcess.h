#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The real game binary run as a child process, its stdout and stderr kept
// in files of a given dir.
class GameProcess {
public:
    struct Result {
        int exit_code = -1;  // -1 when ended by a signal
        int signal = 0;
        bool timed_out = false;  // killed by wait() at its limit
        std::string out;
        std::string err;
    };
    // Environment changes for the child: a value sets the variable, none unsets it.
    using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

    // A run that has not ended in this time is taken for a hang.
    static constexpr std::chrono::seconds kPatience{60};

    GameProcess(const std::vector<std::string>& args, const std::filesystem::path& output_dir,
                const Environment& environment = {});
    ~GameProcess();  // kills the child if it still runs
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Waits for the end; past `limit` the child is killed and timed_out set.
    Result wait(std::chrono::milliseconds limit = kPatience);
    void send(int signal_number);

    // Starts the game with those arguments and waits for it.
    static Result run(const std::vector<std::string>& args, const std::filesystem::path& output_dir,
                      const Environment& environment = {}, std::chrono::milliseconds limit = kPatience);

private:
    pid_t pid_ = -1;
    std::filesystem::path out_path_;
    std::filesystem::path err_path_;
};
