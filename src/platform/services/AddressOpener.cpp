/*
 * Decides whether an address may be opened, by looking at its text alone. The check narrows step
 * by step: the characters of the whole address, then the scheme, the "//", and last the host and
 * port, which are cut out as views into the caller's text without copying. The first step that
 * fails refuses the address.
 */
#include "platform/services/AddressOpener.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

constexpr std::string_view kUrlPunctuation = "-._~:/?#[]@!$&'()*+,;=%";

bool is_ascii_alnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool is_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool only_url_characters(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!is_ascii_alnum(c) && kUrlPunctuation.find(c) == std::string_view::npos) {
            return false;
        }
        // Both digits must lie inside the text: for a final "%4", i + 2 equals the size, so the
        // test stops before reading past the end.
        if (c == '%' && (i + 2 >= text.size() || !is_hex(text[i + 1]) || !is_hex(text[i + 2]))) {
            return false;
        }
    }
    return true;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// True for empty text, so a host followed by a bare colon passes.
bool all_digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// host[:port] or [v6]:port, after any user info has been cut off.
bool has_host(std::string_view host_and_port) {
    if (host_and_port.starts_with('[')) {
        const std::size_t close = host_and_port.find(']');
        // A bracket closing at index 1 is "[]", an empty host.
        if (close == std::string_view::npos || close == 1) {
            return false;
        }
        const std::string_view after = host_and_port.substr(close + 1);
        return after.empty() || (after.starts_with(':') && all_digits(after.substr(1)));
    }
    const std::size_t colon = host_and_port.find(':');
    const std::string_view host = host_and_port.substr(0, colon);
    if (host.empty() || host.find_first_of("[]") != std::string_view::npos) {
        return false;
    }
    return colon == std::string_view::npos || all_digits(host_and_port.substr(colon + 1));
}

}  // namespace

AddressOpener::~AddressOpener() = default;

bool AddressOpener::is_openable(std::string_view address) {
    if (!only_url_characters(address)) {
        return false;
    }
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string_view scheme = address.substr(0, colon);
    if (!equals_ignoring_case(scheme, "http") && !equals_ignoring_case(scheme, "https")) {
        return false;
    }
    std::string_view rest = address.substr(colon + 1);
    if (!rest.starts_with("//")) {
        return false;
    }
    rest.remove_prefix(2);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    const std::size_t at = authority.rfind('@');
    return has_host(at == std::string_view::npos ? authority : authority.substr(at + 1));
}

}  // namespace platform
