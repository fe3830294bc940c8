/*
 * Checks the physics world by its visible results: where bodies come to rest, whether colliders
 * follow their objects, what rays hit, and whether a scene repeats exactly. A test hands the
 * fixture a build function, loads it, steps the engine and reads back transforms, velocities or
 * ray hits. Data runs both ways: a simulated body writes its object's transform, while a transform
 * set by the game moves the body or collider. Queries must also see objects that were added,
 * hidden or destroyed since the last step. Steps last 0.02 s, so 50 make one second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/PhysicsQueries.h"

namespace {

using platform::GameObject;
using platform::RigidbodyConstraints;
using platform::Vec3;

// A 20 m floor whose top is at y = 0.
void floor_box(platform::Scene& s) {
    auto& floor = s.create("Floor");
    floor.transform().set_local_position({0, -0.5f, 0});
    // The helper needs its class name here because this function stands outside the fixture.
    PhysicsFixture::box(floor, {20, 1, 20});
}

TEST_F(PhysicsFixture, AFallingBallComesToRestOnTheFloor) {
    build = [](platform::Scene& s) {
        floor_box(s);
        auto& ball = s.create("Ball");
        ball.transform().set_local_position({1, 5, 2});
        sphere(ball, 0.5f);
        ball.add_component<platform::Rigidbody>(2.0f);
    };
    load();
    // After 0.2 s of falling the speed is about 1.96 m/s, so the bound of 1 checks that gravity
    // acts without fixing the exact value.
    steps(10);
    auto& ball = object("Ball");
    EXPECT_LT(ball.transform().position().y, 5.0f);
    EXPECT_LT(ball.get_component<platform::Rigidbody>()->velocity().y, -1.0f);
    // The 4.5 m drop takes about 0.96 s, which leaves some 3 s of these 4 to settle. At rest the
    // centre is one radius above the floor.
    steps(200);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(ball.transform().position().x, 1.0f, 0.01f);
    EXPECT_NEAR(ball.get_component<platform::Rigidbody>()->velocity().length(), 0.0f, 0.05f);
}

TEST_F(PhysicsFixture, ForcesAndGravityFollowTheBodysSettings) {
    build = [](platform::Scene& s) {
        auto& pushed = s.create("Pushed");
        sphere(pushed, 0.5f);
        auto& rb = pushed.add_component<platform::Rigidbody>(2.0f);
        // Without gravity and damping, the velocity can only come from the force and impulse
        // applied below.
        rb.use_gravity = false;
        rb.linear_damping = 0.0f;
    };
    load();
    auto& rb = *object("Pushed").get_component<platform::Rigidbody>();
    // 4 N on 2 kg for one 0.02 s step: 0.04 m/s; then it coasts.
    rb.add_force({4, 0, 0});
    steps(1);
    EXPECT_NEAR(rb.velocity().x, 0.04f, 1e-4f);
    // A force acts for one step only. Were it kept, the speed after these 51 steps would be 51 *
    // 0.04 = 2.04 m/s.
    steps(50);
    EXPECT_NEAR(rb.velocity().x, 0.04f, 1e-4f);
    EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-6f);
    // An impulse is divided by the mass alone, not scaled by the step time: 2 / 2 kg gives 1 m/s
    // at once.
    rb.add_impulse({0, 2, 0});
    steps(1);
    EXPECT_NEAR(rb.velocity().y, 1.0f, 1e-4f);
}

// A parked car: frozen in place whatever gravity or a script's velocity says,
// moved only by its transform, and free again when the constraints are lifted.
TEST_F(PhysicsFixture, AFrozenBodyStaysPutAndFollowsItsTransform) {
    build = [](platform::Scene& s) {
        floor_box(s);
        auto& car = s.create("Car");
        car.transform().set_local_position({0, 3, 0});
        box(car, {1, 1, 1});
        car.add_component<platform::Rigidbody>(5.0f).set_constraints(RigidbodyConstraints::FreezeAll);
    };
    load();
    auto& car = object("Car");
    auto& rb = *car.get_component<platform::Rigidbody>();
    rb.set_velocity({3, 0, 0});
    rb.add_force({100, 0, 0});
    steps(50);
    // Compared exactly, since a frozen body must not drift even by a rounding error.
    EXPECT_EQ(car.transform().position(), (Vec3{0, 3, 0}));

    car.transform().set_position({4, 2, 0});
    steps(5);
    EXPECT_EQ(car.transform().position(), (Vec3{4, 2, 0}));
    // The ray checks that the collision shape moved along with the transform: the box's centre is
    // at y = 2, so its top is at 2.5.
    const auto hit = platform::raycast_down(scene(), {4, 10, 0}, 20.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, car.get_component<platform::Collider>());
    EXPECT_NEAR(hit->point.y, 2.5f, 1e-3f);

    rb.set_constraints(RigidbodyConstraints::None);
    steps(150);
    EXPECT_NEAR(car.transform().position().y, 0.5f, 0.05f);
}

// A body made of its children's colliders (a car whose shell is a child):
// they fall as one and come to rest on their lowest part.
TEST_F(PhysicsFixture, ABodyIsMadeOfTheCollidersBelowIt) {
    build = [](platform::Scene& s) {
        floor_box(s);
        auto& cart = s.create("Cart");
        cart.transform().set_local_position({0, 3, 0});
        // The cart has no collider of its own; its body is gathered from the two children.
        // Freezing the rotation keeps the tall shape upright, so the heights below hold exactly.
        cart.add_component<platform::Rigidbody>(50.0f).set_constraints(RigidbodyConstraints::FreezeRotation);
        auto& shell = s.create("Shell", &cart);
        shell.transform().set_local_position({0, 0.5f, 0});
        box(shell, {2, 1, 3});
        auto& mast = s.create("Mast", &cart);
        mast.transform().set_local_position({0, 2, 0});
        box(mast, {0.2f, 2, 0.2f});
    };
    load();
    steps(150);
    // The shell's bottom is the cart's origin.
    EXPECT_NEAR(object("Cart").transform().position().y, 0.0f, 0.02f);
    EXPECT_NEAR(object("Mast").transform().position().y, 2.0f, 0.02f);
    // The mast is 2 m tall around y = 2, so its top is at 3. The hit must name the child's own
    // collider, although one body carries both.
    const auto hit = platform::raycast_down(scene(), {0, 10, 0}, 20.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, object("Mast").get_component<platform::Collider>());
    EXPECT_NEAR(hit->point.y, 3.0f, 0.02f);
    // This ray passes beside the mast, which is only 0.1 m wide to each side, yet still falls
    // within the shell's 1 by 1.5 m half extents.
    const auto shell_hit = platform::raycast_down(scene(), {0.8f, 10, 1.2f}, 20.0f);
    ASSERT_TRUE(shell_hit.has_value());
    EXPECT_EQ(shell_hit->collider, object("Shell").get_component<platform::Collider>());
}

// The sliding dummy: put back at its start and stopped while moving, then
// hidden; shown again, it starts from there at rest, not where it was.
TEST_F(PhysicsFixture, ABodyPutBackAndStoppedWhileHiddenStartsAgainFromThereAtRest) {
    build = [](platform::Scene& s) {
        floor_box(s);
        auto& dummy = s.create("Dummy");
        dummy.transform().set_local_position({0, 8, 0});
        sphere(dummy, 0.3f);
        dummy.add_component<platform::Rigidbody>(30.0f).set_velocity({6, 0, 0});
    };
    load();
    steps(30);
    auto& dummy = object("Dummy");
    auto& rb = *dummy.get_component<platform::Rigidbody>();
    // The rest proves something only if the dummy really moved away: 0.6 s at 6 m/s is about 3.6
    // m.
    ASSERT_GT(dummy.transform().position().x, 2.0f);
    // Both are set before hiding, with no step in between, so the body must take up the new place
    // and velocity when it comes back rather than its last simulated state.
    dummy.transform().set_position({0, 8, 0});
    rb.set_velocity({0, 0, 0});
    dummy.set_active(false);
    steps(20);
    EXPECT_EQ(dummy.transform().position(), (Vec3{0, 8, 0}));
    dummy.set_active(true);
    // A single step, so that any leftover motion would still show: from rest it falls just 9.81 *
    // 0.02 * 0.02 = 0.004 m.
    steps(1);
    const Vec3 p = dummy.transform().position();
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.y, 8.0f, 0.01f);  // one step of falling from rest
    EXPECT_NEAR(rb.velocity().x, 0.0f, 1e-5f);
    EXPECT_NEAR(rb.velocity().y, -9.81f * 0.02f, 0.01f);
}

// Static colliders on a moved parent (a lift cabin) and kinematic bodies move
// with their transforms, so a ray finds them where the game put them.
TEST_F(PhysicsFixture, CollidersFollowTheirObjectsIncludingParents) {
    build = [](platform::Scene& s) {
        auto& lift = s.create("Lift");
        auto& cabin_floor = s.create("Cabin_Floor", &lift);
        cabin_floor.transform().set_local_position({0, 0.1f, 0});
        box(cabin_floor, {2, 0.2f, 2});
        auto& platform_obj = s.create("Platform");
        platform_obj.transform().set_local_position({10, 0, 0});
        box(platform_obj, {2, 0.2f, 2});
        kinematic(platform_obj);
    };
    load();
    steps(1);
    auto floor_height = [&](float x) {
        const auto hit = platform::raycast_down(scene(), {x, 50, 0}, 100.0f);
        // A miss gives a height far from any expected one, so the comparison fails plainly instead
        // of reading an empty result.
        return hit ? hit->point.y : -1000.0f;
    };
    EXPECT_NEAR(floor_height(0), 0.2f, 1e-3f);
    scene().tweens().move_local_y(object("Lift"), 6.0f, 1.0);
    steps(25);  // half way
    // Half of 6 m plus the 0.2 m floor top. The lift moves about 0.12 m a step, so the tolerance
    // covers roughly one step of timing.
    EXPECT_NEAR(floor_height(0), 3.2f, 0.15f);
    steps(30);
    EXPECT_NEAR(floor_height(0), 6.2f, 1e-3f);

    object("Platform").transform().set_position({10, 4, 0});
    steps(1);
    EXPECT_NEAR(floor_height(10), 4.1f, 1e-3f);
    object("Platform").transform().set_local_scale({1, 5, 1});
    steps(1);
    // Scaling stretches the shape about its centre: half the thickness grows from 0.1 to 0.5 m, so
    // the top rises from 4.1 to 4.5.
    EXPECT_NEAR(floor_height(10), 4.5f, 1e-3f);
}

// A scene with nothing physical in it steps and answers queries with
// nothing; the first collider added later is there at once.
TEST_F(PhysicsFixture, AWorldWithNothingYetStepsAndTakesItsFirstColliderLater) {
    build = [](platform::Scene& s) { s.create("Empty"); };
    load();
    steps(3);
    EXPECT_FALSE(platform::raycast_down(scene(), {0, 5, 0}, 10.0f));
    EXPECT_FALSE(platform::sphere_cast(scene(), {0, 5, 0}, 0.5f, {0, -1, 0}, 10.0f));
    EXPECT_EQ(world().contact_count(), 0u);
    auto& floor = scene().create("Floor");
    box(floor, {4, 1, 4});
    // No step runs between adding the collider and this ray, so the query itself has to take new
    // colliders into account.
    const auto hit = platform::raycast_down(scene(), {0, 5, 0}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
    auto& ball = scene().create("Ball");
    ball.transform().set_position({0, 3, 0});
    sphere(ball, 0.5f);
    ball.add_component<platform::Rigidbody>(1.0f);
    steps(100);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f);  // resting on the floor
}

// One row of the ray table. The expected height doubles as the no-hit mark, which works because
// the slabs all lie above y = 0.
struct RayCase {
    const char* name;
    std::uint32_t mask;
    bool ignore_upper;
    float max_distance;
    float expected_y;  // -1 for no hit
};

// Three slabs under the ray, top to bottom: a trigger at y = 6 (always
// skipped), "Upper" on layer 2 at y = 4, "Lower" on layer 4 at y = 2.
class RayTests : public PhysicsFixture, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayTests, HitsTheFirstSolidColliderInTheMask) {
    build = [](platform::Scene& s) {
        auto slab = [&](const char* name, float top, std::uint32_t layer, bool trigger) {
            auto& o = s.create(name);
            // The slab is 0.2 m thick, so lowering its centre by 0.1 puts its upper face exactly
            // at `top`.
            o.transform().set_local_position({0, top - 0.1f, 0});
            box(o, {2, 0.2f, 2}, trigger).layer = layer;
        };
        // The trigger is on every layer and first in the ray's way, so nothing but its being a
        // trigger can keep it from being hit.
        slab("Mist", 6.0f, 0xffffffffu, true);
        slab("Upper", 4.0f, 2, false);
        slab("Lower", 2.0f, 4, false);
    };
    load();
    const RayCase& c = GetParam();
    const GameObject* ignore = c.ignore_upper ? &object("Upper") : nullptr;
    const auto hit = platform::raycast_down(scene(), {0.5f, 10, 0.5f}, c.max_distance, c.mask, ignore);
    if (c.expected_y < 0.0f) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, c.expected_y, 1e-3f);
    EXPECT_NEAR(hit->distance, 10.0f - c.expected_y, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
    EXPECT_NE(hit->collider, nullptr);
}

// The ray starts at y = 10, so a reach of 9 m gets down to y = 1, past both solid slabs. The lower
// one is 8 m away, which is why 7 m falls short. Layers are bits: mask 8 shares none with 2 or 4.
INSTANTIATE_TEST_SUITE_P(Masks, RayTests,
                         ::testing::Values(RayCase{"AllLayers", 0xffffffffu, false, 9.0f, 4.0f},
                                           RayCase{"LowerLayerOnly", 4, false, 9.0f, 2.0f},
                                           RayCase{"UpperLayerOnly", 2, false, 9.0f, 4.0f},
                                           RayCase{"NoMatchingLayer", 8, false, 9.0f, -1.0f},
                                           RayCase{"IgnoringTheUpperSlab", 0xffffffffu, true, 9.0f, 2.0f},
                                           RayCase{"TooShortToReach", 4, false, 7.0f, -1.0f}),
                         [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, RayTestsMissOutOfRangeDeactivatedAndDestroyedColliders) {
    build = [](platform::Scene& s) {
        auto& o = s.create("Slab");
        box(o, {2, 0.2f, 2});
    };
    load();
    auto hits = [&] { return platform::raycast_down(scene(), {0, 5, 0}, 10.0f).has_value(); };
    EXPECT_TRUE(hits());
    // The slab's top is at y = 0.1, 4.9 m below the start, so this ray ends 0.1 m short.
    EXPECT_FALSE(platform::raycast_down(scene(), {0, 5, 0}, 4.8f).has_value());
    EXPECT_FALSE(platform::raycast_down(scene(), {5, 5, 0}, 10.0f).has_value());
    // Hiding, showing and destroying are each followed by a ray without a step, so queries must
    // not wait for the next step to notice.
    object("Slab").set_active(false);
    EXPECT_FALSE(hits());
    object("Slab").set_active(true);
    EXPECT_TRUE(hits());
    scene().destroy(object("Slab"));
    EXPECT_FALSE(hits());
}

// A pile of bodies falling onto boxes: two runs of the same scene end in the
// same state, bit for bit.
TEST_F(PhysicsFixture, TheSameSceneStepsToTheSameState) {
    build = [](platform::Scene& s) {
        floor_box(s);
        for (int i = 0; i < 5; ++i) {
            auto& block = s.create("Block");
            block.transform().set_local_position({static_cast<float>(i) * 2.0f - 4.0f, 0.5f, 0});
            block.transform().set_local_euler({0, static_cast<float>(i) * 17.0f, 0});
            box(block, {1, 1, 1});
        }
        for (int i = 0; i < 12; ++i) {
            auto& body = s.create("Body");
            const float f = static_cast<float>(i);
            // Sine and cosine scatter the bodies without a random generator, so each load gives
            // the same start, while the rising heights make them land one after another.
            body.transform().set_local_position({std::sin(f) * 3.0f, 2.0f + f * 0.7f, std::cos(f * 1.3f)});
            if (i % 2 == 0) {
                sphere(body, 0.3f);
            } else {
                box(body, {0.5f, 0.4f, 0.6f});
            }
            body.add_component<platform::Rigidbody>(1.0f + f * 0.1f);
        }
    };
    load();
    steps(1);
    const std::uint64_t at_start = world().state_hash();
    steps(239);
    const std::uint64_t first = world().state_hash();
    // Guards the comparison below: a hash that never changed would pass it without proving
    // anything.
    EXPECT_NE(first, at_start);
    load();
    // The same 240 steps as 1 + 239 above, from a fresh load; anything left over from the first
    // run that affected the second would change the hash.
    steps(240);
    EXPECT_EQ(world().state_hash(), first);
}

}  // namespace
