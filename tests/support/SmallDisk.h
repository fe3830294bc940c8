#pragma once

#include <filesystem>
#include <string>

// A tiny file system of its own (a tmpfs), so that a test can fill a disk
// and free it again. Mounting needs root (CI runs as root); where it cannot
// be mounted, mounted() is false and why_not() says why, for the skip.
class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& mount_point, std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why_not() const { return why_not_; }
    const std::filesystem::path& path() const { return path_; }

    // Writes a filler file until the disk refuses a byte more.
    void fill();
    // Removes the filler.
    void free_space();

private:
    std::filesystem::path path_;
    bool mounted_ = false;
    std::string why_not_;
};
