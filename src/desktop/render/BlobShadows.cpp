/*
 * Turns a frame's casters into soft ground discs and draws them in one call. draw() drops casters
 * that are too far or too wide, asks ground_under() for the surface beneath the rest, and packs
 * each disc's centre, width and strength into discs_. DiscInstances reads that list as plain
 * floats, five to a record. The blending, depth and offset states are changed just before that
 * call and set again right after it.
 */
#include "desktop/render/BlobShadows.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "desktop/render/GlState.h"
#include "desktop/render/SceneView.h"
#include "desktop/render/ShaderSources.h"

namespace platform {

namespace {
constexpr float kReach = 45.0f;       // metres from the eye
constexpr std::size_t kMaxCasters = 96;
constexpr float kMaxFootprint = 8.0f;  // bigger things are buildings, not blobs
}  // namespace

// A blob's rim is soft, so a few slices make it round enough.
BlobShadows::BlobShadows()
    : program_("shadow", ShaderSources::kShadowVertex, ShaderSources::kShadowFragment), instances_(16, 1) {
    // The list is handed over as a bare float pointer, so a sixth field or padding would shift
    // every record after the first. Five is the four fixed floats plus the one extra asked for
    // above.
    static_assert(sizeof(Disc) == 5 * sizeof(float), "a disc is its five floats");
    discs_.reserve(kMaxCasters);
}

BlobShadows::~BlobShadows() = default;

// `height` is written only when a receiver is found, so a false return leaves the caller's value
// alone.
bool BlobShadows::ground_under(const std::vector<Box>& receivers, float x, float z, float below, float& height) {
    bool found = false;
    for (const Box& r : receivers) {
        if (x < r.lo.x || x > r.hi.x || z < r.lo.z || z > r.hi.z) continue;
        // With feet at 1.00 the caller passes 0.98, so tops up to 1.03 count as ground.
        if (r.hi.y > below + 0.05f) continue;
        if (!found || r.hi.y > height) {
            height = r.hi.y;
            found = true;
        }
    }
    return found;
}

void BlobShadows::draw(const std::vector<Caster>& casters, const std::vector<Box>& receivers, const SceneView& view) {
    discs_.clear();
    for (const Caster& c : casters) {
        // Casters are taken in list order, so past the cap the later ones go without.
        if (discs_.size() >= kMaxCasters) break;
        const Vec3 centre = (c.bounds.lo + c.bounds.hi) * 0.5f;
        if (Vec3::distance(centre, view.eye) > kReach) continue;
        const float footprint = std::max(c.bounds.hi.x - c.bounds.lo.x, c.bounds.hi.z - c.bounds.lo.z);
        if (footprint > kMaxFootprint || footprint <= 0.0f) continue;
        float ground = 0.0f;
        // The caster's own box must not catch its shadow: look just below its feet.
        if (!ground_under(receivers, centre.x, centre.z, c.bounds.lo.y - 0.02f, ground)) continue;
        const float height = c.bounds.lo.y - ground;
        // Three metres up gives 0.5, six or more gives nothing; the clamp also holds it at 1 when
        // the ground lies slightly above the feet.
        const float fade = std::clamp(1.0f - height / 6.0f, 0.0f, 1.0f);
        if (fade <= 0.0f) continue;
        const float size = footprint * (c.figure ? 1.3f : 1.1f) * (1.0f + height * 0.1f);
        discs_.push_back({centre.x, ground + 0.02f, centre.z, size, 0.45f * fade});
    }
    if (discs_.empty()) return;
    program_.use();
    program_.set("u_view_proj", view.view_proj);
    gl_state::enable(GL_BLEND, true);
    gl_state::blend_func(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Discs still test against depth but don't write it, so overlapping ones blend instead of
    // hiding each other.
    gl_state::depth_mask(false);
    gl_state::enable(GL_POLYGON_OFFSET_FILL, true);
    gl_state::polygon_offset(-1.0f, -4.0f);
    instances_.draw(&discs_.front().x, discs_.size());
    gl_state::enable(GL_POLYGON_OFFSET_FILL, false);
    gl_state::depth_mask(true);
    gl_state::enable(GL_BLEND, false);
}

}  // namespace platform
