// Sections: camera and view · collecting the drawn meshes · lights and
// materials · drawing (merged small meshes, opaque, figures, shadows,
// transparent, particles). The sky is SkyPass's, the merging MeshBatcher's.
#include "desktop/render/ScenePass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "desktop/render/CharacterFigure.h"
#include "desktop/render/GlState.h"
#include "desktop/render/QualityProfile.h"
#include "desktop/render/ShaderSources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/CharacterLook.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace platform {

namespace {

constexpr int kMaxLights = 8;

// Boxes and planes are cut into cells of about this many metres (at most
// kMostCells along a side), so that fog worked out per vertex follows the
// distance closely enough.
constexpr float kFogCell = 25.0f;
constexpr int kMostCells = 8;

// Meshes up to this radius (metres) may be merged with others of their
// material: small enough that drawing them out of distance order costs the
// depth test little, and far below a fog cell.
constexpr float kBatchRadius = 6.0f;

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

float luminance(const Color& c) { return 0.3f * c.r + 0.55f * c.g + 0.15f * c.b; }

// How much daylight a sky gives, 1 for a clear day sky.
float daylight(const Material* sky) {
    if (sky == nullptr) return 1.0f;
    const ShadingProperties& p = sky->properties();
    const float lum = 0.5f * (luminance(p.sky_horizon) + luminance(p.sky_zenith)) * luminance(p.color);
    return std::clamp(lum / 0.62f, 0.08f, 1.15f);
}

const Material& fallback_material() {
    static const Material m = [] {
        Material mat("Default");
        mat.properties().color = {0.8f, 0.8f, 0.8f, 1.0f};
        return mat;
    }();
    return m;
}

}  // namespace

ScenePass::ScenePass() {
    static const char* const kPreludes[4] = {
        "#version 300 es\n",
        "#version 300 es\n#define TEXTURED\n",
        "#version 300 es\n#define PIXEL_LIGHTS\n",
        "#version 300 es\n#define TEXTURED\n#define PIXEL_LIGHTS\n",
    };
    static const char* const kNames[4] = {"lit", "lit textured", "lit with lamps", "lit textured with lamps"};
    for (int v = 0; v < 4; ++v) {
        lit_[v] = std::make_unique<ShaderProgram>(kNames[v], kPreludes[v], ShaderSources::kLitVertex,
                                                  ShaderSources::kLitFragment);
    }
    glGenVertexArrays(1, &figure_vao_);
    gl_state::bind_vertex_array(figure_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, figure_vbo_.id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, figure_ibo_.id());
    describe_batch_vertices();
}

ScenePass::~ScenePass() {
    glDeleteVertexArrays(1, &figure_vao_);
    gl_state::forget();  // its name may come back for another
}

// ---- camera and view ----

const Camera* ScenePass::pick_camera(const Scene& scene) {
    const Camera* best = nullptr;
    scene.for_each_component<Camera>(
        [&best](const Camera& c) {
            if (best == nullptr || c.depth > best->depth) best = &c;
        },
        false);
    return best;
}

