#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace platform {
class SqliteStore;
}

// The moments at which a kill can cut a change of the game's files short:
// right after each write, sync or truncation that SQLite makes to a
// database file or one of its journals. A test plays a change once for
// every such moment, in a child process killed (SIGKILL) right there, and
// looks at the files each kill left: no random timing, every point seen.
namespace kill_points {

// Runs `prepare` and then `change` in a child process, its SQLite file
// operations counted from the start of `change`, and kills it right after
// the nth. True when it was killed; false when the change had fewer than n
// operations and the child ended on its own (then *operations, when given,
// is how many it had). Throws when the child fails otherwise.
bool kill_after(int n, const std::function<void()>& prepare, const std::function<void()>& change,
                int* operations = nullptr);

// kill_after for n = 1, 2, ... until the change runs to its end, calling
// `after_kill(n)` after each kill. Returns how many operations the change
// has (each one a kill point).
int at_every_point(const std::function<void()>& prepare, const std::function<void()>& change,
                   const std::function<void(int n)>& after_kill);

// A change of the game's store, played at every kill point.
struct StoreKills {
    platform::KeyValueStore::Entries before;                 // the store as the change found it
    platform::KeyValueStore::Entries after;                  // as the change left it, run to its end
    std::vector<platform::KeyValueStore::Entries> at_kills;  // as each kill point left it, in order
    std::vector<std::string> start_errors;                   // error lines of the starts after the kills
};
// Copies `pristine` (a data dir) to `data_dir` afresh for each run, opens
// the store there and hands it to `prepare`, which makes the world that
// `change` plays in; after each kill, and after the run that ends on its
// own, the store is read as the next start of the game would read it.
StoreKills kill_store_change(const std::filesystem::path& pristine, const std::filesystem::path& data_dir,
                             const std::function<void(std::unique_ptr<platform::SqliteStore>)>& prepare,
                             const std::function<void()>& change);

}  // namespace kill_points
