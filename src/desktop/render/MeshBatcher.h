#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "desktop/render/Mat4.h"
#include "desktop/render/MeshGeometry.h"

namespace platform {

class Material;

// Small plain meshes merged into one draw per material: each frame the
// meshes given are grouped by material (in the order each material is first
// given, the meshes of one in their order), moved into the world on the CPU
// and uploaded as one buffer; each group is then one draw of it. The lists
// and buffers are kept between frames. Needs a GLES 3 context current.
class MeshBatcher {
public:
    MeshBatcher();
    ~MeshBatcher();
    MeshBatcher(const MeshBatcher&) = delete;
    MeshBatcher& operator=(const MeshBatcher&) = delete;

    // Forgets the last frame's groups.
    void clear();
    // Mesh `index` (the caller's own numbering) joins the group of its
    // material and texturing.
    void add(const Material* material, bool textured, std::size_t index);
    bool empty() const { return used_ == 0; }

    // Moves every mesh into the world (`geometry_of` gives its geometry and
    // its model matrix) and uploads them; then draws each group after
    // `bind` has set up its program and material (it gets the material, the
    // texturing and the index of the group's first mesh). The vertex array
    // is unbound after.
    using GeometryOf = std::function<const MeshGeometry&(std::size_t index, Mat4& model)>;
    using Bind = std::function<void(const Material* material, bool textured, std::size_t first)>;
    void draw(const GeometryOf& geometry_of, const Bind& bind);

private:
    struct Group {
        const Material* material = nullptr;
        bool textured = false;
        std::vector<std::size_t> meshes;
        int first_index = 0;
        int index_count = 0;
    };
    std::vector<Group> groups_;  // kept between frames, with their lists
    std::size_t used_ = 0;
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::uint32_t vao_ = 0;
    std::uint32_t vbo_ = 0;
    std::uint32_t ibo_ = 0;
};

// Appends a mesh moved into the world by `m`, for a merged draw; normals go
// through the inverse transpose, as the shader would.
void append_moved(const MeshGeometry& g, const Mat4& m, std::vector<MeshVertex>& vertices,
                  std::vector<std::uint32_t>& indices);

}  // namespace platform
