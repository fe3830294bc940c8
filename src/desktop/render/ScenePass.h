#pragma once

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "desktop/render/BlobShadows.h"
#include "desktop/render/CharacterFigure.h"
#include "desktop/render/LightPools.h"
#include "desktop/render/MeshBatcher.h"
#include "desktop/render/MeshLibrary.h"
#include "desktop/render/ParticlePass.h"
#include "desktop/render/SceneView.h"
#include "desktop/render/SkyPass.h"
#include "desktop/render/ShaderProgram.h"
#include "desktop/render/StreamBuffer.h"
#include "desktop/render/TextureCache.h"

namespace platform {

class Camera;
class GameObject;
class Light;
class Material;
class MeshRenderer;
class Scene;
struct QualityProfile;

// The 3D view of a scene, seen from its active camera of highest depth: the
// sky, every active MeshRenderer lit by the sun, the ambient light and up to
// eight point lights, fog, blob shadows and particles.
//
// The sky material lights the park as well as filling the background: a
// dark sky dims the sun and the ambient light and colours the fog, so a
// night sky makes a night park even though the scene's sun settings stay.
class ScenePass {
public:
    ScenePass();
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;
    // Draws into the bound framebuffer. False when the scene has no active
    // camera (then only the sky's colour clears the view).
    bool draw(Scene& scene, int width, int height, const QualityProfile& quality, double time);

    struct Stats {
        int meshes = 0;     // drawn this frame, each figure part counted
        long triangles = 0;
    };
    const Stats& last_stats() const { return stats_; }

    // Small meshes merged per material (the default); off draws each alone.
    void set_batching(bool on) { batching_ = on; }

    // The active camera with the highest depth (the first of equals), or null.
    static const Camera* pick_camera(const Scene& scene);

private:
    struct Item {
        const MeshRenderer* renderer;
        const Material* material;
        Mat4 model;
        Vec3 centre;
        float radius;
        float distance;
        bool figure;
        bool textured;  // drawn with its texture; a far one takes the texture's average colour
        const GameObject* object;
    };

    void prepare_view(const Scene& scene, const Camera& camera, int width, int height, const QualityProfile& quality,
                      double time);
    // True when a sphere lies wholly outside one of the view's four sides.
    bool outside_view(const Vec3& centre, float radius) const;
    void collect(const Scene& scene, const QualityProfile& quality);
    void collect_one(const MeshRenderer* renderer, const QualityProfile& quality);
    // For a level box or plane under the eye: the rays falling more steeply
    // than what it returns all meet it, so the sky can leave them to it.
    std::optional<float> floor_below_eye(const MeshRenderer& r, const Mat4& model) const;
    // The nearest point lights of the frame; each draw then gets those that reach it.
    void gather_lights(const Scene& scene);
    // Makes current the variant the item needs (with the texture only when it
    // shows one, with the point lights only when one reaches it) and gives it
    // those lights; true when the program changed.
    bool use_program_for(const Item& item);
    // Bit i: lights_[i] reaches the item.
    unsigned lights_reaching(const Item& item) const;
    // Small plain opaque meshes that no lamp reaches are merged, per
    // material, into one draw: moved into the world on the CPU each frame.
    // The rest of the list is left in `rest`, in its order.
    void draw_batches(const std::vector<Item>& items, int detail, std::vector<const Item*>& rest);
    // The view, sun, ambient light and fog of the frame, into one lit variant.
    void set_frame_uniforms(ShaderProgram& lit, bool textured);
    // One material as the lit program's table holds it (see ShaderSources).
    struct MaterialRow {
        float v[16];
    };
    MaterialRow row_for(const Material* material, bool textured);
    static MaterialRow row(const Color& colour, const Vec3& emission, float smooth, Vec2 scale, Vec2 offset);
    void upload_rows(const MaterialRow* rows, std::size_t count);
    void bind_texture_of(const Material* material, bool textured);
    // The item's material as row 0, and its texture when it shows one.
    void set_material(const Material* material, bool textured);
    static void set_fade(ShaderProgram& program, const char* uniform, float from, float to);
    void draw_list(const std::vector<const Item*>& items, int detail);
    // Slices for a round mesh of the item's size on the screen, at most `most`;
    // `share` is the part of the item's radius that one round piece spans.
    int detail_for(const Item& item, int most, float share) const;
    void draw_item(const Item& item, int detail);
    // The model matrix (and its normal matrix) for the lit variant in use.
    void set_model(const Mat4& model);
    std::size_t current_variant() const;
    void draw_figure(const Item& item, int detail);
    // Horizontal speed, and in `climb` the vertical one, smoothed over frames.
    float measured_speed(const GameObject& object, const Vec3& position, float& climb);

    // The lit program's variants, all with sun, ambient light and fog,
    // indexed by kTextured and kLamps (the point lights, per pixel).
    static constexpr int kTextured = 1;
    static constexpr int kLamps = 2;
    std::unique_ptr<ShaderProgram> lit_[4];
    ShaderProgram* current_ = nullptr;  // the one in use, or null when another pass's is
    std::uint64_t frame_ = 0;
    std::uint64_t frame_of_[4] = {};  // the frame each variant last got its frame uniforms in
    Mat4 model_[4];                   // the model each variant was last handed this frame
    bool model_known_[4] = {};
    bool cull_set_ = false;
    SkyPass sky_;
    MeshLibrary meshes_;
    TextureCache textures_;
    BlobShadows shadows_;
    LightPools pools_;
    ParticlePass particles_;
    SceneView view_;
    float frustum_[4][4] = {};
    Stats stats_;
    std::optional<float> ground_below_;  // the best of floor_below_eye over the frame's opaque meshes
    bool batching_ = true;
    std::uint32_t sampler_ = 0;  // the texture filtering of the quality level
    std::vector<Item> opaque_;
    MeshBatcher batcher_;
    std::vector<const Item*> unbatched_;
    // A figure's parts, merged per colour into one draw each (see draw_figure).
    std::vector<FigurePart> figure_parts_;
    std::vector<BatchVertex> figure_vertices_;
    std::array<MaterialRow, MeshBatcher::kRows> rows_{};
    std::vector<std::uint32_t> figure_indices_;
    std::uint32_t figure_vao_ = 0;
    StreamBuffer figure_vbo_;
    StreamBuffer figure_ibo_;
    std::vector<Item> transparent_;
    std::vector<BlobShadows::Box> shadow_receivers_;
    std::vector<BlobShadows::Caster> shadow_casters_;
    struct FrameLight {
        Vec3 position;
        float range;
        Vec3 colour;
    };
    std::vector<FrameLight> lights_;
    struct NearLight {
        const Light* light;
        float distance;
    };
    std::vector<NearLight> near_lights_;  // kept between frames, like every list here
    // Per lamps variant (plain, textured), bit i: lights_[i] is in its list.
    unsigned uploaded_lights_[2] = {~0u, ~0u};
    struct Motion {
        Vec3 position;
        double time;
        float speed;
        float climb;
    };
    std::unordered_map<const GameObject*, Motion> motion_;
};

}  // namespace platform
