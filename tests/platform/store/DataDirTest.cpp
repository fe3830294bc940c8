/*
 * Checks which directory default_data_dir picks from a command line value, XDG_DATA_HOME and HOME,
 * in that order of preference. The fixture saves both variables before a test and puts them back
 * afterwards, so tests may change the process environment freely. One test walks a table of
 * combinations; the other removes both variables and checks the shape of the fallback path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/DataDir.h"

namespace {

// Saves and restores the variables the data dir depends on.
class DataDirTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // Copied into a string because later setenv calls may invalidate the getenv pointer.
            // nullopt keeps an unset variable apart from an empty one.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        // Relies on SetUp having pushed one entry per name in the same order.
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        }
    }
    // Null removes the variable, while an empty string sets it to empty; the table needs both.
    static void set(const char* name, const char* value) {
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    }

    static constexpr const char* kNames[] = {"XDG_DATA_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved_;
};

// One combination of inputs and the path it must give. A null cli means no command line value.
struct DirCase {
    const char* name;
    const char* cli;
    const char* xdg;   // null: unset
    const char* home;  // null: unset
    const char* expected;
};

TEST_F(DataDirTest, CommandLineThenXdgThenHome) {
    const DirCase cases[] = {
        {"command line wins", "/games/park", "/xdg", "/home/kid", "/games/park"},
        {"relative command line kept", "park-data", "/xdg", "/home/kid", "park-data"},
        {"empty command line ignored", "", "/xdg", "/home/kid", "/xdg/kite"},
        {"xdg data home", nullptr, "/xdg", "/home/kid", "/xdg/kite"},
        {"empty xdg ignored", nullptr, "", "/home/kid", "/home/kid/.local/share/kite"},
        {"relative xdg ignored", nullptr, "rel", "/home/kid", "/home/kid/.local/share/kite"},
        {"home", nullptr, nullptr, "/home/kid", "/home/kid/.local/share/kite"},
    };
    for (const DirCase& dir_case : cases) {
        SCOPED_TRACE(dir_case.name);
        set("XDG_DATA_HOME", dir_case.xdg);
        set("HOME", dir_case.home);
        // The name "kite" is appended to the XDG and home paths, but a command line path is taken
        // as it is, even a relative one.
        EXPECT_EQ(platform::default_data_dir(dir_case.cli, "kite"), std::filesystem::path(dir_case.expected));
    }
}

TEST_F(DataDirTest, WithoutHomeFallsBackToTheAccountsHomeDir) {
    set("XDG_DATA_HOME", nullptr);
    set("HOME", nullptr);
    const std::filesystem::path dir = platform::default_data_dir(nullptr, "kite");
    // The account's home differs between machines, so only the path's form is checked: absolute,
    // ending in share/kite.
    EXPECT_TRUE(dir.is_absolute()) << dir;
    EXPECT_EQ(dir.filename(), "kite");
    EXPECT_EQ(dir.parent_path().filename(), "share");
}

}  // namespace
