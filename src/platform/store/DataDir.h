#pragma once

#include <filesystem>

namespace platform {

// --data-dir when given, else $XDG_DATA_HOME/funpark, else
// $HOME/.local/share/funpark. Throws DataDirError when none can be found.
std::filesystem::path default_data_dir(const char* cli_override);

// Creates the dir (and its parents) when missing and proves that a file can
// be created in it. Throws DataDirError naming the path otherwise.
void ensure_writable_data_dir(const std::filesystem::path& data_dir);

}  // namespace platform
