/*
 * Checks convex_overlap in two ways: against a table of poses whose answers can be worked out by
 * hand, and against convex_overlap_by_gjk over 20,000 pseudo-random pairs. Both tests pose Bullet
 * shapes with at(). The table asks each pair in both argument orders. The random test drops pairs
 * whose GJK answer changes under a small shift, then checks that enough pairs with each answer
 * remain for the agreement to mean something.
 */
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/ConvexOverlap.h"

namespace {

using platform::convex_overlap;
using platform::convex_overlap_by_gjk;

btTransform at(float x, float y, float z, const btQuaternion& q = btQuaternion::getIdentity()) {
    return btTransform(q, btVector3(x, y, z));
}

struct OverlapCase {
    const char* name;
    std::shared_ptr<btCollisionShape> a;
    btTransform ta;
    std::shared_ptr<btCollisionShape> b;
    btTransform tb;
    bool overlap;
};

// Touching counts; a hair apart does not.
TEST(ConvexOverlap, KnownPairs) {
    // Half extents, so the faces lie 1 m from the centre and the ball of radius 0.5 touches one at
    // x = 1.5. Over an edge at (1.3, 1.3, 0) the gap is sqrt(0.3² + 0.3²) = 0.42, still under 0.5.
    const auto box = std::make_shared<btBoxShape>(btVector3(1, 1, 1));
    const auto ball = std::make_shared<btSphereShape>(0.5f);
    // Upright it touches the box's side at x = 1 + 0.3 = 1.3, hence 1.29 against 1.32, and its
    // underside at y = -(1 + 0.8) = -1.8, hence -1.75 against -1.85.
    const auto capsule = std::make_shared<btCapsuleShape>(0.3f, 1.0f);  // axis 1 m, 1.6 m tall
    // A quarter turn about z lays the capsule's y axis along x. At (1.6, 1.2) its axis then starts
    // at x = 1.1, about 0.22 from the box's edge at (1, 1), which is within the radius of 0.3.
    const btQuaternion tilted(btVector3(0, 0, 1), SIMD_HALF_PI);
    const std::vector<OverlapCase> cases = {
        {"ball inside a box", box, at(0, 0, 0), ball, at(0.2f, 0, 0), true},
        {"ball touching a face", box, at(0, 0, 0), ball, at(1.5f, 0, 0), true},
        {"ball just off a face", box, at(0, 0, 0), ball, at(1.52f, 0, 0), false},
        {"ball off a corner by the box's rounding", box, at(0, 0, 0), ball, at(1.3f, 1.3f, 1.3f), false},
        {"ball over an edge", box, at(0, 0, 0), ball, at(1.3f, 1.3f, 0), true},
        {"capsule standing beside a box", box, at(0, 0, 0), capsule, at(1.29f, 0, 0), true},
        {"capsule standing clear of a box", box, at(0, 0, 0), capsule, at(1.32f, 0, 0), false},
        {"capsule's end under a box", box, at(0, 0, 0), capsule, at(0, -1.75f, 0), true},
        {"capsule's end clear under a box", box, at(0, 0, 0), capsule, at(0, -1.85f, 0), false},
        {"capsule lying through a box", box, at(0, 0, 0), capsule, at(0, 0, 0, tilted), true},
        {"capsule lying above a box's edge", box, at(0, 0, 0), capsule, at(1.6f, 1.2f, 0, tilted), true},
        {"two balls touching", ball, at(0, 0, 0), ball, at(0, 1.0f, 0), true},
        {"two balls apart", ball, at(0, 0, 0), ball, at(0, 1.02f, 0), false},
        {"ball against a capsule's side", capsule, at(0, 0, 0), ball, at(0.79f, 0.4f, 0), true},
        {"two crossed capsules", capsule, at(0, 0, 0), capsule, at(0, 0, 0.59f, tilted), true},
        {"two crossed capsules apart", capsule, at(0, 0, 0), capsule, at(0, 0, 0.62f, tilted), false},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(convex_overlap(*c.a, c.ta, *c.b, c.tb), c.overlap) << c.name;
        // The answer must not depend on which shape comes first, so a branch chosen by the order
        // of the types is tested from both sides.
        EXPECT_EQ(convex_overlap(*c.b, c.tb, *c.a, c.ta), c.overlap) << c.name << ", the other way round";
    }
}

// Over many random poses the exact cases agree with GJK wherever GJK itself
// is sure: away from the boundary by more than its accuracy.
TEST(ConvexOverlap, AgreesWithGjk) {
    // A fixed seed repeats the same poses on each run of a build, so the pair number in a failure
    // can be found again.
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly. The result is at least 0
        // and strictly below 1, and the index sums below rely on that.
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    const auto random_pose = [&] {
        btQuaternion q(btVector3(next() - 0.5f, next() - 0.5f, next() - 0.5f).normalized(), next() * SIMD_2_PI);
        return at(next() * 6 - 3, next() * 6 - 3, next() * 6 - 3, q);
    };
    const std::vector<std::shared_ptr<btCollisionShape>> shapes = {
        std::make_shared<btBoxShape>(btVector3(1.5f, 0.5f, 2.0f)),
        std::make_shared<btBoxShape>(btVector3(3, 1, 3)),
        std::make_shared<btSphereShape>(0.4f),
        std::make_shared<btSphereShape>(1.2f),
        std::make_shared<btCapsuleShape>(0.3f, 1.0f),
        std::make_shared<btCapsuleShape>(0.8f, 2.5f),
    };
    int compared = 0;
    int overlaps = 0;
    for (int i = 0; i < 20000; ++i) {
        // Just under 6, so the truncated index runs from 0 to 5 and cannot pass the end of the
        // list.
        const auto& a = shapes[static_cast<std::size_t>(next() * 5.999f)];
        const auto& b = shapes[2 + static_cast<std::size_t>(next() * 3.999f)];  // never box against box
        const btTransform ta = random_pose();
        const btTransform tb = random_pose();
        // Near the boundary GJK's own answer may go either way: grow and
        // shrink the second shape's pose there and skip the pair if it flips.
        const bool gjk = convex_overlap_by_gjk(*a, ta, *b, tb);
        // 2 mm along the line between the centres. A pair that overlaps at one end of this shift
        // and not at the other is too close to call.
        const btVector3 away = (tb.getOrigin() - ta.getOrigin()).normalized() * 0.002f;
        const bool nearer = convex_overlap_by_gjk(*a, ta, *b, btTransform(tb.getBasis(), tb.getOrigin() - away));
        const bool farther = convex_overlap_by_gjk(*a, ta, *b, btTransform(tb.getBasis(), tb.getOrigin() + away));
        if (nearer != farther) continue;
        ++compared;
        overlaps += gjk ? 1 : 0;
        ASSERT_EQ(convex_overlap(*a, ta, *b, tb), gjk) << "pair " << i;
    }
    // Guards against a test that passes by skipping: at most 999 of the 20,000 pairs may be
    // dropped.
    EXPECT_GT(compared, 19000);
    EXPECT_GT(overlaps, 2000);  // both answers well represented
    EXPECT_LT(overlaps, compared - 2000);
}

}  // namespace
