/*
 * Mirrors the scene's colliders and rigidbodies in a Bullet world, steps it and writes the results
 * back. Registered components are only listed; a dirty flag makes the next step or query tear down
 * the Bullet objects and build them anew, while plain moves are patched in place. Solid colliders
 * on or below a rigidbody become parts of its compound shape, and the others stand alone. A step
 * runs in a fixed order: flush, sync in, simulate, sync out, then trigger contacts, which thereby
 * see the new poses. Recorded poses and clock stamps tell a script's move from the world's own
 * writes.
 */
#include "platform/physics/PhysicsWorld.h"

// The world's bodies and their sync with the scene. Sections: making the
// Bullet objects from the colliders and bodies registered; activation and
// removal; the fixed step (sync in, step, sync out, trigger contacts); the
// world as the scene and the game see it. The contacts are found in
// TriggerContacts.cpp, the queries answered in PhysicsQueries.cpp.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

using namespace physics_detail;

namespace {

// Whether the object or one of its ancestors changed after the moment `seen`
// (a tick of the transforms' clock): only then can its pose differ.
bool moved_since(const GameObject& object, std::uint64_t seen) {
    // A parent's move shifts the world pose without touching the child's own stamp, hence the walk
    // up to the root. It is far cheaper than composing the pose, which callers do only when this
    // returns true.
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (o->transform().changed_at() > seen) return true;
    }
    return false;
}

std::uint64_t mix(std::uint64_t h, float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    h ^= bits;
    return h * 0x100000001b3ull;
}

