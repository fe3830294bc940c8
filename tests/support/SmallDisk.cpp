/*
 * Mounts a tmpfs of limited size for the object's lifetime; a refused mount is recorded in
 * why_not_ instead of thrown.
 */
#include "SmallDisk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

SmallDisk::SmallDisk(const std::filesystem::path& mount_point, std::size_t bytes) : path_(mount_point) {
    std::filesystem::create_directories(path_);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        why_not_ = "cannot mount a small tmpfs to fill (" + std::string(std::strerror(errno)) +
                   "); the full-disk tests need root, as on CI";
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    // MNT_DETACH takes the mount out of the tree at once, even if a file on it is still open,
    // where a plain unmount would fail as busy.
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
}

// Call only when mounted() is true: otherwise path_ is an ordinary directory and the filler would
// grow on the disk beneath it.
void SmallDisk::fill() {
    const std::filesystem::path filler = path_ / "filler";
    // With O_APPEND a repeated fill() goes on from the filler's end.
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::vector<char> block(4096, 'f');
    // Whole blocks, then single bytes for the last partial one.
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
}

void SmallDisk::free_space() {
    std::error_code ignored;
    std::filesystem::remove(path_ / "filler", ignored);
}
