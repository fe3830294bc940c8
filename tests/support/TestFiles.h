#pragma once

#include <filesystem>
#include <string>

// Whole files as bytes: what a test puts on disk and reads back. A file that
// cannot be read reads as empty.
std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);
