/*
 * Tests which addresses may be opened and how they reach the program that opens them. Two lists
 * fix what AddressOpener::is_openable() accepts and refuses, and the recording and system openers
 * are then checked to apply the same rule in open(). For the system opener a small shell script
 * takes the desktop program's place and writes down what it was given. Since it runs as a separate
 * process, the tests wait for its output file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "TestFiles.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/RecordingAddressOpener.h"
#include "platform/services/SystemAddressOpener.h"

namespace {

namespace fs = std::filesystem;
using platform::AddressOpener;

// The scheme may be in either case, and user, port, bracketed IPv6 host and percent escapes are
// allowed. Shell characters in a query are fine too, because no shell reads the address.
const std::vector<std::string> kAccepted = {
    "http://example.com",
    "https://example.com",
    "HTTPS://Example.com/path?q=1#top",
    "HtTp://x",
    "https://x:8080/",
    "https://user@host/",
    "https://[::1]:443/",
    "https://funpark.example/rate",
    "https://x/a%20b",
    "https://x/?q=a;b&c=$(id)",
};

const std::vector<std::string> kRejected = {
    "",
    "ftp://x",
    "javascript:alert(1)",
    "https://",
    "https://a b",
    "file:///etc/passwd",
    // Other schemes with a host: refused for the scheme, not for a missing host.
    "file://localhost/etc/passwd",
    "FILE://localhost/etc/passwd",
    "file://example.com/share/x",
    "ftp://example.com/x",
    "javascript://example.com/%0Aalert(1)",
    "data://example.com/x",
    "ws://example.com/",
    "httpx://example.com/",
    "https+unix://example.com/",
    "xdg-open://example.com/",
    "https://x\n",
    "mailto:kid@example.com",
    "data:text/html,hi",
    "http:x",
    "https:/x",
    "http//x",
    "https://:80",
    "https://user@",
    "https://x:port",
    "https://[::1",
    "https://[]",
    "https://x/%zz",
    "https://x/%4",
    " https://x",
    "https://x\t",
    "https://x\x7f",
    "https://ex\xc3\xa4mple.com",
    "https://x/\\y",
    "https://x/\"y",
    std::string("https://x\0y", 11),
};

TEST(AddressOpenerTest, OpensOnlyWellFormedWebAddresses) {
    for (const std::string& address : kAccepted) {
        EXPECT_TRUE(AddressOpener::is_openable(address)) << address;
    }
    for (const std::string& address : kRejected) {
        // PrintToString escapes control characters, which would otherwise be invisible in the
        // failure message.
        EXPECT_FALSE(AddressOpener::is_openable(address)) << testing::PrintToString(address);
    }
}

TEST(RecordingAddressOpenerTest, KeepsEveryAddressAndAnswersAsTheSystemWould) {
    platform::RecordingAddressOpener opener;
    EXPECT_TRUE(opener.open("https://funpark.example/rate"));
    // A refused address returns false and still lands in addresses(); only opened() leaves it out.
    EXPECT_FALSE(opener.open("ftp://x"));
    EXPECT_TRUE(opener.open("http://x"));
    EXPECT_EQ(opener.addresses(),
              (std::vector<std::string>{"https://funpark.example/rate", "ftp://x", "http://x"}));
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://funpark.example/rate", "http://x"}));
}

// Stands in for the desktop's opener: writes its argument count and first
// argument to a file, so the test sees exactly what it was given.
class SystemAddressOpenerTest : public testing::Test {
protected:
    void SetUp() override {
        program_ = temp_.path() / "fake-opener";
        // The script writes to a temporary name and renames it, so a test that sees the file sees
        // all of it. The unnamed stream closes at the end of the statement, before the script is
        // run.
        std::ofstream(program_) << "#!/bin/sh\n"
                                << "printf '%s\\n' \"$#\" \"$1\" > '" << out_.string() << ".tmp'\n"
                                << "mv '" << out_.string() << ".tmp' '" << out_.string() << "'\n";
        chmod(program_.c_str(), 0755);
    }

    // The child runs on its own; wait (boundedly) for what it writes.
    std::string wait_for_output() const {
        // Gives up after 500 waits of 20 ms, about ten seconds.
        for (int attempt = 0; attempt < 500 && !fs::exists(out_); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return read_file(out_);
    }

    TempDir temp_;
    fs::path program_;
    // Built from temp_, so it has to be declared after it.
    fs::path out_ = temp_.path() / "argv.txt";
};

TEST_F(SystemAddressOpenerTest, PassesTheAddressAsOneArgumentWithoutAShell) {
    platform::SystemAddressOpener opener(program_.string());
    const std::string address = "https://x.example/?q=a;touch$IFS'pwned'&b=$(id)";
    // Makes sure the address passes the check, so that the test is about how it is handed over.
    ASSERT_TRUE(AddressOpener::is_openable(address));
    EXPECT_TRUE(opener.open(address));
    // The count of 1 shows that nothing split the address, and the unchanged text that nothing
    // expanded `$IFS` or `$(id)`.
    EXPECT_EQ(wait_for_output(), "1\n" + address + "\n");
}

TEST_F(SystemAddressOpenerTest, RejectedAddressStartsNothing) {
    platform::SystemAddressOpener opener(program_.string());
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    EXPECT_FALSE(opener.open("file://localhost/etc/passwd"));
    // A program that does not start leaves nothing to wait for, so an accepted address follows and
    // its output must be what turns up.
    EXPECT_TRUE(opener.open("https://after.example"));
    EXPECT_EQ(wait_for_output(), "1\nhttps://after.example\n");
}

TEST_F(SystemAddressOpenerTest, MissingProgramIsAFailure) {
    platform::SystemAddressOpener opener((temp_.path() / "no-such-opener").string());
    // The address is well formed, so false here means that the failed start itself is reported to
    // the caller.
    EXPECT_FALSE(opener.open("https://example.com"));
}

}  // namespace