std::unique_ptr<btCollisionShape> make_shape(const Collider& c, const Vec3& scale) {
    // A mirrored object has a negative scale, but a shape's extents must be positive.
    const Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    constexpr float kMin = 1e-4f;
    switch (c.shape) {
        case ColliderShape::Box: {
            // The size holds full extents and Bullet takes halves. A flat box of 2 × 1 × 0 becomes
            // halves of 1, 0.5 and 0.0001, as the minimum keeps it from collapsing.
            const Vec3 half = c.size.scaled(s) * 0.5f;
            return std::make_unique<btBoxShape>(
                btVector3(std::max(half.x, kMin), std::max(half.y, kMin), std::max(half.z, kMin)));
        }
        case ColliderShape::Sphere:
            // A Bullet sphere cannot be stretched, so an uneven scale takes its largest axis.
            return std::make_unique<btSphereShape>(std::max(c.size.x * std::max({s.x, s.y, s.z}), kMin));
        case ColliderShape::Capsule: {
            const float r = std::max(c.size.x * std::max(s.x, s.z), kMin);
            // Our height includes both round caps, while Bullet wants only the cylinder between
            // them. Radius 0.3 and height 1.8 leave 1.2; a height of 0.5 would give -0.1, is held
            // at 0 and yields a sphere.
            const float cylinder = std::max(0.0f, c.size.y * s.y - 2.0f * r);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    // Reached only with a shape value outside the enum.
    return std::make_unique<btSphereShape>(kMin);
}

// The collider's own frame: its object's pose moved by the scaled centre.
btTransform collider_transform(const Collider& c, const Pose& pose) {
    // The scale keeps its sign here, unlike in make_shape(), so mirroring an object moves the
    // centre to the other side. A centre of (0, 1, 0) at scale 2 sits 2 units along the object's
    // own up axis.
    const Vec3 offset = pose.rotation.rotate(c.center.scaled(pose.scale));
    return btTransform(to_bt(pose.rotation), to_bt(pose.position + offset));
}

}  // namespace

// ---- building ------------------------------------------------------------

void PhysicsWorld::Impl::register_component(Component& component) {
    // Nothing is made in Bullet yet, so settings changed between adding the component and the next
    // step or query still count. Colliders and bodies draw ids from one counter; the ids outlive
    // rebuilds, which is what lets contacts be keyed by them.
    if (auto* c = dynamic_cast<Collider*>(&component)) {
        known_colliders.push_back(c);
        collider_ids.emplace(c, next_id++);
        dirty = true;
    } else if (auto* rb = dynamic_cast<Rigidbody*>(&component)) {
        known_bodies.push_back(rb);
        body_ids.emplace(rb, next_id++);
        dirty = true;
    }
}

void PhysicsWorld::Impl::flush() {
    if (!dirty) {
        // A body turned kinematic or rescaled needs its Bullet body made anew.
        for (const auto& b : bodies) {
            // These flags and sizes are plain data that can change without notice, so they are
            // compared at each flush. A body out of the world is not checked for scale; teleport()
            // does that when it is shown again.
            if (b->rb->is_kinematic != b->kinematic) dirty = true;
            if (b->in_world && moved_since(*b->object, b->seen) &&
                !(b->object->transform().lossy_scale() == b->pose.scale)) {
                dirty = true;
            }
        }
    }
    if (dirty) rebuild();
}

void PhysicsWorld::Impl::teardown() {
    for (auto& c : colliders) {
        // Bullet keeps raw pointers to these objects, so they must leave its world before the
        // lists below free them. On the first rebuild `bullet` is still null, but then no entry is
        // in the world either.
        if (c->in_world && c->standalone) bullet->world.removeCollisionObject(c->standalone.get());
        c->in_world = false;
    }
    for (auto& b : bodies) {
        if (b->in_world) bullet->world.removeRigidBody(b->body.get());
        b->in_world = false;
    }
    colliders.clear();
    bodies.clear();
    collider_entry.clear();
    colliders_of.clear();
    body_of.clear();
}

void PhysicsWorld::Impl::rebuild() {
    dirty = false;
    teardown();
    // Pointers to destroyed components are dropped only here, so a component has to stay readable
    // until the rebuild that follows its destruction.
    std::erase_if(known_colliders, [](Collider* c) { return c->game_object().destroyed(); });
    std::erase_if(known_bodies, [](Rigidbody* rb) { return rb->game_object().destroyed(); });
    if (known_colliders.empty() && known_bodies.empty()) return;
    if (!bullet) bullet = std::make_unique<BulletWorld>(gravity);

    std::unordered_map<const GameObject*, BodyEntry*> body_of_object;
    for (Rigidbody* rb : known_bodies) {
        // One body per object: a second Rigidbody on it would fight the first over its pose.
        if (body_of_object.contains(&rb->game_object())) continue;
        auto entry = std::make_unique<BodyEntry>();
        entry->rb = rb;
        entry->object = &rb->game_object();
        entry->id = body_ids[rb];
        entry->kinematic = rb->is_kinematic;
        // The body starts again from the object's pose, and build_body() takes the velocities from
        // the Rigidbody. As sync_out() stores both after each step, a rebuild does not stop a
        // moving body.
        entry->pose = pose_of(*entry->object);
        entry->seen = Transform::now();
        body_of_object.emplace(entry->object, entry.get());
        body_of.emplace(entry->object, entry.get());
        bodies.push_back(std::move(entry));
    }

    for (Collider* c : known_colliders) {
        auto entry = std::make_unique<ColliderEntry>();
        entry->collider = c;
        entry->object = &c->game_object();
        entry->id = collider_ids[c];
        entry->pose = pose_of(*entry->object);
        entry->seen = Transform::now();
        // The search starts at the collider's own object and stops at the first body found: a
        // collider below an arm with a body, itself below a torso with a body, belongs to the arm.
        for (const GameObject* o = entry->object; o != nullptr; o = o->parent()) {
            if (auto it = body_of_object.find(o); it != body_of_object.end()) {
                entry->body = it->second;
                break;
            }
        }
        entry->shape = make_shape(*c, entry->pose.scale);
        // A hidden part of a shown body stays out of its shape; a body that
        // is hidden as a whole (a character not chosen) keeps its parts, so
        // that showing it needs no rebuild.
        entry->in_compound = !c->is_trigger && entry->body != nullptr &&
                             (live(*entry->object) || !live(*entry->body->object));
        collider_entry.emplace(c, entry.get());
        colliders_of[entry->object].push_back(entry.get());
        colliders.push_back(std::move(entry));
    }

    // Bodies come after the loop above because build_body() gathers its parts from the finished
    // collider list. The entries are held by pointer, so the addresses stored in them stay valid
    // while the lists grow.
    for (auto& b : bodies) build_body(*b);
    for (auto& c : colliders) {
        if (!c->in_compound) build_standalone(*c);
    }
}

void PhysicsWorld::Impl::build_body(BodyEntry& b) {
    b.compound = std::make_unique<btCompoundShape>();
    const btTransform body_tr = to_bt(b.pose);
    // Parts are placed relative to the body, whose origin is its object's origin. With an
    // unrotated body at (5, 0, 0), a part at (5, 1, 0) gets the local position (0, 1, 0).
    const btTransform inverse = body_tr.inverse();
    float friction = 0.6f;
    float restitution = 0.0f;
    for (auto& c : colliders) {
        if (!c->in_compound || c->body != &b) continue;
        // Bullet has one friction and one restitution per body, so the first solid part in
        // registration order sets them for the whole body.
        if (b.children.empty()) {
            friction = c->collider->friction;
            restitution = c->collider->bounciness;
        }
        // Must equal the child's position in the compound: queries use Bullet's child number to
        // look up `children`.
        c->child_index = static_cast<int>(b.children.size());
        b.compound->addChildShape(inverse * collider_transform(*c->collider, c->pose), c->shape.get());
        b.children.push_back(c.get());
    }
    // Bullet treats mass 0 as immovable. That suits a kinematic body, while a simulated one gets a
    // small minimum so that a mass of 0 does not pin it in place.
    const float mass = b.kinematic ? 0.0f : std::max(b.rb->mass, 1e-3f);
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic && b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
    // Zero inertia would mean no rotation at all in Bullet. A body without solid parts therefore
    // gets its mass on each axis: mass 2 gives (2, 2, 2).
    if (!b.kinematic && inertia.isZero()) inertia = btVector3(1, 1, 1) * mass;
    // The null is the motion state: poses go in and out through the body's world transform
    // directly, in teleport() and sync_out().
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
    info.m_friction = friction;
    info.m_restitution = restitution;
    info.m_startWorldTransform = body_tr;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kKindBody);
    // Otherwise Bullet would set the world's gravity on the body when it is added; sync_in() sets
    // it per body, by use_gravity.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (b.kinematic) {
        b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    // Bodies never sleep: a moved floor or a script must always reach them.
    b.body->setActivationState(DISABLE_DEACTIVATION);
    b.body->setLinearVelocity(to_bt(b.rb->velocity()));
    b.body->setAngularVelocity(to_bt(b.rb->angular_velocity()));
    // Has to follow the velocities just set, since freezing also clears them.
    apply_constraints(b);
    // A hidden body is built in full but left out of the world, so showing it only needs
    // add_body().
    if (live(*b.object)) add_body(b);
}

