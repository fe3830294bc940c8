#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quat.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/KeyValueStore.h"
#include "scenario/StateHash.h"

namespace {

using platform::GameObject;

// Two objects of a small scene, one with a child and one without, each with
// a component whose fields the game declares (a body's mass).
void build(platform::Scene& s) {
    GameObject& lone = s.create("Lone");
    lone.add_component<platform::Rigidbody>();
    lone.transform().set_local_position({1, 2, 3});
    GameObject& parent = s.create("Parent");
    GameObject& child = s.create("Child", &parent);
    child.add_component<platform::Rigidbody>();
    child.transform().set_local_position({-1, 0, 4});
}

struct Change {
    const char* what;
    std::function<void(GameObject&, platform::KeyValueStore&)> apply;
};

// Each thing a run can end in changes the hash on its own, on an object
// without children as on one below another; the same state gives the same hash.
TEST(StateHash, EachThingAnObjectOrTheStoreHoldsChangesIt) {
    const Change changes[] = {
        {"rotation", [](GameObject& o, platform::KeyValueStore&) { o.transform().set_local_euler({0, 0.5f, 0}); }},
        {"position", [](GameObject& o, platform::KeyValueStore&) {
             o.transform().set_local_position(o.transform().local_position() + platform::Vec3{0, 0.001f, 0});
         }},
        {"scale", [](GameObject& o, platform::KeyValueStore&) { o.transform().set_local_scale({1, 1, 1.01f}); }},
        {"tag", [](GameObject& o, platform::KeyValueStore&) { o.set_tag("Player"); }},
        {"active", [](GameObject& o, platform::KeyValueStore&) { o.set_active(false); }},
        {"declared field", [](GameObject& o, platform::KeyValueStore&) {
             o.get_component<platform::Rigidbody>()->mass = 2.0f;
         }},
        {"stored value", [](GameObject&, platform::KeyValueStore& store) { store.set_int("TotalEarning", 1); }},
    };
    for (const char* name : {"Lone", "Child"}) {
        std::set<std::uint64_t> seen;
        std::uint64_t untouched = 0;
        {
            TestWorld world;
            world.set_scenes({{"S", build}});
            world.load("S");
            untouched = state_hash(world.engine());
            EXPECT_EQ(state_hash(world.engine()), untouched) << "the same state, another hash";
        }
        seen.insert(untouched);
        for (const Change& change : changes) {
            TestWorld world;
            world.set_scenes({{"S", build}});
            world.load("S");
            ASSERT_EQ(state_hash(world.engine()), untouched) << "a fresh scene hashed otherwise";
            change.apply(world.object(name), world.store());
            const std::uint64_t changed = state_hash(world.engine());
            EXPECT_TRUE(seen.insert(changed).second) << name << ": its " << change.what << " left the hash as it was";
        }
    }
}

}  // namespace
