#pragma once

#include <string_view>

namespace platform {

// A finite number written as a whole text in the C locale ("1.5", "-2e3"):
// no sign '+', no spaces around it, nothing after it. False otherwise.
bool parse_finite_number(std::string_view text, double& out);
// The same, read as a float (rounded once, from the text).
bool parse_finite_number(std::string_view text, float& out);

}  // namespace platform
