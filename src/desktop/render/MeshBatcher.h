#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "desktop/render/Mat4.h"
#include "desktop/render/MeshGeometry.h"
#include "desktop/render/StreamBuffer.h"

namespace platform {

class Material;

// A callable borrowed for one call: no copy, no allocation.
template <class Signature>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FunctionRef>>>
    FunctionRef(F&& f)  // NOLINT: stands in for the callable
        : object_(const_cast<void*>(static_cast<const void*>(&f))), call_([](void* o, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(o))(std::forward<Args>(args)...);
          }) {}
    R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

private:
    void* object_;
    R (*call_)(void*, Args...);
};

// A vertex moved into the world for a merged draw, with the row of its
// material in the draw's table of materials.
struct BatchVertex {
    Vec3 position;
    Vec3 normal;
    float u = 0.0f;
    float v = 0.0f;
    float material = 0.0f;
};

// Points attributes 0 to 3 of the bound vertex array at BatchVertex records
// in the bound array buffer.
void describe_batch_vertices();

// Small plain meshes merged into as few draws as their materials allow.
// Each frame the meshes given are grouped by material (in the order each
// material is first given, the meshes of one in their order), moved into the
// world on the CPU and uploaded as one buffer; consecutive groups drawn the
// same way (plain, or with the same texture) are one draw, each vertex
// naming its group's row in the draw's table of materials, so the picture
// is that of a draw per group. Only what changed since the last frame is
// moved and uploaded again: a park standing still moves no vertex, and a
// turning carousel only its own. The lists and buffers are kept between
// frames. Needs a GLES 3 context current.
class MeshBatcher {
public:
    // Materials one draw can carry (the lit program's table).
    static constexpr std::size_t kRows = 32;

    MeshBatcher();
    ~MeshBatcher();
    MeshBatcher(const MeshBatcher&) = delete;
    MeshBatcher& operator=(const MeshBatcher&) = delete;

    // Forgets the last frame's groups.
    void clear();
    // Mesh `index` (the caller's own numbering) joins the group of its
    // material and texturing; `geometry` and `model` are what it is drawn
    // with (the geometry lives as long as the batcher).
    void add(const Material* material, bool textured, std::size_t index, const MeshGeometry& geometry,
             const Mat4& model);
    bool empty() const { return used_ == 0; }

    // Uploads what changed and draws each run of groups after `bind` has
    // set up the program, the texture and the table: it gets the caller's
    // index of the run's first mesh, the texturing, and the run's materials
    // in the order of their rows.
    using Bind = FunctionRef<void(std::size_t first, bool textured, const Material* const* materials,
                                  std::size_t count)>;
    void draw(Bind bind);

    // What the last draw did, for checks: vertices moved, draws made.
    std::size_t moved_last() const { return moved_last_; }
    std::size_t draws_last() const { return runs_.size(); }

private:
    struct Member {
        std::size_t index;
        const MeshGeometry* geometry;
        Mat4 model;
    };
    struct Group {
        const Material* material = nullptr;
        bool textured = false;
        std::vector<Member> meshes;
    };
    // Where a group lies in the buffers, and what it held when uploaded.
    struct Placed {
        const Material* material = nullptr;
        bool textured = false;
        std::vector<Member> meshes;
        std::size_t first_vertex = 0;
        std::size_t vertex_count = 0;
        float row = 0.0f;
    };
    struct Run {
        std::size_t first_group = 0;
        std::size_t groups = 0;
        int first_index = 0;
        int index_count = 0;
        bool textured = false;
        int texture = 0;
    };
    // The same groups of the same meshes (wherever they stand) as uploaded.
    bool same_layout() const;
    void lay_out();
    void move_changed();

    std::vector<Group> groups_;  // kept between frames, with their lists
    std::size_t used_ = 0;
    std::vector<Placed> placed_;
    std::size_t placed_used_ = 0;
    std::vector<Run> runs_;
    std::vector<const Material*> run_materials_;  // each run's, by row, one after another
    std::size_t moved_last_ = 0;
    std::vector<BatchVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::uint32_t vao_ = 0;
    StreamBuffer vbo_;
    StreamBuffer ibo_;
};

// Appends a mesh moved into the world by `m`, for a merged draw; normals go
// through the inverse transpose, as the shader would.
void append_moved(const MeshGeometry& g, const Mat4& m, float material, std::vector<BatchVertex>& vertices,
                  std::vector<std::uint32_t>& indices);
// The same vertices written over `out`, which holds as many.
void move_into(const MeshGeometry& g, const Mat4& m, float material, BatchVertex* out);

}  // namespace platform
