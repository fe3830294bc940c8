/*
 * Filters addresses before asking the page; true means asked, not yet opened.
 */
#include "web/WebAddressOpener.h"

#include "web/WebPage.h"

namespace platform {

bool WebAddressOpener::open(const std::string& address) {
    if (!is_openable(address)) return false;
    web_page::open_address(address);
    return true;
}

}  // namespace platform
