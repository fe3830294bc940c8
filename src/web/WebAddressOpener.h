#pragma once

#include "platform/services/AddressOpener.h"

namespace platform {

// Opens an http or https address in a new tab, once a grown-up has said so
// in the page (web/page/page.js); any other address opens nothing.
class WebAddressOpener : public AddressOpener {
public:
    bool open(const std::string& address) override;
};

}  // namespace platform
