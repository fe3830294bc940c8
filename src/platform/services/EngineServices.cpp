// The outside services as the engine holds them: whatever the app installed,
// else doubles that keep what they were asked for in memory.

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/services/AdService.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/RecordingAdService.h"
#include "platform/services/RecordingAddressOpener.h"
#include "platform/services/RecordingAnalytics.h"

namespace platform {

// With nothing installed, the first call puts an in-memory double in place through
// set_analytics(), so later calls reach that same object until another is set.
AnalyticsService& Engine::analytics() {
    if (analytics_ == nullptr) set_analytics(std::make_unique<RecordingAnalytics>());
    return *analytics_;
}

AdService& Engine::ads() {
    if (ads_ == nullptr) set_ads(std::make_unique<RecordingAdService>());
    return *ads_;
}

// open_url() comes through here too, so an engine given no opener records the address instead of
// starting a program.
AddressOpener& Engine::opener() {
    if (opener_ == nullptr) set_opener(std::make_unique<RecordingAddressOpener>());
    return *opener_;
}

void Engine::set_analytics(std::unique_ptr<AnalyticsService> analytics) {
    // The raw pointer is taken before the move, which leaves the argument empty; keep() is then
    // handed the ownership.
    analytics_ = analytics.get();
    keep(std::make_unique<HeldOnEngine<AnalyticsService>>(std::move(analytics)));
}

void Engine::set_ads(std::unique_ptr<AdService> ads) {
    ads_ = ads.get();
    keep(std::make_unique<HeldOnEngine<AdService>>(std::move(ads)));
}

void Engine::set_opener(std::unique_ptr<AddressOpener> opener) {
    opener_ = opener.get();
    keep(std::make_unique<HeldOnEngine<AddressOpener>>(std::move(opener)));
}

bool Engine::open_url(const std::string& address) {
    // A refusal is logged and returned as false, so the caller needs no handler for it.
    if (!opener().open(address)) {
        log_.plain("Not opening address '" + address + "': only http and https addresses are opened");
        return false;
    }
    return true;
}

}  // namespace platform
