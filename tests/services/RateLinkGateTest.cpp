/*
 * Puts a GrownUpGate in front of a recording opener, asks the ZelvoAds facade for the rate link,
 * and checks both sides of the gate. The address first waits in the gate with nothing recorded.
 * Once the answer is keyed in and confirmed, it is opened exactly once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdWorld.h"
#include "platform/house_ads/GrownUpGate.h"
#include "platform/services/RecordingAddressOpener.h"
#include "platform/ui/Canvas.h"
#include "services/ZelvoAds.h"

namespace {

using platform::GrownUpGate;

// The facade's links go through whatever opener the engine has: with the
// gate, the rate button's address waits for the answer.
TEST(GrownUpGate, TheRateLinkWaitsForTheAnswer) {
    AdWorld world{{[](platform::Scene& s) { s.create("Screen").add_component<platform::Canvas>(); }}};
    auto recording = std::make_unique<platform::RecordingAddressOpener>();
    // Both raw pointers are taken before the moves, which leave the unique_ptrs empty.
    platform::RecordingAddressOpener* inner = recording.get();
    auto owned = std::make_unique<GrownUpGate>(std::move(recording), 1);
    GrownUpGate* gate = owned.get();
    world.set_opener(std::move(owned), *inner);
    world.load("A");

    world.scene().create("Ads").add_component<ZelvoAds>();
    ZelvoAds::Instance()->RateUs();
    EXPECT_TRUE(gate->asking());
    EXPECT_EQ(gate->waiting_address(), world.ads().rate_us_address());
    EXPECT_TRUE(inner->addresses().empty());
    // The answer is keyed digit by digit from the left, so 42 would press 4, then 2.
    for (char d : std::to_string(gate->answer())) ASSERT_TRUE(world.press(GrownUpGate::key_name(d - '0')));
    EXPECT_TRUE(world.press(GrownUpGate::kOkName));
    EXPECT_EQ(inner->opened(), (std::vector<std::string>{world.ads().rate_us_address()}));
}

}  // namespace
