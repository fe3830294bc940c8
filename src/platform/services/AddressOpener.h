#pragma once

#include <string>
#include <string_view>

namespace platform {

// Opens a web address in the desktop's browser. Only http and https
// addresses are opened; open() returns false for any other, opening nothing,
// and the caller writes the log line.
class AddressOpener {
public:
    AddressOpener() = default;
    AddressOpener(const AddressOpener&) = delete;
    AddressOpener& operator=(const AddressOpener&) = delete;
    virtual ~AddressOpener();

    virtual bool open(const std::string& address) = 0;

    // An http or https scheme (any case), "//", a non-empty host, an
    // optional numeric port, and nothing but URL characters: no whitespace,
    // no control or non-ASCII bytes (those must be percent-encoded), every
    // '%' followed by two hex digits.
    static bool is_openable(std::string_view address);
};

}  // namespace platform
