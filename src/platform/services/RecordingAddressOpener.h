#pragma once

#include <string>
#include <vector>

#include "platform/services/AddressOpener.h"

namespace platform {

// Opens nothing; keeps every address it is handed, for tests and headless
// runs, and answers as the system opener would.
class RecordingAddressOpener : public AddressOpener {
public:
    bool open(const std::string& address) override;

    // Every address handed to open(), accepted or not, in order.
    const std::vector<std::string>& addresses() const { return addresses_; }
    // Those that would have been opened.
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> addresses_;
    std::vector<std::string> opened_;
};

}  // namespace platform