void PhysicsWorld::Impl::build_standalone(ColliderEntry& c) {
    c.standalone = std::make_unique<btCollisionObject>();
    c.standalone->setCollisionShape(c.shape.get());
    c.standalone->setWorldTransform(collider_transform(*c.collider, c.pose));
    c.standalone->setUserPointer(&c);
    c.standalone->setUserIndex(kKindCollider);
    c.standalone->setFriction(c.collider->friction);
    c.standalone->setRestitution(c.collider->bounciness);
    if (c.collider->is_trigger) {
        c.standalone->setCollisionFlags(c.standalone->getCollisionFlags() |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    // Asleep to Bullet, which then leaves its bounding box alone at every
    // step: place() refreshes it when the collider moves. Bodies are
    // always awake, so every pair with one is still looked at.
    c.standalone->setActivationState(ISLAND_SLEEPING);
    // A trigger carried by a simulated body moves during the step, after sync_in() has placed it,
    // so sync_out() has to place it once more.
    c.follows_dynamic = c.body != nullptr && !c.body->kinematic;
    if (live(*c.object)) add_standalone(c);
}

void PhysicsWorld::Impl::add_body(BodyEntry& b) {
    if (b.in_world) return;
    if (b.kinematic) {
        // Kinematic bodies share the static group and leave that group out of their mask, so they
        // pair neither with scenery nor with each other, only with simulated bodies.
        bullet->world.addRigidBody(b.body.get(), btBroadphaseProxy::StaticFilter,
                           btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^ kTriggerGroup);
    } else {
        bullet->world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter,
                           btBroadphaseProxy::AllFilter ^ kTriggerGroup);
    }
    b.in_world = true;
}

void PhysicsWorld::Impl::add_standalone(ColliderEntry& c) {
    if (c.in_world) return;
    if (c.collider->is_trigger) {
        // A mask of 0 matches no group, so Bullet never forms a pair with a trigger.
        bullet->world.addCollisionObject(c.standalone.get(), kTriggerGroup, 0);
    } else {
        bullet->world.addCollisionObject(c.standalone.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^ kTriggerGroup);
    }
    c.in_world = true;
}

// Only takes the object out of Bullet's world. The entry and its shape stay, so that
// add_standalone() can put it back.
void PhysicsWorld::Impl::remove(ColliderEntry& c) {
    if (c.in_world && c.standalone) bullet->world.removeCollisionObject(c.standalone.get());
    c.in_world = false;
}

void PhysicsWorld::Impl::remove(BodyEntry& b) {
    if (b.in_world) bullet->world.removeRigidBody(b.body.get());
    b.in_world = false;
}

void PhysicsWorld::Impl::apply_constraints(BodyEntry& b) {
    // Each case sets both factors, so a change from one constraint to another leaves nothing of
    // the former behind.
    switch (b.rb->constraints()) {
        case RigidbodyConstraints::None:
            b.body->setLinearFactor(btVector3(1, 1, 1));
            b.body->setAngularFactor(btVector3(1, 1, 1));
            break;
        case RigidbodyConstraints::FreezeRotation:
            b.body->setLinearFactor(btVector3(1, 1, 1));
            b.body->setAngularFactor(btVector3(0, 0, 0));
            // The factor only blocks further turning; spin the body already has would go on, so it
            // is cleared too.
            b.body->setAngularVelocity(btVector3(0, 0, 0));
            break;
        case RigidbodyConstraints::FreezeAll:
            b.body->setLinearFactor(btVector3(0, 0, 0));
            b.body->setAngularFactor(btVector3(0, 0, 0));
            b.body->setLinearVelocity(btVector3(0, 0, 0));
            b.body->setAngularVelocity(btVector3(0, 0, 0));
            break;
    }
}

// ---- activation and removal -----------------------------------------------

void PhysicsWorld::Impl::set_active(GameObject& object, bool active) {
    if (auto it = colliders_of.find(&object); it != colliders_of.end()) {
        for (ColliderEntry* c : it->second) {
            // A part shown or hidden apart from its body changes the body's shape.
            if (c->in_compound) {
                // A part on the body's own object comes and goes with the body, handled below, and
                // needs no rebuild.
                if (c->object != c->body->object) dirty = true;
                continue;
            }
            // This solid part was hidden when the shapes were built and so was left out of its
            // body's compound. Shown, it has to join it, which takes a rebuild.
            if (active && !c->collider->is_trigger && c->body != nullptr) {
                dirty = true;
                continue;
            }
            if (active) {
                // sync_in() passes over what is out of the world, so moves made while hidden are
                // caught up before the collider goes back in.
                place(*c);
                add_standalone(*c);
            } else {
                remove(*c);
            }
        }
    }
    if (auto it = body_of.find(&object); it != body_of.end()) {
        BodyEntry& b = *it->second;
        if (active) {
            // As with the colliders, the pose is brought up to date before the body returns to the
            // world.
            teleport(b);
            add_body(b);
        } else {
            remove(b);
        }
    }
    if (!active) contacts.drop_dead();
}

void PhysicsWorld::Impl::destroyed(GameObject& object) {
    const auto on_object = [&](const Component* c) { return &c->game_object() == &object; };
    // Most objects a scene destroys may have no physics at all; leaving early spares them a full
    // rebuild.
    if (std::none_of(known_colliders.begin(), known_colliders.end(), on_object) &&
        std::none_of(known_bodies.begin(), known_bodies.end(), on_object)) {
        return;
    }
    // Out of Bullet at once; the lists are cleaned at the rebuild.
    for (auto& c : colliders) {
        if (c->object == &object) remove(*c);
    }
    for (auto& b : bodies) {
        if (b->object == &object) remove(*b);
    }
    dirty = true;
    contacts.drop_dead();
}

// ---- the step ---------------------------------------------------------------

void PhysicsWorld::Impl::place(ColliderEntry& c) {
    if (!moved_since(*c.object, c.seen)) return;
    // Stamped even if the pose turns out equal, so that the next call can stop at the cheap test
    // above.
    c.seen = Transform::now();
    const Pose now = pose_of(*c.object);
    if (now == c.pose) return;
    if (!(now.scale == c.pose.scale)) {
        auto shape = make_shape(*c.collider, now.scale);
        // The object is given the new shape before the assignment below frees the old one, so it
        // never points at freed memory.
        c.standalone->setCollisionShape(shape.get());
        c.shape = std::move(shape);
    }
    c.pose = now;
    c.standalone->setWorldTransform(collider_transform(*c.collider, c.pose));
    // Bullet does not refresh the box of a sleeping object, and without this queries and contacts
    // would go on finding the collider at its former place.
    if (c.in_world) bullet->world.updateSingleAabb(c.standalone.get());
}

// `box_now`: refresh Bullet's bounding box at once, for queries before
// the next step (the step itself refreshes those of all bodies).
void PhysicsWorld::Impl::teleport(BodyEntry& b, bool box_now) {
    if (!moved_since(*b.object, b.seen)) return;
    // Moving the stamp forward hides the change from flush(), which is why a new scale has to set
    // the dirty flag right here.
    b.seen = Transform::now();
    const Pose now = pose_of(*b.object);
    // A rescaled body is made anew, at the next step or query.
    if (!(now.scale == b.pose.scale)) dirty = true;
    if (now.position == b.pose.position && now.rotation == b.pose.rotation) return;
    b.pose = now;
    const btTransform tr = to_bt(now);
    b.body->setWorldTransform(tr);
    // Bullet derives a kinematic body's velocity from the gap between this transform and the new
    // one, so for those the old value stays: a floor moved 0.1 m in a 0.02 s step counts as moving
    // at 5 m/s. A simulated body has its own velocity and jumps without such a gap.
    if (!b.kinematic) b.body->setInterpolationWorldTransform(tr);
    if (box_now && b.in_world) bullet->world.updateSingleAabb(b.body.get());
}

void PhysicsWorld::Impl::sync_in() {
    for (auto& c : colliders) {
        if (c->in_world && c->standalone) place(*c);
    }
    const btVector3 g = to_bt(gravity);
    for (auto& b : bodies) {
        if (!b->in_world) continue;
        teleport(*b, false);
        Rigidbody& rb = *b->rb;
        if (rb.take_constraints_changed()) apply_constraints(*b);
        // Velocity is pushed only when the Rigidbody reports a change; otherwise the one Bullet
        // worked out stands.
        if (rb.take_velocity_changed()) {
            b->body->setLinearVelocity(to_bt(rb.velocity()));
            b->body->setAngularVelocity(to_bt(rb.angular_velocity()));
        }
        // Fetched before the kinematic test, so for a kinematic body these values are taken and
        // then dropped unused.
        const Vec3 force = rb.take_force();
        const Vec3 impulse = rb.take_impulse();
        const Vec3 torque = rb.take_torque();
        if (b->kinematic) continue;
        // Set at each step, so a change of use_gravity or of the world's gravity takes effect at
        // the next one.
        b->body->setGravity(rb.use_gravity ? g : btVector3(0, 0, 0));
        b->body->setDamping(rb.linear_damping, rb.angular_damping);
        // A force acts over the step, an impulse at once. On a mass of 2, a force of 6 over 0.02 s
        // adds 0.06 m/s, while an impulse of 6 adds 3 m/s.
        b->body->applyCentralForce(to_bt(force));
        b->body->applyCentralImpulse(to_bt(impulse));
        b->body->applyTorque(to_bt(torque));
        if (rb.constraints() == RigidbodyConstraints::FreezeAll) {
            // A script's velocity must not move a frozen body either.
            b->body->setLinearVelocity(btVector3(0, 0, 0));
            b->body->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
}

void PhysicsWorld::Impl::sync_out() {
    for (auto& b : bodies) {
        if (!b->in_world) continue;
        if (!b->kinematic) {
            const btTransform& tr = b->body->getWorldTransform();
            Transform& t = b->object->transform();
            t.set_position(to_vec(tr.getOrigin()));
            t.set_rotation(to_quat(tr.getRotation()));
            // Read back from the object rather than copied from Bullet, since going through the
            // parents' transforms may round the floats and poses are compared exactly. The stamp
            // comes after the writes; otherwise teleport() would take them for a script's move at
            // the next step.
            b->pose = pose_of(*b->object);
            b->seen = Transform::now();
        }
        // Done for kinematic bodies too, so their Rigidbody reports the velocity Bullet holds for
        // them.
        b->rb->sync_from_world(to_vec(b->body->getLinearVelocity()), to_vec(b->body->getAngularVelocity()));
    }
    for (auto& c : colliders) {
        if (c->follows_dynamic && c->in_world && c->standalone) place(*c);
    }
}

void PhysicsWorld::Impl::step(float dt) {
    // Rebuilding must come first: the calls below work on the entries and would otherwise use
    // outdated ones.
    flush();
    if (!bullet) return;  // nothing in the scene to simulate
    sync_in();
    stepping = true;
    // With 0 as the maximum of substeps Bullet advances by exactly dt in one go and carries no
    // remainder over to the next call.
    bullet->world.stepSimulation(dt, 0, dt);
    stepping = false;
    sync_out();
    // The search comes after sync_out(), so it sees the poses this step produced. The list of
    // events is complete before the first one is delivered.
    const std::vector<TriggerContacts::Event> events = contacts.find(colliders, bodies, bullet->broadphase);
    contacts.deliver(events, collider_entry);
}

std::uint64_t PhysicsWorld::Impl::state_hash() const {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Bodies are visited in the order they were registered, which a rebuild preserves, so equal
    // states reached the same way hash alike.
    for (const auto& b : bodies) {
        const btTransform& tr = b->body->getWorldTransform();
        const btVector3 p = tr.getOrigin();
        const btQuaternion q = tr.getRotation();
        const btVector3 v = b->body->getLinearVelocity();
        const btVector3 w = b->body->getAngularVelocity();
        for (btScalar f : {p.x(), p.y(), p.z(), q.x(), q.y(), q.z(), q.w(), v.x(), v.y(), v.z(), w.x(), w.y(), w.z()}) {
            h = mix(h, static_cast<float>(f));
        }
    }
    // The id pairs of the contacts go in as well, so that touching triggers count as part of the
    // state.
    for (const auto& [key, contact] : contacts) {
        h = mix(h, static_cast<float>(key.first));
        h = mix(h, static_cast<float>(key.second));
    }
    return h;
}

// ---- the world ----------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}
// Defined here because unique_ptr needs the complete Impl type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixed_step(float dt) { impl_->step(dt); }

void PhysicsWorld::on_activation_changed(GameObject& object, bool active) { impl_->set_active(object, active); }

void PhysicsWorld::on_destroyed(GameObject& object) { impl_->destroyed(object); }

void PhysicsWorld::on_teleported(GameObject& object) {
    // The next step picks up any moved transform; doing it now as well lets
    // a query made before that step see the object where it was put.
    for (auto& c : impl_->colliders) {
        // Descendants move along with the object, so they are placed too. Compound parts have no
        // standalone object; the loop over the bodies below carries them.
        if (c->standalone && (c->object == &object || c->object->is_descendant_of(object))) impl_->place(*c);
    }
    for (auto& b : impl_->bodies) {
        if (b->object == &object || b->object->is_descendant_of(object)) impl_->teleport(*b);
    }
}

void PhysicsWorld::on_component_added(Component& component) { impl_->register_component(component); }

std::size_t PhysicsWorld::contact_count() const { return impl_->contacts.size(); }

bool PhysicsWorld::in_contact(const Collider& a, const Collider& b) const {
    const auto ia = impl_->collider_ids.find(&a);
    const auto ib = impl_->collider_ids.find(&b);
    // A collider that was never registered with this world has no id and touches nothing.
    if (ia == impl_->collider_ids.end() || ib == impl_->collider_ids.end()) return false;
    // Contacts are keyed with the smaller id first, so the order of the arguments does not matter:
    // ids 7 and 3 give (3, 7) either way.
    const auto key = ia->second < ib->second ? std::make_pair(ia->second, ib->second)
                                             : std::make_pair(ib->second, ia->second);
    return impl_->contacts.contains(key);
}

std::uint64_t PhysicsWorld::state_hash() const { return impl_->state_hash(); }

void PhysicsWorld::set_gravity(const Vec3& gravity) {
    // This copy is what sync_in() applies to the bodies. It is also handed to the Bullet world if
    // that is only made later.
    impl_->gravity = gravity;
    if (impl_->bullet) impl_->bullet->world.setGravity(to_bt(gravity));
}

// Null when the scene has no physics or when it is not a PhysicsWorld, so callers have to check.
PhysicsWorld* PhysicsWorld::of(Scene& scene) { return dynamic_cast<PhysicsWorld*>(scene.physics()); }

}  // namespace platform
