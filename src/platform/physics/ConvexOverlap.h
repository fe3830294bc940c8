#pragma once

class btCollisionShape;
class btTransform;

namespace platform {

// Whether two convex Bullet shapes at these poses overlap, touching counting.
// Bullet sees each as a core (a sphere's centre point, a capsule's axis, a
// box shrunk by its margin) grown by its margin; two overlap when their
// cores lie no farther apart than their two margins. For the pairs the park
// has by the hundred (a box, sphere or capsule against a sphere or capsule,
// and a box against either) that distance is worked out exactly here; the
// rest go to GJK, which finds the same distance by iteration.
bool convex_overlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                    const btTransform& tb);

// The same question always answered by GJK (what the exact cases are checked against).
bool convex_overlap_by_gjk(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                           const btTransform& tb);

}  // namespace platform