void ScenePass::prepare_view(const Scene& scene, const Camera& camera, int width, int height,
                             const QualityProfile& quality, double time) {
    const Transform& t = camera.game_object().transform();
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
    const float far_clip = std::min(camera.far_clip, quality.draw_distance * 1.05f);
    const Mat4 proj = Mat4::perspective(camera.fov_degrees, aspect, camera.near_clip, std::max(far_clip, 1.0f));
    view_.near_clip = camera.near_clip;
    view_.far_clip = std::max(far_clip, 1.0f);
    const Vec3 eye = t.position();
    const Quat rot = t.rotation();
    view_.view_proj = proj * Mat4::view(eye, rot);
    // The four side planes of the view, as a·x + b·y + c·z + d ≥ 0 inside
    // (from the rows of the clip matrix: -w ≤ x ≤ w, -w ≤ y ≤ w).
    const Mat4& vp = view_.view_proj;
    for (int i = 0; i < 4; ++i) {
        const int row = i / 2;
        const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
        float plane[4];
        for (int c = 0; c < 4; ++c) plane[c] = vp.at(3, c) + sign * vp.at(row, c);
        const float len = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        for (int c = 0; c < 4; ++c) frustum_[i][c] = len > 0.0f ? plane[c] / len : plane[c];
    }
    view_.inv_view_proj = view_.view_proj.inverse();
    view_.eye = eye;
    view_.forward = rot.rotate({0, 0, 1});
    view_.width = width;
    view_.height = height;
    view_.fov_degrees = camera.fov_degrees;
    view_.pixels_per_radian =
        0.5f * static_cast<float>(height) / std::tan(0.5f * camera.fov_degrees * 3.14159265f / 180.0f);
    view_.time = time;
    view_.draw_distance = quality.draw_distance;

    const RenderSettings& rs = const_cast<Scene&>(scene).render_settings();
    const Material* sky = rs.skybox;
    const float day = daylight(sky);
    const float sun = sky != nullptr ? std::clamp(sky->properties().sun_strength, 0.0f, 1.2f) : 1.0f;
    view_.sun_dir = rs.sun_direction.normalized();
    // Under a dark sky the sun becomes a pale blue moon and the ambient light
    // takes the sky's colour, so a night park is dim and blue but still readable.
    const float night = std::clamp((0.6f - day) / 0.5f, 0.0f, 1.0f);
    const Vec3 moon{0.45f, 0.55f, 0.85f};
    const Vec3 sun_light = rgb(rs.sun_color) * (rs.sun_intensity * std::min(day, sun));
    view_.sun_color = sun_light * (1.0f - night) + moon * (0.55f * night);
    view_.darkness = night;
    const Vec3 zenith = sky != nullptr ? rgb(sky->properties().sky_zenith) : Vec3{0.3f, 0.5f, 0.9f};
    const Vec3 night_ambient = Vec3{0.22f, 0.26f, 0.4f} + zenith * 0.3f;
    const Vec3 day_ambient =
        sky != nullptr && sky->properties().sky_ambient.a > 0.0f ? rgb(sky->properties().sky_ambient) : rgb(rs.ambient);
    view_.ambient = day_ambient * (std::max(day, 0.35f) * (1.0f - night)) + night_ambient * night;
    view_.fog_color = sky != nullptr ? rgb(sky->properties().sky_horizon).scaled(rgb(sky->properties().color))
                                     : rgb(rs.fog_color);
    view_.fog_density = rs.fog ? rs.fog_density : 0.0f;
}

bool ScenePass::outside_view(const Vec3& centre, float radius) const {
    for (const auto& p : frustum_) {
        if (p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] < -radius) return true;
    }
    return false;
}

// ---- collecting the drawn meshes ----

float ScenePass::measured_speed(const GameObject& object, const Vec3& position, float& climb) {
    auto it = motion_.find(&object);
    if (it == motion_.end()) {
        motion_.emplace(&object, Motion{position, view_.time, 0.0f, 0.0f});
        climb = 0.0f;
        return 0.0f;
    }
    Motion& m = it->second;
    const double dt = view_.time - m.time;
    if (dt > 1e-4) {
        const Vec3 d = position - m.position;
        const float inv = 1.0f / static_cast<float>(dt);
        const float instant = std::sqrt(d.x * d.x + d.z * d.z) * inv;
        // Smoothed, so a single uneven frame does not flick the legs.
        const float k = dt > 0.5 ? 1.0f : 0.3f;
        m.speed += (instant - m.speed) * k;
        m.climb += (d.y * inv - m.climb) * k;
        m.position = position;
        m.time = view_.time;
    }
    climb = m.climb;
    return m.speed;
}

std::optional<float> ScenePass::floor_below_eye(const MeshRenderer& r, const Mat4& model) const {
    const MeshShape shape = r.shape();
    if (shape != MeshShape::Box && shape != MeshShape::Plane) return std::nullopt;
    // Only a level floor: its own up stays straight up.
    const Vec3 up = Vec3{model.at(0, 1), model.at(1, 1), model.at(2, 1)}.normalized();
    if (up.y < 0.9999f) return std::nullopt;
    float lo[3], hi[3];
    for (int axis = 0; axis < 3; ++axis) {
        const float half =
            0.5f * (std::fabs(model.at(axis, 0)) + std::fabs(model.at(axis, 1)) + std::fabs(model.at(axis, 2)));
        lo[axis] = model.at(axis, 3) - half;
        hi[axis] = model.at(axis, 3) + half;
    }
    const float top = shape == MeshShape::Plane ? model.at(1, 3) : hi[1];
    return SkyPass::steep_rays_caught(view_.eye, top, lo[0], lo[2], hi[0], hi[2], view_.near_clip, view_.far_clip);
}

