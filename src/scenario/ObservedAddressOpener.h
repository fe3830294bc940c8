#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/AddressOpener.h"

// Keeps every address handed to the opener, opened or refused. It stands
// behind the grown-up gate, so an address that waits for an answer (or never
// got the right one) is not among them.
class ObservedAddressOpener : public platform::AddressOpener {
public:
    explicit ObservedAddressOpener(std::unique_ptr<platform::AddressOpener> inner) : inner_(std::move(inner)) {}
    bool open(const std::string& address) override {
        addresses_.push_back(address);
        return inner_->open(address);
    }
    const std::vector<std::string>& addresses() const { return addresses_; }

private:
    std::unique_ptr<platform::AddressOpener> inner_;
    std::vector<std::string> addresses_;
};
