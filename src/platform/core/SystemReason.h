#pragma once

#include <string>

namespace platform {

// The operating system's reason for an errno value as it reads inside a
// sentence, "cannot write F: no space left on device".
std::string system_reason(int error_number);

}  // namespace platform