void ScenePass::collect(const Scene& scene, const QualityProfile& quality) {
    opaque_.clear();
    transparent_.clear();
    ground_below_.reset();
    scene.for_each_component<MeshRenderer>([&](const MeshRenderer& renderer) { collect_one(&renderer, quality); },
                                           false);
    // Near to far by the far side of each mesh: the depth test then skips the
    // shading of whatever is hidden, and the ground, which reaches far behind
    // everything standing on it, comes last instead of first.
    std::sort(opaque_.begin(), opaque_.end(),
              [](const Item& a, const Item& b) { return a.distance + a.radius < b.distance + b.radius; });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

void ScenePass::collect_one(const MeshRenderer* r, const QualityProfile& quality) {
    if (r->only_in_the_dark && view_.darkness <= 0.01f) return;
    const Transform& t = r->game_object().transform();
    const Vec3 pos = t.position();
    const Vec3 scale = t.lossy_scale();
    const Mat4 model = Mat4::trs(pos, t.rotation(), scale) * Mat4::translation(r->offset()) *
                       Mat4::scaling(r->size());
    const Vec3 centre = model.transform_point({0, 0, 0});
    const Vec3 extent = r->size().scaled(scale);
    const float radius = 0.5f * std::sqrt(extent.dot(extent));
    const Vec3 to = centre - view_.eye;
    const float distance = to.length();
    if (distance - radius > quality.draw_distance) return;
    if ((r->shown_within > 0.0f && distance > r->shown_within) || distance < r->shown_beyond) return;
    if (quality.smallest_pixels > 0.0f && radius * view_.pixels_per_radian < quality.smallest_pixels * distance) {
        return;  // too small to matter at this level
    }
    // Wholly outside one side of the view: cannot be seen.
    if (outside_view(centre, radius)) return;
    const Material* m = r->material() != nullptr ? r->material() : &fallback_material();
    if (m->properties().color.a >= 0.99f) {
        if (const std::optional<float> below = floor_below_eye(*r, model)) {
            ground_below_ = std::max(ground_below_.value_or(-1.0f), *below);
        }
    }
    const bool figure = r->shape() == MeshShape::Character;
    const bool textured = !figure && m->properties().texture != TextureKind::None &&
                          distance - radius <= quality.texture_distance;
    Item item{r, m, model, centre, radius, distance, figure, textured, &r->game_object()};
    if (m->properties().color.a < 0.99f) {
        transparent_.push_back(item);
    } else {
        opaque_.push_back(item);
    }
}

// ---- lights and materials ----

void ScenePass::gather_lights(const Scene& scene) {
    std::vector<NearLight>& lights = near_lights_;
    lights.clear();
    scene.for_each_component<Light>(
        [&](const Light& l) {
            if (l.only_in_the_dark && view_.darkness <= 0.01f) return;
            lights.push_back({&l, Vec3::distance(l.game_object().transform().position(), view_.eye)});
        },
        false);
    std::sort(lights.begin(), lights.end(),
              [](const NearLight& a, const NearLight& b) { return a.distance < b.distance; });
    const std::size_t count = std::min<std::size_t>(kMaxLights, lights.size());
    lights_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const Light& l = *lights[i].light;
        const float strength = l.intensity * (l.only_in_the_dark ? view_.darkness : 1.0f);
        lights_.push_back({l.game_object().transform().position(), std::max(0.1f, l.range),
                           Vec3{l.color.r, l.color.g, l.color.b} * strength});
    }
    uploaded_lights_[0] = uploaded_lights_[1] = ~0u;
}

unsigned ScenePass::lights_reaching(const Item& item) const {
    unsigned reach = 0;
    for (std::size_t i = 0; i < lights_.size(); ++i) {
        const float limit = lights_[i].range + item.radius;
        const Vec3 d = lights_[i].position - item.centre;
        if (d.dot(d) < limit * limit) reach |= 1u << i;
    }
    return reach;
}

