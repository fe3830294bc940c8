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

// Small plain meshes merged into one draw per material: each frame the
// meshes given are grouped by material (in the order each material is first
// given, the meshes of one in their order), moved into the world on the CPU
// and uploaded as one buffer; each group is then one draw of it. A frame
// whose groups hold the same meshes, at the same places and detail, as the
// last one's draws what was uploaded then: a park standing still costs no
// vertex moved. The lists and buffers are kept between frames. Needs a
// GLES 3 context current.
class MeshBatcher {
public:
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

    // Moves every mesh into the world, unless the same as last frame, and
    // uploads them; then draws each group after `bind` has set up its
    // program and material (it gets the material, the texturing and the
    // caller's index of the group's first mesh).
    using Bind = FunctionRef<void(const Material* material, bool textured, std::size_t first)>;
    void draw(Bind bind);
    // Whether the last draw moved and uploaded its vertices (for checks).
    bool uploaded_last() const { return uploaded_last_; }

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
        int first_index = 0;
        int index_count = 0;
    };
    // The same meshes in the same groups, at the same places, as when the
    // buffers were last filled.
    bool same_as_uploaded() const;
    std::vector<Group> groups_;  // kept between frames, with their lists
    std::size_t used_ = 0;
    // What the buffers hold: each group's material, texturing and meshes.
    std::vector<Group> uploaded_;
    std::size_t uploaded_used_ = 0;
    bool uploaded_last_ = false;
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::uint32_t vao_ = 0;
    StreamBuffer vbo_;
    StreamBuffer ibo_;
};

// Appends a mesh moved into the world by `m`, for a merged draw; normals go
// through the inverse transpose, as the shader would.
void append_moved(const MeshGeometry& g, const Mat4& m, std::vector<MeshVertex>& vertices,
                  std::vector<std::uint32_t>& indices);

}  // namespace platform
