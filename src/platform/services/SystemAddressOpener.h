#pragma once

#include <string>

#include "platform/services/AddressOpener.h"

namespace platform {

// Starts the desktop's opener (xdg-open) with the address as its one
// argument, without a shell, and without waiting for it. Returns false for
// an address that is not openable or when the program cannot be started.
class SystemAddressOpener : public AddressOpener {
public:
    static constexpr const char* kDefaultProgram = "xdg-open";

    // program is looked up on PATH unless it contains a '/'.
    explicit SystemAddressOpener(std::string program = kDefaultProgram);

    bool open(const std::string& address) override;

private:
    std::string program_;
};

}  // namespace platform