bool ScenePass::use_program_for(const Item& item) {
    const unsigned reach = lights_reaching(item);
    const int variant = (item.textured ? kTextured : 0) | (reach != 0 ? kLamps : 0);
    ShaderProgram* wanted = lit_[variant].get();
    const bool switched = wanted != current_;
    if (switched) {
        current_ = wanted;
        current_->use();
        if (frame_of_[variant] != frame_) {
            frame_of_[variant] = frame_;
            set_frame_uniforms(*current_, (variant & kTextured) != 0);
        }
    }
    unsigned& uploaded = uploaded_lights_[item.textured ? 1 : 0];
    if (reach == 0 || reach == uploaded) return switched;
    uploaded = reach;
    float pos[kMaxLights * 4] = {};
    float col[kMaxLights * 3] = {};
    int count = 0;
    for (std::size_t i = 0; i < lights_.size(); ++i) {
        if ((reach & (1u << i)) == 0) continue;
        const FrameLight& l = lights_[i];
        pos[count * 4 + 0] = l.position.x;
        pos[count * 4 + 1] = l.position.y;
        pos[count * 4 + 2] = l.position.z;
        pos[count * 4 + 3] = 1.0f / l.range;
        col[count * 3 + 0] = l.colour.x;
        col[count * 3 + 1] = l.colour.y;
        col[count * 3 + 2] = l.colour.z;
        ++count;
    }
    current_->set("u_light_count", count);
    glUniform4fv(current_->location("u_light_pos"), count, pos);
    glUniform3fv(current_->location("u_light_color"), count, col);
    return switched;
}

void ScenePass::set_frame_uniforms(ShaderProgram& lit, bool textured) {
    lit.set("u_view_proj", view_.view_proj);
    lit.set("u_eye", view_.eye);
    lit.set("u_to_sun", view_.sun_dir * -1.0f);
    lit.set("u_sun_color", view_.sun_color);
    lit.set("u_ambient", view_.ambient);
    lit.set("u_fog_color", view_.fog_color);
    lit.set("u_fog_k", view_.fog_density * view_.fog_density);
    set_fade(lit, "u_fade", view_.draw_distance * 0.7f, view_.draw_distance);
    if (textured) lit.set("u_tex", 0);
}

ScenePass::MaterialRow ScenePass::row_for(const Material* material, bool textured) {
    const ShadingProperties& p = material->properties();
    Color colour = p.color;
    Vec2 scale{1, 1}, offset{};
    if (p.texture != TextureKind::None) {
        const TextureCache::Entry& texture = textures_.get(p.texture);
        if (textured) {
            scale = p.texture_scale;
            offset = p.main_texture_offset;
        } else {
            // Too far for the pattern to show: its average colour instead.
            colour = {colour.r * texture.mean.x, colour.g * texture.mean.y, colour.b * texture.mean.z, colour.a};
        }
    }
    const float smooth = std::clamp(p.smoothness, 0.0f, 1.0f);
    return row(colour, rgb(p.emission), smooth, scale, offset);
}

ScenePass::MaterialRow ScenePass::row(const Color& colour, const Vec3& emission, float smooth, Vec2 scale,
                                      Vec2 offset) {
    return {{colour.r, colour.g, colour.b, colour.a, emission.x, emission.y, emission.z, smooth,
             8.0f + 88.0f * smooth, 0.0f, 0.0f, 0.0f, scale.x, scale.y, offset.x, offset.y}};
}

void ScenePass::upload_rows(const MaterialRow* rows, std::size_t count) {
    glUniform4fv(current_->location("u_materials"), static_cast<GLsizei>(count * 4), rows[0].v);
}

void ScenePass::bind_texture_of(const Material* material, bool textured) {
    const TextureKind kind = material->properties().texture;
    if (textured && kind != TextureKind::None) gl_state::bind_texture(textures_.get(kind).id);
}

void ScenePass::set_material(const Material* material, bool textured) {
    bind_texture_of(material, textured);
    const MaterialRow r = row_for(material, textured);
    upload_rows(&r, 1);
}

// A ramp over squared distance, 0 up to `from` metres and 1 from `to` on.
void ScenePass::set_fade(ShaderProgram& program, const char* uniform, float from, float to) {
    const float a = from * from;
    const float b = std::max(to * to, a + 1e-3f);
    program.set(uniform, 1.0f / (b - a), -a / (b - a));
}

