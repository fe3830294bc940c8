#include "app/QuitSignals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace {

// One polite signal: the game is asked to quit between frames. A frame
// that never ends must not keep it alive: once the grace time is over the
// process ends as the signal's default would. A second signal ends it at once.
struct SignalCase {
    const char* name;
    int signals;
    int longest_seconds;
};

class QuitSignalsTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(QuitSignalsTest, AStuckFrameStillEnds) {
    const SignalCase& c = GetParam();
    const auto began = std::chrono::steady_clock::now();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(30);  // the test's own guard, replaced by the grace alarm below
        QuitSignals::install(1);
        for (int i = 0; i < c.signals; ++i) raise(SIGTERM);
        if (!QuitSignals::requested()) _exit(3);
        for (volatile bool stuck = true; stuck;) {
        }
        _exit(4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const auto took = std::chrono::steady_clock::now() - began;
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_LT(took, std::chrono::seconds(c.longest_seconds));
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalsTest,
                         ::testing::Values(SignalCase{"OneEndsAfterTheGraceTime", 1, 10},
                                           SignalCase{"TwoEndAtOnce", 2, 1}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

}  // namespace
