/*
 * Builds a test world around a recording ad service and address opener, then keeps plain pointers
 * to both while the engine owns them. A log sink stamps each entry with the number of requests and
 * addresses recorded so far, which is how tests see the order of log lines and service calls.
 * Facade state is cleared before the world is used and again after it ends, so one test's facade
 * can't leak into the next.
 */
#include "AdWorld.h"

#include "services/BackToMainMenuAd.h"
#include "services/ZelvoAds.h"

class AdWorld::Sink : public platform::LogSink {
public:
    explicit Sink(AdWorld& world) : world_(world) {}
    void write(platform::LogLevel level, std::string_view text) override {
        entries.push_back(
            {level, std::string(text), world_.ads().requests().size(), world_.opener().addresses().size()});
    }
    std::vector<Entry> entries;

private:
    AdWorld& world_;
};

AdWorld::AdWorld(std::vector<Builder> scenes, std::unique_ptr<platform::RecordingAdService> ads)
    : world_(std::make_unique<TestWorld>()) {
    ZelvoAds::reset_for_tests();
    BackToMainMenuAd::reset_for_tests();
    if (!ads) ads = std::make_unique<platform::RecordingAdService>();
    // The pointer is taken before the move, because afterwards only the engine owns the service.
    ads_ = ads.get();
    engine().set_ads(std::move(ads));
    auto opener = std::make_unique<platform::RecordingAddressOpener>();
    opener_ = opener.get();
    engine().set_opener(std::move(opener));
    // The sink reads ads_ and opener_ on each write, so it is added only once both are set.
    sink_ = std::make_shared<Sink>(*this);
    engine().log().add_sink(sink_);

    std::vector<std::pair<std::string, Builder>> list;
    char name = 'A';
    for (Builder& build : scenes) list.emplace_back(std::string(1, name++), std::move(build));
    world_->set_scenes(std::move(list));
}

AdWorld::~AdWorld() {
    // The world goes first, explicitly: members are destroyed after this body, which would be too
    // late for the reset below.
    world_.reset();
    ZelvoAds::reset_for_tests();
}

void AdWorld::set_opener(std::unique_ptr<platform::AddressOpener> opener,
                         platform::RecordingAddressOpener& recording) {
    opener_ = &recording;
    engine().set_opener(std::move(opener));
}

std::vector<std::string> AdWorld::take_requests() {
    const auto& all = ads_->requests();
    // Relies on the request list only growing: with 2 taken and 3 recorded, only the third is
    // returned.
    std::vector<std::string> out(all.begin() + static_cast<std::ptrdiff_t>(taken_), all.end());
    taken_ = all.size();
    return out;
}

const std::vector<AdWorld::Entry>& AdWorld::entries() const { return sink_->entries; }

std::vector<std::string> AdWorld::plain_lines() const {
    std::vector<std::string> out;
    for (const Entry& e : sink_->entries) {
        if (e.level == platform::LogLevel::Plain) out.push_back(e.text);
    }
    return out;
}

std::vector<std::string> AdWorld::error_lines() const {
    std::vector<std::string> out;
    for (const Entry& e : sink_->entries) {
        if (e.level == platform::LogLevel::Error) out.push_back(e.text);
    }
    return out;
}