// ---- drawing ----

// Small plain meshes cost the rasteriser more per draw than per pixel, so
// they go in one draw per material; each frame's vertices are moved into
// the world here, which for a few thousand is quicker than the draws.
void ScenePass::draw_batches(const std::vector<Item>& items, int detail, std::vector<const Item*>& rest) {
    rest.clear();
    batcher_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const bool batchable =
            batching_ && !item.figure && item.radius <= kBatchRadius && lights_reaching(item) == 0;
        if (batchable) {
            const MeshGeometry& g = meshes_.geometry(item.renderer->shape(), detail_for(item, detail, 1.0f));
            batcher_.add(item.material, item.textured, i, g, item.model);
            ++stats_.meshes;
            stats_.triangles += static_cast<long>(g.indices.size() / 3);
        } else {
            rest.push_back(&item);
        }
    }
    if (batcher_.empty()) return;
    batcher_.draw([&](std::size_t first, bool textured, const Material* const* materials, std::size_t count) {
        use_program_for(items[first]);  // the plain or textured variant, no lamps
        bind_texture_of(materials[0], textured);  // a run shares its texture
        for (std::size_t i = 0; i < count; ++i) rows_[i] = row_for(materials[i], textured);
        upload_rows(rows_.data(), count);
        set_model(Mat4::identity());
    });
}

// Merged meshes and figures are drawn with the identity, each of them again
// and again: a variant is handed its model only when it changes.
void ScenePass::set_model(const Mat4& model) {
    ShaderProgram& lit = *current_;
    const std::size_t at = current_variant();
    if (model_known_[at] && std::memcmp(model_[at].m, model.m, sizeof model.m) == 0) return;
    model_known_[at] = true;
    model_[at] = model;
    lit.set("u_model", model);
    lit.set_normal_matrix("u_normal_matrix", model);
}

std::size_t ScenePass::current_variant() const {
    for (std::size_t v = 0; v < 4; ++v) {
        if (lit_[v].get() == current_) return v;
    }
    return 0;
}

// Draws one list in its order, binding a material only when it changes or
// the program does; a figure binds its own materials, so the next item binds again.
void ScenePass::draw_list(const std::vector<const Item*>& items, int detail) {
    const Material* bound = nullptr;
    for (const Item* it : items) {
        const Item& item = *it;
        if (item.figure) {
            draw_figure(item, detail);
            bound = nullptr;
            continue;
        }
        if (use_program_for(item)) bound = nullptr;
        if (item.material != bound) {
            set_material(item.material, item.textured);
            bound = item.material;
        }
        draw_item(item, detail);
    }
}

int ScenePass::detail_for(const Item& item, int most, float share) const {
    // Enough slices that a round outline strays about a pixel from the
    // circle: 2·√r for a radius of r pixels.
    const float pixels = share * item.radius * view_.pixels_per_radian / std::max(item.distance, 0.1f);
    const float wanted = 2.0f * std::sqrt(std::max(pixels, 0.0f));
    static constexpr int kSteps[] = {6, 8, 10, 12, 16, 20, 24, 32};
    int detail = kSteps[std::size(kSteps) - 1];
    for (const int step : kSteps) {
        if (static_cast<float>(step) >= wanted) {
            detail = step;
            break;
        }
    }
    return std::min(detail, most);
}

void ScenePass::draw_item(const Item& item, int detail) {
    set_model(item.model);
    const MeshShape shape = item.renderer->shape();
    const GpuMesh* mesh = nullptr;
    if (shape == MeshShape::Box || shape == MeshShape::Plane) {
        // Fog is worked out at the corners: a cell for every kFogCell metres.
        int tiles[3];
        for (int axis = 0; axis < 3; ++axis) {
            const Vec3 side{item.model.at(0, axis), item.model.at(1, axis), item.model.at(2, axis)};
            tiles[axis] = std::clamp(static_cast<int>(std::ceil(side.length() / kFogCell)), 1, kMostCells);
        }
        mesh = &meshes_.tiled(shape, tiles[0], tiles[1], tiles[2]);
    } else {
        mesh = &meshes_.shape(shape, detail_for(item, detail, 1.0f));
    }
    mesh->draw();
    ++stats_.meshes;
    stats_.triangles += mesh->index_count() / 3;
}

