#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The data dir cannot be created or written; the game stops at start with
// this message, which names the path.
class DataDirError : public std::runtime_error {
public:
    explicit DataDirError(const std::string& message);
    ~DataDirError() override;
};

}  // namespace platform
