#include "platform/physics/ConvexOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A shape as its core and margin, in world space.
struct Core {
    enum Kind { kPoint, kSegment, kBox };
    Kind kind = kPoint;
    btVector3 a{0, 0, 0}, b{0, 0, 0};  // the point, or the segment's two ends
    btTransform frame;                  // a box's pose
    btVector3 half{0, 0, 0};            // a box's half extents, margin taken off
    btScalar margin = 0;
};

bool core_of(const btCollisionShape& shape, const btTransform& t, Core& out) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const auto& sphere = static_cast<const btSphereShape&>(shape);
            out.kind = Core::kPoint;
            out.a = t.getOrigin();
            out.margin = sphere.getMargin();
            return true;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            // Its core is its axis only while the whole radius is margin.
            if (capsule.getMargin() != capsule.getRadius()) return false;
            btVector3 axis(0, 0, 0);
            axis[capsule.getUpAxis()] = capsule.getHalfHeight();
            out.kind = Core::kSegment;
            out.a = t(axis);
            out.b = t(-axis);
            out.margin = capsule.getMargin();
            return true;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            const btVector3& half = box.getHalfExtentsWithoutMargin();
            // A box thinner than twice its margin has no proper core.
            if (half.x() < 0 || half.y() < 0 || half.z() < 0) return false;
            out.kind = Core::kBox;
            out.frame = t;
            out.half = half;
            out.margin = box.getMargin();
            return true;
        }
        default: return false;
    }
}

btScalar point_segment(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar len2 = ab.length2();
    const btScalar t = len2 > 0 ? std::clamp((p - a).dot(ab) / len2, btScalar(0), btScalar(1)) : btScalar(0);
    return (p - (a + ab * t)).length();
}

// The closest points of two segments (after Ericson, Real-Time Collision Detection, 5.1.9).
btScalar segment_segment(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
    const btVector3 d1 = q1 - p1;
    const btVector3 d2 = q2 - p2;
    const btVector3 r = p1 - p2;
    const btScalar a = d1.length2();
    const btScalar e = d2.length2();
    const btScalar f = d2.dot(r);
    constexpr btScalar kTiny = 1e-12f;
    btScalar s = 0;
    btScalar t = 0;
    if (a <= kTiny && e <= kTiny) return r.length();
    if (a <= kTiny) {
        t = std::clamp(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2);
            const btScalar denom = a * e - b * b;
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : btScalar(0);
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).length();
}

// Squared distance of a point in the box's own frame from the box.
btScalar point_box2(const btVector3& p, const btVector3& half) {
    btScalar d2 = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar out = std::fabs(p[i]) - half[i];
        if (out > 0) d2 += out * out;
    }
    return d2;
}

btScalar point_box(const btVector3& p, const Core& box) {
    return std::sqrt(point_box2(box.frame.invXform(p), box.half));
}

// The squared distance along the segment from the box is convex and, between
// the points where the segment crosses one of the six face planes, a plain
// quadratic: its least value on each such piece is found exactly.
btScalar segment_box(const btVector3& a, const btVector3& b, const Core& box) {
    const btVector3 p = box.frame.invXform(a);
    const btVector3 d = box.frame.invXform(b) - p;
    const btVector3& h = box.half;
    btScalar cuts[8];
    int n = 0;
    cuts[n++] = 0;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (const btScalar side : {-h[i], h[i]}) {
            const btScalar t = (side - p[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    cuts[n++] = 1;
    for (int i = 1; i < n; ++i) {  // at most eight: a plain insertion sort
        for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
    }
    btScalar best = point_box2(p, h);
    for (int k = 0; k + 1 < n; ++k) {
        const btScalar t0 = cuts[k];
        const btScalar t1 = cuts[k + 1];
        if (t1 <= t0) continue;
        const btVector3 mid = p + d * (0.5f * (t0 + t1));
        // Over this piece each axis stays inside its slab or beyond one face.
        btScalar qa = 0;
        btScalar qb = 0;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(mid[i]) <= h[i]) continue;
            const btScalar face = mid[i] > 0 ? h[i] : -h[i];
            qa += d[i] * d[i];
            qb += d[i] * (p[i] - face);
        }
        const btScalar t = qa > 0 ? std::clamp(-qb / qa, t0, t1) : t0;
        best = std::min(best, point_box2(p + d * t, h));
    }
    best = std::min(best, point_box2(p + d, h));
    return std::sqrt(best);
}

// The distance between two cores; false when no exact form is at hand.
bool core_distance(const Core& x, const Core& y, btScalar& out) {
    const Core& first = x.kind <= y.kind ? x : y;
    const Core& second = x.kind <= y.kind ? y : x;
    switch (first.kind * 3 + second.kind) {
        case Core::kPoint * 3 + Core::kPoint: out = (first.a - second.a).length(); return true;
        case Core::kPoint * 3 + Core::kSegment: out = point_segment(first.a, second.a, second.b); return true;
        case Core::kPoint * 3 + Core::kBox: out = point_box(first.a, second); return true;
        case Core::kSegment * 3 + Core::kSegment:
            out = segment_segment(first.a, first.b, second.a, second.b);
            return true;
        case Core::kSegment * 3 + Core::kBox: out = segment_box(first.a, first.b, second); return true;
        default: return false;
    }
}

}  // namespace

bool convex_overlap_by_gjk(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                           const btTransform& tb) {
    const auto* ca = static_cast<const btConvexShape*>(&a);
    const auto* cb = static_cast<const btConvexShape*>(&b);
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (!btGjkEpaSolver2::Distance(ca, ta, cb, tb, guess.fuzzyZero() ? btVector3(1, 0, 0) : guess, result)) {
        return true;  // the cores themselves intersect
    }
    return result.distance <= ca->getMargin() + cb->getMargin();
}

bool convex_overlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                    const btTransform& tb) {
    Core x, y;
    btScalar distance = 0;
    if (core_of(a, ta, x) && core_of(b, tb, y) && core_distance(x, y, distance)) {
        return distance <= x.margin + y.margin;
    }
    return convex_overlap_by_gjk(a, ta, b, tb);
}

}  // namespace platform
