#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// --data-dir when given, else $XDG_DATA_HOME/<app_dir_name>, else
// $HOME/.local/share/<app_dir_name>; the app names its own dir. Throws
// DataDirError when none can be found.
std::filesystem::path default_data_dir(const char* cli_override, std::string_view app_dir_name);

// Creates the dir (and its parents) when missing and proves that a file can
// be created in it. Throws DataDirError naming the path otherwise.
void ensure_writable_data_dir(const std::filesystem::path& data_dir);

}  // namespace platform
