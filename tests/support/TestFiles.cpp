/*
 * Copies whole files in binary mode, so no byte is translated; writing replaces earlier content,
 * and a failed open throws nothing.
 */
#include "TestFiles.h"

#include <fstream>
#include <iterator>

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
