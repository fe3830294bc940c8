#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The game's two database files, and the ways a start may find them: a
// table shared by the library tests and the tests of the real game.
enum class DataFile { Store, Analytics };

const char* file_name(DataFile kind);  // "store.sqlite3", "analytics.sqlite3"
const char* kind_name(DataFile kind);  // "Store", "Analytics"

// What a start does with what it found.
enum class Outcome {
    // Takes it as it is: an empty file is a new one, and a sound file with
    // journals is taken with them.
    Kept,
    // Moves it aside as found, journals and all, and makes a new file, with
    // what could still be read carried into it.
    MovedAside,
    // Sets aside alone the name where a journal would be, which is no
    // journal file, and keeps the file.
    JournalSetAside,
};

struct FoundFile {
    const char* name;
    // Puts the file (and any journal files) into the data dir.
    std::function<void(const std::filesystem::path& data_dir, DataFile kind)> make;
    Outcome outcome;
    // Rows of the real file a start must still read: those kept, or carried
    // into the new file (none for damage).
    int rows_kept;
    // For JournalSetAside: the suffix of the name set aside ("-wal").
    const char* odd_journal = nullptr;
};

// Every damaged variant, and the sound ones that must not be taken for damage.
const std::vector<FoundFile>& found_files();
// "StorePipe": the name of a test of that file and case.
std::string found_file_test_name(DataFile kind, std::size_t found_file);

// A sound file of that kind with `rows` rows, made by the game's own code
// and closed, so that no journal lies beside it. Store keys are
// "Level0000"..., with the row number as value; events are "event-0000"...
void make_real_file(const std::filesystem::path& data_dir, DataFile kind, int rows);
// How many rows of such a file read back, each with its own key or name.
int rows_readable(const std::filesystem::path& file, DataFile kind);

// What a name holds, to compare a moved-aside file with what was there:
// the bytes of a file, the listing of a directory, a pipe, a link's target.
// Keyed by "" for the file and by "-wal", "-shm", "-journal" for journals.
std::map<std::string, std::string> fingerprint_with_journals(const std::filesystem::path& file);

// The "<file>.corrupt-..." database files beside it (journals left out).
// A journal name set aside alone is "<file>-wal.corrupt-...", not among them.
std::vector<std::filesystem::path> moved_aside_copies(const std::filesystem::path& file);
