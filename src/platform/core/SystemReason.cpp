#include "platform/core/SystemReason.h"

#include <cctype>
#include <cstring>

namespace platform {

std::string system_reason(int error_number) {
    std::string text = std::strerror(error_number);
    // "No space left on device" loses its capital; "I/O error" keeps it.
    if (text.size() > 1 && std::isupper(static_cast<unsigned char>(text[0])) != 0 &&
        std::islower(static_cast<unsigned char>(text[1])) != 0) {
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    }
    return text;
}

}  // namespace platform