void ScenePass::draw_figure(const Item& item, int detail) {
    const GameObject& obj = *item.object;
    const Animator* animator = nullptr;
    for (const GameObject* o = &obj; o != nullptr && animator == nullptr; o = o->parent()) {
        animator = o->get_component<Animator>();
    }
    const GameObject& mover = animator != nullptr ? animator->game_object() : obj;
    float climb = 0.0f;
    const float speed = measured_speed(mover, mover.transform().position(), climb);
    const CharacterPose pose = CharacterFigure::pose_for(animator, speed, climb);
    const ShadingProperties& p = item.material->properties();
    const Color clothes = p.color;
    FigureLook look;
    if (const auto* own = obj.get_component<CharacterLook>()) {
        look = own->look;
    } else {
        look.legs = {clothes.r * 0.45f + 0.05f, clothes.g * 0.45f + 0.08f, clothes.b * 0.45f + 0.25f, 1.0f};
    }
    // In the order of FigureColour.
    const Color palette[] = {
        clothes, look.legs, look.skin, look.hair, {0.08f, 0.08f, 0.1f, 1.0f}, look.hat, look.shoes,
        {0.75f, 0.3f, 0.35f, 1.0f},  // the mouth
    };
    use_program_for(item);
    // Each child's walk cycle starts at its own phase, from its name and its
    // parent's: the same on every run (an address would not be).
    std::uint32_t hash = 2166136261u;
    const GameObject* const named[] = {&obj, obj.parent()};
    for (const GameObject* o : named) {
        if (o == nullptr) continue;
        for (const char c : o->name()) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    const float phase = static_cast<float>(hash % 977u) * 0.01f;
    // A head or a limb is about a fifth of the figure across.
    detail = detail_for(item, detail, 0.2f);
    // The parts are laid out the same unit every way, the figure's height.
    const Vec3& size = item.renderer->size();
    const float height = std::max(size.y, 1e-4f);
    const Mat4 frame = item.model * Mat4::scaling({height / std::max(size.x, 1e-4f), 1.0f,
                                                   height / std::max(size.z, 1e-4f)});
    // A draw costs the rasteriser more than a part's pixels: the parts are
    // moved into the world here and drawn together, each colour a row of the
    // draw's table, the parts of one colour after one another as when each
    // colour was a draw of its own.
    std::vector<FigurePart>& parts = figure_parts_;
    CharacterFigure::parts(pose, static_cast<float>(view_.time) + phase, look, parts);
    constexpr int kColours = static_cast<int>(std::size(palette));
    figure_vertices_.clear();
    figure_indices_.clear();
    for (int c = 0; c < kColours; ++c) {
        const float smooth = c == static_cast<int>(FigureColour::Eyes) ? 0.9f : 0.15f;
        rows_[static_cast<std::size_t>(c)] =
            row({palette[c].r, palette[c].g, palette[c].b, clothes.a}, rgb(p.emission), smooth, {1, 1}, {});
        for (const FigurePart& part : parts) {
            if (static_cast<int>(part.colour) != c) continue;
            // Small pieces (eyes, a bow, a crown's points) take the fewest slices.
            const float extent = std::max({part.size.x, part.size.y, part.size.z});
            const int slices = extent < 0.1f ? std::max(4, detail / 3) : detail;
            append_moved(meshes_.part_geometry(part.shape, slices),
                         frame * Mat4::trs(part.position, part.rotation, part.size), static_cast<float>(c),
                         figure_vertices_, figure_indices_);
            ++stats_.meshes;
        }
    }
    stats_.triangles += static_cast<long>(figure_indices_.size() / 3);
    gl_state::bind_vertex_array(figure_vao_);
    figure_vbo_.upload(GL_ARRAY_BUFFER, figure_vertices_.data(), figure_vertices_.size() * sizeof(BatchVertex));
    figure_ibo_.upload(GL_ELEMENT_ARRAY_BUFFER, figure_indices_.data(),
                       figure_indices_.size() * sizeof(std::uint32_t));
    set_model(Mat4::identity());
    upload_rows(rows_.data(), static_cast<std::size_t>(kColours));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(figure_indices_.size()), GL_UNSIGNED_INT, nullptr);
}

