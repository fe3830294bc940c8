/*
 * Records an address before checking it, so refused ones appear in addresses_ but not opened_.
 */
#include "platform/services/RecordingAddressOpener.h"

namespace platform {

bool RecordingAddressOpener::open(const std::string& address) {
    addresses_.push_back(address);
    if (!is_openable(address)) {
        return false;
    }
    opened_.push_back(address);
    return true;
}

}  // namespace platform
