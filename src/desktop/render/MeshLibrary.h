#pragma once

#include <array>
#include <map>
#include <utility>

#include "desktop/render/GpuMesh.h"
#include "desktop/render/MeshGeometry.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

enum class FigurePartShape;

// The GPU meshes of every shape, made on first use at the detail a quality
// level asks for.
class MeshLibrary {
public:
    const GpuMesh& shape(MeshShape shape, int detail);
    // The same mesh as shape() gives, on the CPU side, for merging meshes.
    const MeshGeometry& geometry(MeshShape shape, int detail);
    // A box or a plane with its faces cut into cells, as many along each
    // axis as given (a plane ignores y); other shapes as shape(s, 0).
    const GpuMesh& tiled(MeshShape shape, int tiles_x, int tiles_y, int tiles_z);
    const GpuMesh& part(FigurePartShape shape, int detail);
    // The same mesh as part() gives, on the CPU side, for merging a figure's parts.
    const MeshGeometry& part_geometry(FigurePartShape shape, int detail);

private:
    std::map<std::pair<int, int>, GpuMesh> meshes_;
    std::map<std::array<int, 4>, GpuMesh> tiled_;
    std::map<std::pair<int, int>, MeshGeometry> geometry_;
};

}  // namespace platform
