#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "desktop/render/Mat4.h"
#include "desktop/render/MeshGeometry.h"

using platform::Mat4;
using platform::MeshGeometry;
using platform::Quat;
using platform::Vec3;

namespace {

struct ShapeCase {
    std::string name;
    std::function<MeshGeometry()> make;
    Vec3 lo;
    Vec3 hi;
};

class MeshShapes : public testing::TestWithParam<ShapeCase> {};

// Every shape fills the unit box the renderers' sizes assume, has unit
// normals, indexes only its own vertices and winds each triangle towards its
// normals (the renderer culls by winding).
TEST_P(MeshShapes, FillTheUnitBoxAndFaceOutwards) {
    const ShapeCase& c = GetParam();
    const MeshGeometry g = c.make();
    ASSERT_FALSE(g.indices.empty());
    ASSERT_EQ(g.indices.size() % 3, 0u);
    Vec3 lo, hi;
    g.bounds(lo, hi);
    EXPECT_NEAR(lo.x, c.lo.x, 1e-3f);
    EXPECT_NEAR(lo.y, c.lo.y, 1e-3f);
    EXPECT_NEAR(lo.z, c.lo.z, 1e-3f);
    EXPECT_NEAR(hi.x, c.hi.x, 1e-3f);
    EXPECT_NEAR(hi.y, c.hi.y, 1e-3f);
    EXPECT_NEAR(hi.z, c.hi.z, 1e-3f);
    for (const auto& v : g.vertices) EXPECT_NEAR(v.normal.length(), 1.0f, 1e-3f);
    int inward = 0;
    for (std::size_t i = 0; i < g.indices.size(); i += 3) {
        ASSERT_LT(g.indices[i + 2], g.vertices.size());
        const auto& a = g.vertices[g.indices[i]];
        const auto& b = g.vertices[g.indices[i + 1]];
        const auto& d = g.vertices[g.indices[i + 2]];
        const Vec3 face = (b.position - a.position).cross(d.position - a.position);
        if (face.length() < 1e-9f) continue;  // the poles of round shapes
        if (face.dot(a.normal + b.normal + d.normal) <= 0.0f) ++inward;
    }
    EXPECT_EQ(inward, 0);
}

INSTANTIATE_TEST_SUITE_P(
    AllShapes, MeshShapes,
    testing::Values(ShapeCase{"box", [] { return MeshGeometry::box(); }, {-.5f, -.5f, -.5f}, {.5f, .5f, .5f}},
                    ShapeCase{"sphere", [] { return MeshGeometry::sphere(); }, {-.5f, -.5f, -.5f}, {.5f, .5f, .5f}},
                    ShapeCase{"cylinder", [] { return MeshGeometry::cylinder(); }, {-.5f, -.5f, -.5f}, {.5f, .5f, .5f}},
                    ShapeCase{"capsule", [] { return MeshGeometry::capsule(); }, {-.5f, -.5f, -.5f}, {.5f, .5f, .5f}},
                    ShapeCase{"cone", [] { return MeshGeometry::cone(); }, {-.5f, -.5f, -.5f}, {.5f, .5f, .5f}},
                    ShapeCase{"plane", [] { return MeshGeometry::plane(); }, {-.5f, 0, -.5f}, {.5f, 0, .5f}},
                    ShapeCase{"tiled_box", [] { return MeshGeometry::box(4, 1, 3); }, {-.5f, -.5f, -.5f},
                              {.5f, .5f, .5f}},
                    ShapeCase{"tiled_plane", [] { return MeshGeometry::plane(2, 5); }, {-.5f, 0, -.5f},
                              {.5f, 0, .5f}},
                    ShapeCase{"torus", [] { return MeshGeometry::torus(); }, {-.5f, -.12f, -.5f}, {.5f, .12f, .5f}},
                    ShapeCase{"hemisphere", [] { return MeshGeometry::hemisphere(); }, {-.5f, 0, -.5f},
                              {.5f, .5f, .5f}}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// A big box is fogged per vertex, so no triangle may span more than one
// cell along any axis; the texture still runs 0 to 1 across each face.
TEST(MeshGeometry, TiledFacesHaveACornerEveryCell) {
    const MeshGeometry g = MeshGeometry::box(4, 2, 8);
    const float cell[3] = {1.0f / 4, 1.0f / 2, 1.0f / 8};
    for (std::size_t i = 0; i < g.indices.size(); i += 3) {
        Vec3 lo{1, 1, 1}, hi{-1, -1, -1};
        for (std::size_t k = 0; k < 3; ++k) {
            const Vec3& p = g.vertices[g.indices[i + k]].position;
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        ASSERT_LE(hi.x - lo.x, cell[0] + 1e-5f) << "triangle " << i / 3;
        ASSERT_LE(hi.y - lo.y, cell[1] + 1e-5f) << "triangle " << i / 3;
        ASSERT_LE(hi.z - lo.z, cell[2] + 1e-5f) << "triangle " << i / 3;
    }
    float u_lo = 1, u_hi = 0;
    for (const platform::MeshVertex& v : g.vertices) {
        if (v.normal.y < 0.5f) continue;  // the top face
        u_lo = std::min({u_lo, v.u, v.v});
        u_hi = std::max({u_hi, v.u, v.v});
    }
    EXPECT_FLOAT_EQ(u_lo, 0.0f);
    EXPECT_FLOAT_EQ(u_hi, 1.0f);
}

TEST(Mat4, ViewAndProjectionPutWhatIsAheadOfTheCameraInsideTheFrustum) {
    // A camera at (0, 2, -10) turned 90° to look along +x.
    const Quat look_x = Quat::euler(0, 90, 0);
    const Mat4 vp = Mat4::perspective(60, 16.0f / 9.0f, 0.1f, 100) * Mat4::view({0, 2, -10}, look_x);
    const Vec3 ahead = vp.transform_point({10, 2, -10});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-4f);
    EXPECT_GT(ahead.z, -1.0f);
    EXPECT_LT(ahead.z, 1.0f);
    // Up in the world is up on the screen, and the camera's right is right.
    EXPECT_GT(vp.transform_point({10, 4, -10}).y, 0.0f);
    const Vec3 right = look_x.rotate({1, 0, 0});
    EXPECT_GT(vp.transform_point(Vec3{10, 2, -10} + right).x, 0.0f);
    // The inverse takes the screen centre back onto the line of sight.
    const Vec3 back = vp.inverse().transform_point(ahead);
    EXPECT_NEAR(back.x, 10.0f, 1e-2f);
    EXPECT_NEAR(back.z, -10.0f, 1e-2f);
}

TEST(Mat4, TrsAppliesScaleThenRotationThenTranslation) {
    const Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(0, 90, 0), {2, 1, 1});
    const Vec3 p = m.transform_point({1, 0, 0});
    const Vec3 expected = Vec3{1, 2, 3} + Quat::euler(0, 90, 0).rotate({2, 0, 0});
    EXPECT_NEAR(p.x, expected.x, 1e-5f);
    EXPECT_NEAR(p.y, expected.y, 1e-5f);
    EXPECT_NEAR(p.z, expected.z, 1e-5f);
}

}  // namespace