bool ScenePass::draw(Scene& scene, int width, int height, const QualityProfile& quality, double time) {
    const Camera* camera = pick_camera(scene);
    if (camera == nullptr) {
        const Material* sky = scene.render_settings().skybox;
        const Color c = sky != nullptr ? sky->properties().sky_horizon : scene.render_settings().fog_color;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return false;
    }
    stats_ = Stats{};
    prepare_view(scene, *camera, width, height, quality, time);
    glViewport(0, 0, width, height);
    // The sky, drawn last at the far plane, covers every pixel the meshes
    // leave open, so only the depth needs clearing (with the stencil, where
    // there is one: a whole clear is the rasteriser's fast path).
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    collect(scene, quality);

    // What the UI pass and whoever else drew since the last frame left
    // behind is not known; from here on every state call goes through the
    // cache. Culling is set the same for every frame.
    gl_state::forget();
    gl_state::enable(GL_DEPTH_TEST, true);
    gl_state::depth_func(GL_LEQUAL);
    gl_state::enable(GL_CULL_FACE, true);
    if (!cull_set_) {
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        cull_set_ = true;
    }
    // Each variant gets the frame's view and light when it is first used in
    // the frame; one never used is never even compiled.
    ++frame_;
    current_ = nullptr;
    for (bool& known : model_known_) known = false;
    // A mesh drawn alone reads row 0 of its table (its VAO has no rows of its own).
    glVertexAttrib4f(3, 0.0f, 0.0f, 0.0f, 1.0f);
    sampler_ = textures_.sampler(quality.smooth_textures);
    gather_lights(scene);

    gl_state::bind_sampler(sampler_);
    draw_batches(opaque_, quality.sphere_detail, unbatched_);
    draw_list(unbatched_, quality.sphere_detail);
    // The sky, the shadows and the particles filter their own textures.
    gl_state::bind_sampler(0);

    sky_.draw(scene.render_settings().skybox, scene.render_settings().sun_color, view_, ground_below_);
    gl_state::enable(GL_CULL_FACE, true);
    current_ = nullptr;  // the sky used programs of its own

    if (quality.shadows != ShadowMode::None) {
        // Kept between frames so that a steady frame allocates nothing.
        std::vector<BlobShadows::Box>& receivers = shadow_receivers_;
        std::vector<BlobShadows::Caster>& casters = shadow_casters_;
        receivers.clear();
        casters.clear();
        for (const std::vector<Item>* list : {&opaque_, &transparent_}) {
            for (const Item& item : *list) {
                Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
                for (int i = 0; i < 8; ++i) {
                    const Vec3 corner{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
                    const Vec3 w = item.model.transform_point(
                        item.renderer->shape() == MeshShape::Plane ? Vec3{corner.x, 0, corner.z} : corner);
                    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
                    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
                }
                receivers.push_back({lo, hi});
                const bool casts = item.renderer->cast_shadows &&
                                   (item.figure || quality.shadows == ShadowMode::All);
                if (casts) casters.push_back({{lo, hi}, item.figure});
            }
        }
        shadows_.draw(casters, receivers, view_);
        current_ = nullptr;
    }
    if (pools_.draw(scene, view_)) current_ = nullptr;  // the pools used a program of their own

    if (!transparent_.empty()) {
        gl_state::enable(GL_BLEND, true);
        gl_state::blend_func(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl_state::depth_mask(false);
        unbatched_.clear();
        for (const Item& item : transparent_) unbatched_.push_back(&item);
        gl_state::bind_sampler(sampler_);
        draw_list(unbatched_, quality.sphere_detail);
        gl_state::bind_sampler(0);
        gl_state::depth_mask(true);
        gl_state::enable(GL_BLEND, false);
    }
    gl_state::enable(GL_CULL_FACE, false);
    particles_.draw(scene, view_, quality);
    gl_state::enable(GL_DEPTH_TEST, false);
    // The passes after this one (the UI, a resolve) make their own calls.
    gl_state::bind_vertex_array(0);

    // Forget the motion of objects that were not drawn this time.
    for (auto it = motion_.begin(); it != motion_.end();) {
        it = view_.time - it->second.time > 2.0 ? motion_.erase(it) : std::next(it);
    }
    return true;
}

}  // namespace platform
