#pragma once

#include <map>
#include <utility>

#include "desktop/GpuMesh.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

enum class FigurePartShape;

// The GPU meshes of every shape, made on first use at the detail a quality
// level asks for.
class MeshLibrary {
public:
    const GpuMesh& shape(MeshShape shape, int detail);
    const GpuMesh& part(FigurePartShape shape, int detail);
    const GpuMesh& disc();

private:
    std::map<std::pair<int, int>, GpuMesh> meshes_;
};

}  // namespace platform
