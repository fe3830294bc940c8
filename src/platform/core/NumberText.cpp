/*
 * Parses a whole text as one finite number, using from_chars where the library has it and a
 * guarded strtod or strtof elsewhere; out may be overwritten even when the result is false, so
 * read it only after true.
 */
#include "platform/core/NumberText.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace platform {

bool parse_finite_number(std::string_view text, double& out) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    // libc++ 13 (the browser build's) has no from_chars for double; strtod,
    // with what from_chars would refuse refused first.
    if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    // Looks one place further as well, to catch a sign in front: both "0x10" and "-0x10" are
    // refused.
    if (text.size() > 1 && (text[1] == 'x' || text[1] == 'X' || (text.size() > 2 && (text[2] == 'x' || text[2] == 'X')))) {
        return false;  // from_chars reads no hexadecimal
    }
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    char* stop = nullptr;
    out = std::strtod(copy.c_str(), &stop);
    return stop == copy.c_str() + copy.size() && std::isfinite(out);
#else
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Each test catches a different text: ec one with no number or one out of range, ptr the rest
    // of "1.5x", and isfinite "inf" and "nan", which from_chars accepts.
    return ec == std::errc() && ptr == end && std::isfinite(out);
#endif
}

bool parse_finite_number(std::string_view text, float& out) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    // As above, with strtof.
    double checked = 0;
    // The double overload does the syntax checks only. "1e39" passes them but overflows a float,
    // so the strtof result is tested again below.
    if (!parse_finite_number(text, checked)) return false;
    const std::string copy(text);
    out = std::strtof(copy.c_str(), nullptr);
    return std::isfinite(out);
#else
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
#endif
}

}  // namespace platform
