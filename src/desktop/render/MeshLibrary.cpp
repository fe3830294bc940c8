/*
 * Builds meshes on first request and keeps them in maps, so a repeated request gets the stored
 * one. Plain shapes and figure parts share one builder and one key space; GPU meshes and CPU
 * geometry are cached apart under the same key and detail. Boxes and planes cut into cells have
 * their own map. The references handed out survive later insertions, because map nodes do not move
 * and no method erases an entry.
 */
#include "desktop/render/MeshLibrary.h"

#include <algorithm>

#include "desktop/render/CharacterFigure.h"

namespace platform {

namespace {

// Shifts figure part keys past the MeshShape ones, so a part of value 2 becomes 102. MeshShape
// values must stay below 100 for the ranges to stay apart.
constexpr int kPartBase = 100;

MeshGeometry build(int key, int detail) {
    // Integer division: detail 12 gives 8 stacks, so a 12 by 8 sphere, or a capsule with 4 stacks
    // per cap.
    const int stacks = std::max(4, detail * 2 / 3);
    switch (key) {
    case static_cast<int>(MeshShape::Box): return MeshGeometry::box();
    case static_cast<int>(MeshShape::Sphere): return MeshGeometry::sphere(detail, stacks);
    case static_cast<int>(MeshShape::Cylinder): return MeshGeometry::cylinder(detail);
    case static_cast<int>(MeshShape::Capsule): return MeshGeometry::capsule(detail, std::max(2, stacks / 2));
    case static_cast<int>(MeshShape::Cone): return MeshGeometry::cone(detail);
    case static_cast<int>(MeshShape::Plane): return MeshGeometry::plane(1);
    case static_cast<int>(MeshShape::Torus): return MeshGeometry::torus(detail + 8, std::max(8, detail / 2));
    case static_cast<int>(MeshShape::Character): return MeshGeometry::capsule(detail, std::max(2, stacks / 2));
    case kPartBase + static_cast<int>(FigurePartShape::Sphere): return MeshGeometry::sphere(detail, stacks);
    case kPartBase + static_cast<int>(FigurePartShape::Capsule):
        return MeshGeometry::capsule(std::max(6, detail * 2 / 3), std::max(2, stacks / 3));
    case kPartBase + static_cast<int>(FigurePartShape::Hemisphere):
        return MeshGeometry::hemisphere(detail, std::max(4, stacks / 2));
    case kPartBase + static_cast<int>(FigurePartShape::Cone): return MeshGeometry::cone(std::max(6, detail * 2 / 3));
    case kPartBase + static_cast<int>(FigurePartShape::Cylinder):
        return MeshGeometry::cylinder(std::max(8, detail * 2 / 3));
    // An unlisted key gives a box instead of failing.
    default: return MeshGeometry::box();
    }
}

}  // namespace

const GpuMesh& MeshLibrary::shape(MeshShape s, int detail) {
    const int key = static_cast<int>(s);
    // build() ignores detail for these two, so folding it to 0 lets every quality level share one
    // entry.
    if (s == MeshShape::Box || s == MeshShape::Plane) detail = 0;
    auto it = meshes_.find({key, detail});
    if (it == meshes_.end()) it = meshes_.emplace(std::make_pair(key, detail), GpuMesh(build(key, detail))).first;
    return it->second;
}

const MeshGeometry& MeshLibrary::geometry(MeshShape s, int detail) {
    const int key = static_cast<int>(s);
    if (s == MeshShape::Box || s == MeshShape::Plane) detail = 0;
    auto it = geometry_.find({key, detail});
    if (it == geometry_.end()) it = geometry_.emplace(std::make_pair(key, detail), build(key, detail)).first;
    return it->second;
}

const GpuMesh& MeshLibrary::tiled(MeshShape s, int tiles_x, int tiles_y, int tiles_z) {
    if (s != MeshShape::Box && s != MeshShape::Plane) return shape(s, 0);
    // Planes differing only in y then share one key and mesh.
    if (s == MeshShape::Plane) tiles_y = 1;
    const std::array<int, 4> key{static_cast<int>(s), tiles_x, tiles_y, tiles_z};
    auto it = tiled_.find(key);
    if (it == tiled_.end()) {
        MeshGeometry g = s == MeshShape::Box ? MeshGeometry::box(tiles_x, tiles_y, tiles_z)
                                             : MeshGeometry::plane(tiles_x, tiles_z);
        it = tiled_.emplace(key, GpuMesh(g)).first;
    }
    return it->second;
}

const GpuMesh& MeshLibrary::part(FigurePartShape s, int detail) {
    // Detail stays as given here, since each part case in build() depends on it.
    const int key = kPartBase + static_cast<int>(s);
    auto it = meshes_.find({key, detail});
    if (it == meshes_.end()) it = meshes_.emplace(std::make_pair(key, detail), GpuMesh(build(key, detail))).first;
    return it->second;
}

const MeshGeometry& MeshLibrary::part_geometry(FigurePartShape s, int detail) {
    const int key = kPartBase + static_cast<int>(s);
    auto it = geometry_.find({key, detail});
    if (it == geometry_.end()) it = geometry_.emplace(std::make_pair(key, detail), build(key, detail)).first;
    return it->second;
}

}  // namespace platform
