#include "platform/physics/PhysicsWorld.h"

// Sections: conversions and poses; the entries that mirror colliders and
// bodies; building the Bullet objects; the fixed step (sync in, step, sync
// out); trigger contacts; queries.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConvexOverlap.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

btVector3 to_bt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 to_vec(const btVector3& v) { return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())}; }
btQuaternion to_bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat to_quat(const btQuaternion& q) {
    Quat r;
    r.w = static_cast<float>(q.w());
    r.x = static_cast<float>(q.x());
    r.y = static_cast<float>(q.y());
    r.z = static_cast<float>(q.z());
    return r;
}

// An object's world pose as the engine computes it; compared exactly, since
// an unmoved object yields the very same floats every time.
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    bool operator==(const Pose&) const = default;
};

Pose pose_of(const GameObject& object) {
    const Transform& t = object.transform();
    return {t.position(), t.rotation(), t.lossy_scale()};
}

// Whether the object or one of its ancestors changed after the moment `seen`
// (a tick of the transforms' clock): only then can its pose differ.
bool moved_since(const GameObject& object, std::uint64_t seen) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (o->transform().changed_at() > seen) return true;
    }
    return false;
}

btTransform to_bt(const Pose& pose) { return btTransform(to_bt(pose.rotation), to_bt(pose.position)); }

// Triggers sit in the broadphase (for our own overlap queries) but are never
// paired by Bullet, which has no use for them.
constexpr int kTriggerGroup = 1 << 6;
constexpr int kKindCollider = 1;
constexpr int kKindBody = 2;

bool live(const GameObject& object) { return !object.destroyed() && object.active_in_hierarchy(); }

bool under(const GameObject& object, const GameObject* ignore) {
    return ignore != nullptr && (&object == ignore || object.is_descendant_of(*ignore));
}

std::uint64_t mix(std::uint64_t h, float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    h ^= bits;
    return h * 0x100000001b3ull;
}

}  // namespace

struct BodyEntry;

struct ColliderEntry {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    std::uint64_t id = 0;
    BodyEntry* body = nullptr;  // the Rigidbody on this object or the nearest ancestor with one
    bool in_compound = false;   // a solid part of that body's shape
    int child_index = -1;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> standalone;  // when not in a compound
    bool in_world = false;
    bool follows_dynamic = false;  // carried by a simulated body: placed again after the step
    Pose pose;
    std::uint64_t seen = 0;  // the transforms' clock when `pose` was read
};

struct BodyEntry {
    Rigidbody* rb = nullptr;
    GameObject* object = nullptr;
    std::uint64_t id = 0;
    bool kinematic = false;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> children;  // by compound child index
    bool in_world = false;
    Pose pose;
    std::uint64_t seen = 0;  // the transforms' clock when `pose` was read
};

struct Contact {
    Collider* first = nullptr;  // the trigger (the lower id when both are)
    Collider* second = nullptr;
};

using ContactKey = std::pair<std::uint64_t, std::uint64_t>;

struct ContactEvent {
    bool enter = false;
    ContactKey key;
    Contact contact;
};

// Trigger contacts by the ids of their two colliders, in key order: a short
// list, kept from step to step so that a steady step allocates nothing.
class ContactList {
public:
    using Item = std::pair<ContactKey, Contact>;
    bool contains(const ContactKey& key) const {
        const auto it = std::lower_bound(items_.begin(), items_.end(), key, before);
        return it != items_.end() && it->first == key;
    }
    std::size_t size() const { return items_.size(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    void clear() { items_.clear(); }
    // While collecting: in any order; the first of a key wins at sort().
    void add(const ContactKey& key, const Contact& contact) { items_.emplace_back(key, contact); }
    bool has_unsorted(const ContactKey& key) const {
        return std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.first == key; });
    }
    void sort() {
        std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.first < b.first; });
        items_.erase(std::unique(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.first == b.first; }),
                     items_.end());
    }
    template <class Pred>
    void erase_if(Pred pred) {
        std::erase_if(items_, pred);
    }
    void swap(ContactList& other) { items_.swap(other.items_); }

private:
    static bool before(const Item& item, const ContactKey& key) { return item.first < key; }
    std::vector<Item> items_;
};

// Bullet's own world. Its pools are kept small (a park has a few dozen
// touching pairs; beyond the pools Bullet allocates as it goes), and it is
// only made once the scene has a collider or a body: a menu never pays for it.
struct BulletWorld {
    static btDefaultCollisionConstructionInfo pools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }
    explicit BulletWorld(const Vec3& gravity)
        : config(pools()), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
        world.setGravity(to_bt(gravity));
        // Static scenery only changes where we move it, so AABBs are refreshed by hand.
        world.setForceUpdateAllAabbs(false);
    }
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
};

class PhysicsWorld::Impl {
public:
    explicit Impl(Scene& scene) : scene(scene) {}

    ~Impl() { teardown(); }

    Scene& scene;
    std::unique_ptr<BulletWorld> bullet;  // made by the first rebuild with anything in it
    Vec3 gravity{0.0f, -9.81f, 0.0f};

    // What the scene has registered, in the order it was added.
    std::vector<Collider*> known_colliders;
    std::vector<Rigidbody*> known_bodies;
    std::unordered_map<const Collider*, std::uint64_t> collider_ids;
    std::unordered_map<const Rigidbody*, std::uint64_t> body_ids;
    std::uint64_t next_id = 1;
    bool dirty = false;

    // Built from the lists above.
    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::unordered_map<const Collider*, ColliderEntry*> collider_entry;
    // By object, for activation changes (buttons and panels toggle all the time).
    std::unordered_map<const GameObject*, std::vector<ColliderEntry*>> colliders_of;
    std::unordered_map<const GameObject*, BodyEntry*> body_of;

    ContactList contacts;
    ContactList found;  // this step's, swapped with `contacts` at its end
    bool stepping = false;

    // ---- building ------------------------------------------------------

    void register_component(Component& component) {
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

    void flush() {
        if (!dirty) {
            // A body turned kinematic or rescaled needs its Bullet body made anew.
            for (const auto& b : bodies) {
                if (b->rb->is_kinematic != b->kinematic) dirty = true;
                if (b->in_world && moved_since(*b->object, b->seen) &&
                    !(b->object->transform().lossy_scale() == b->pose.scale)) {
                    dirty = true;
                }
            }
        }
        if (dirty) rebuild();
    }

    void teardown() {
        for (auto& c : colliders) {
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

    static std::unique_ptr<btCollisionShape> make_shape(const Collider& c, const Vec3& scale) {
        const Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
        constexpr float kMin = 1e-4f;
        switch (c.shape) {
            case ColliderShape::Box: {
                const Vec3 half = c.size.scaled(s) * 0.5f;
                return std::make_unique<btBoxShape>(
                    btVector3(std::max(half.x, kMin), std::max(half.y, kMin), std::max(half.z, kMin)));
            }
            case ColliderShape::Sphere:
                return std::make_unique<btSphereShape>(std::max(c.size.x * std::max({s.x, s.y, s.z}), kMin));
            case ColliderShape::Capsule: {
                const float r = std::max(c.size.x * std::max(s.x, s.z), kMin);
                const float cylinder = std::max(0.0f, c.size.y * s.y - 2.0f * r);
                return std::make_unique<btCapsuleShape>(r, cylinder);
            }
        }
        return std::make_unique<btSphereShape>(kMin);
    }

    // The collider's own frame: its object's pose moved by the scaled centre.
    static btTransform collider_transform(const Collider& c, const Pose& pose) {
        const Vec3 offset = pose.rotation.rotate(c.center.scaled(pose.scale));
        return btTransform(to_bt(pose.rotation), to_bt(pose.position + offset));
    }

    void rebuild() {
        dirty = false;
        teardown();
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

        for (auto& b : bodies) build_body(*b);
        for (auto& c : colliders) {
            if (!c->in_compound) build_standalone(*c);
        }
    }

    void build_body(BodyEntry& b) {
        b.compound = std::make_unique<btCompoundShape>();
        const btTransform body_tr = to_bt(b.pose);
        const btTransform inverse = body_tr.inverse();
        float friction = 0.6f;
        float restitution = 0.0f;
        for (auto& c : colliders) {
            if (!c->in_compound || c->body != &b) continue;
            if (b.children.empty()) {
                friction = c->collider->friction;
                restitution = c->collider->bounciness;
            }
            c->child_index = static_cast<int>(b.children.size());
            b.compound->addChildShape(inverse * collider_transform(*c->collider, c->pose), c->shape.get());
            b.children.push_back(c.get());
        }
        const float mass = b.kinematic ? 0.0f : std::max(b.rb->mass, 1e-3f);
        btVector3 inertia(0, 0, 0);
        if (!b.kinematic && b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
        if (!b.kinematic && inertia.isZero()) inertia = btVector3(1, 1, 1) * mass;
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
        info.m_friction = friction;
        info.m_restitution = restitution;
        info.m_startWorldTransform = body_tr;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kKindBody);
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        if (b.kinematic) {
            b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        }
        // Bodies never sleep: a moved floor or a script must always reach them.
        b.body->setActivationState(DISABLE_DEACTIVATION);
        b.body->setLinearVelocity(to_bt(b.rb->velocity()));
        b.body->setAngularVelocity(to_bt(b.rb->angular_velocity()));
        apply_constraints(b);
        if (live(*b.object)) add_body(b);
    }

    void build_standalone(ColliderEntry& c) {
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
        c.follows_dynamic = c.body != nullptr && !c.body->kinematic;
        if (live(*c.object)) add_standalone(c);
    }

    void add_body(BodyEntry& b) {
        if (b.in_world) return;
        if (b.kinematic) {
            bullet->world.addRigidBody(b.body.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^ kTriggerGroup);
        } else {
            bullet->world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter ^ kTriggerGroup);
        }
        b.in_world = true;
    }

    void add_standalone(ColliderEntry& c) {
        if (c.in_world) return;
        if (c.collider->is_trigger) {
            bullet->world.addCollisionObject(c.standalone.get(), kTriggerGroup, 0);
        } else {
            bullet->world.addCollisionObject(c.standalone.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^ kTriggerGroup);
        }
        c.in_world = true;
    }

    void remove(ColliderEntry& c) {
        if (c.in_world && c.standalone) bullet->world.removeCollisionObject(c.standalone.get());
        c.in_world = false;
    }

    void remove(BodyEntry& b) {
        if (b.in_world) bullet->world.removeRigidBody(b.body.get());
        b.in_world = false;
    }

    void apply_constraints(BodyEntry& b) {
        switch (b.rb->constraints()) {
            case RigidbodyConstraints::None:
                b.body->setLinearFactor(btVector3(1, 1, 1));
                b.body->setAngularFactor(btVector3(1, 1, 1));
                break;
            case RigidbodyConstraints::FreezeRotation:
                b.body->setLinearFactor(btVector3(1, 1, 1));
                b.body->setAngularFactor(btVector3(0, 0, 0));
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

    // ---- activation and removal -----------------------------------------

    void set_active(GameObject& object, bool active) {
        if (auto it = colliders_of.find(&object); it != colliders_of.end()) {
            for (ColliderEntry* c : it->second) {
                // A part shown or hidden apart from its body changes the body's shape.
                if (c->in_compound) {
                    if (c->object != c->body->object) dirty = true;
                    continue;
                }
                if (active && !c->collider->is_trigger && c->body != nullptr) {
                    dirty = true;
                    continue;
                }
                if (active) {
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
                teleport(b);
                add_body(b);
            } else {
                remove(b);
            }
        }
        if (!active) drop_dead_contacts();
    }

    void destroyed(GameObject& object) {
        const auto on_object = [&](const Component* c) { return &c->game_object() == &object; };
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
        drop_dead_contacts();
    }

    // Deactivated or destroyed objects end their contacts without an exit.
    void drop_dead_contacts() {
        contacts.erase_if([](const ContactList::Item& kv) {
            return !live(kv.second.first->game_object()) || !live(kv.second.second->game_object());
        });
    }

    // ---- the step --------------------------------------------------------

    void place(ColliderEntry& c) {
        if (!moved_since(*c.object, c.seen)) return;
        c.seen = Transform::now();
        const Pose now = pose_of(*c.object);
        if (now == c.pose) return;
        if (!(now.scale == c.pose.scale)) {
            auto shape = make_shape(*c.collider, now.scale);
            c.standalone->setCollisionShape(shape.get());
            c.shape = std::move(shape);
        }
        c.pose = now;
        c.standalone->setWorldTransform(collider_transform(*c.collider, c.pose));
        if (c.in_world) bullet->world.updateSingleAabb(c.standalone.get());
    }

    // `box_now`: refresh Bullet's bounding box at once, for queries before
    // the next step (the step itself refreshes those of all bodies).
    void teleport(BodyEntry& b, bool box_now = true) {
        if (!moved_since(*b.object, b.seen)) return;
        b.seen = Transform::now();
        const Pose now = pose_of(*b.object);
        // A rescaled body is made anew, at the next step or query.
        if (!(now.scale == b.pose.scale)) dirty = true;
        if (now.position == b.pose.position && now.rotation == b.pose.rotation) return;
        b.pose = now;
        const btTransform tr = to_bt(now);
        b.body->setWorldTransform(tr);
        if (!b.kinematic) b.body->setInterpolationWorldTransform(tr);
        if (box_now && b.in_world) bullet->world.updateSingleAabb(b.body.get());
    }

    void sync_in() {
        for (auto& c : colliders) {
            if (c->in_world && c->standalone) place(*c);
        }
        const btVector3 g = to_bt(gravity);
        for (auto& b : bodies) {
            if (!b->in_world) continue;
            teleport(*b, false);
            Rigidbody& rb = *b->rb;
            if (rb.take_constraints_changed()) apply_constraints(*b);
            if (rb.take_velocity_changed()) {
                b->body->setLinearVelocity(to_bt(rb.velocity()));
                b->body->setAngularVelocity(to_bt(rb.angular_velocity()));
            }
            const Vec3 force = rb.take_force();
            const Vec3 impulse = rb.take_impulse();
            const Vec3 torque = rb.take_torque();
            if (b->kinematic) continue;
            b->body->setGravity(rb.use_gravity ? g : btVector3(0, 0, 0));
            b->body->setDamping(rb.linear_damping, rb.angular_damping);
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

    void sync_out() {
        for (auto& b : bodies) {
            if (!b->in_world) continue;
            if (!b->kinematic) {
                const btTransform& tr = b->body->getWorldTransform();
                Transform& t = b->object->transform();
                t.set_position(to_vec(tr.getOrigin()));
                t.set_rotation(to_quat(tr.getRotation()));
                b->pose = pose_of(*b->object);
                b->seen = Transform::now();
            }
            b->rb->sync_from_world(to_vec(b->body->getLinearVelocity()), to_vec(b->body->getAngularVelocity()));
        }
        for (auto& c : colliders) {
            if (c->follows_dynamic && c->in_world && c->standalone) place(*c);
        }
    }

    void step(float dt) {
        flush();
        if (!bullet) return;  // nothing in the scene to simulate
        sync_in();
        stepping = true;
        bullet->world.stepSimulation(dt, 0, dt);
        stepping = false;
        sync_out();
        std::vector<ContactEvent> events = find_contacts();
        deliver(events);
    }

    // ---- trigger contacts ------------------------------------------------

    struct Candidates : btBroadphaseAabbCallback {
        std::vector<btCollisionObject*> found;
        bool process(const btBroadphaseProxy* proxy) override {
            found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    };

    static std::pair<std::uint64_t, std::uint64_t> key_of(const ColliderEntry& a, const ColliderEntry& b) {
        return a.id < b.id ? std::make_pair(a.id, b.id) : std::make_pair(b.id, a.id);
    }

    static bool may_touch(const ColliderEntry& trigger, const ColliderEntry& other) {
        if (&trigger == &other || trigger.object == other.object) return false;
        if (trigger.body != nullptr && trigger.body == other.body) return false;  // parts of one body
        return trigger.body != nullptr || other.body != nullptr;
    }

    void add_overlap(ContactList& now, ColliderEntry& trigger, ColliderEntry& other) {
        now.add(key_of(trigger, other), Contact{trigger.collider, other.collider});
    }

    // Whether the trigger touches what `object` holds (a collider, or a body's
    // solid parts), and if so notes the contacts.
    void consider(ColliderEntry& t, btCollisionObject* object, ContactList& now) {
        if (object == t.standalone.get()) return;
        if (object->getUserIndex() == kKindCollider) {
            auto& other = *static_cast<ColliderEntry*>(object->getUserPointer());
            if (!may_touch(t, other) || now.has_unsorted(key_of(t, other))) return;
            if (convex_overlap(*t.shape, t.standalone->getWorldTransform(), *other.shape, object->getWorldTransform())) {
                add_overlap(now, t, other);
            }
        } else if (object->getUserIndex() == kKindBody) {
            auto& body = *static_cast<BodyEntry*>(object->getUserPointer());
            if (&body == t.body) return;
            for (std::size_t i = 0; i < body.children.size(); ++i) {
                ColliderEntry& other = *body.children[i];
                if (!may_touch(t, other)) continue;
                const btTransform child =
                    object->getWorldTransform() * body.compound->getChildTransform(static_cast<int>(i));
                if (convex_overlap(*t.shape, t.standalone->getWorldTransform(), *other.shape, child)) {
                    add_overlap(now, t, other);
                }
            }
        }
    }

    // What a trigger without a body of its own can touch: bodies, and
    // colliders carried by one. Those are few, so such a trigger looks at
    // them directly rather than asking the broadphase, which would hand it
    // the static scenery around it too.
    struct Moving {
        btCollisionObject* object;
        btVector3 lo, hi;
    };
    std::vector<Moving> moving;

    void gather_moving() {
        moving.clear();
        const auto add = [this](btCollisionObject* object) {
            Moving m{object, {}, {}};
            object->getCollisionShape()->getAabb(object->getWorldTransform(), m.lo, m.hi);
            moving.push_back(m);
        };
        for (auto& b : bodies) {
            if (b->in_world) add(b->body.get());
        }
        for (auto& c : colliders) {
            if (c->in_world && c->standalone && c->body != nullptr) add(c->standalone.get());
        }
    }

    std::vector<ContactEvent> find_contacts() {
        ContactList& now = found;
        now.clear();
        gather_moving();
        Candidates candidates;
        for (auto& t : colliders) {
            if (!t->collider->is_trigger || !t->in_world) continue;
            btVector3 lo, hi;
            t->standalone->getCollisionShape()->getAabb(t->standalone->getWorldTransform(), lo, hi);
            if (t->body == nullptr) {
                for (const Moving& m : moving) {
                    if (TestAabbAgainstAabb2(lo, hi, m.lo, m.hi)) consider(*t, m.object, now);
                }
                continue;
            }
            candidates.found.clear();
            bullet->broadphase.aabbTest(lo, hi, candidates);
            for (btCollisionObject* object : candidates.found) consider(*t, object, now);
        }
        now.sort();
        std::vector<ContactEvent> events;
        for (const auto& [key, contact] : contacts) {
            if (!now.contains(key)) events.push_back({false, key, contact});
        }
        for (const auto& [key, contact] : now) {
            if (!contacts.contains(key)) events.push_back({true, key, contact});
        }
        contacts.swap(now);
        return events;
    }

    // The collider's own object, and the object of the body it belongs to.
    std::vector<GameObject*> receivers(Collider& collider) const {
        std::vector<GameObject*> out{&collider.game_object()};
        if (auto it = collider_entry.find(&collider); it != collider_entry.end() && it->second->body != nullptr) {
            GameObject* owner = it->second->body->object;
            if (owner != out.front()) out.push_back(owner);
        }
        return out;
    }

    static void call(GameObject& object, Collider& other, bool enter) {
        const std::size_t count = object.components().size();
        for (std::size_t i = 0; i < count && i < object.components().size(); ++i) {
            if (!live(object)) return;
            Component& c = *object.components()[i];
            if (enter) {
                c.on_trigger_enter(other);
            } else {
                c.on_trigger_exit(other);
            }
        }
    }

    void deliver(const std::vector<ContactEvent>& events) {
        for (const ContactEvent& e : events) {
            Collider& a = *e.contact.first;
            Collider& b = *e.contact.second;
            // An earlier callback may have deactivated, destroyed or (for an
            // enter) already separated the pair: then there is nothing to say.
            auto still_valid = [&] {
                if (!live(a.game_object()) || !live(b.game_object())) return false;
                return !e.enter || contacts.contains(e.key);
            };
            if (!still_valid()) continue;
            for (GameObject* receiver : receivers(a)) call(*receiver, b, e.enter);
            if (!still_valid()) continue;
            for (GameObject* receiver : receivers(b)) call(*receiver, a, e.enter);
        }
    }

    // ---- queries -----------------------------------------------------------

    // Which collider a query hit on `object`, or null when it must be skipped.
    ColliderEntry* hit_collider(const btCollisionObject* object, int child, std::uint32_t mask,
                                const GameObject* ignore) const {
        ColliderEntry* entry = nullptr;
        if (object->getUserIndex() == kKindCollider) {
            entry = static_cast<ColliderEntry*>(object->getUserPointer());
        } else if (object->getUserIndex() == kKindBody) {
            const auto& body = *static_cast<const BodyEntry*>(object->getUserPointer());
            if (body.children.empty()) return nullptr;
            if (child < 0 || child >= static_cast<int>(body.children.size())) child = 0;
            entry = body.children[static_cast<std::size_t>(child)];
        }
        if (entry == nullptr || entry->collider->is_trigger) return nullptr;
        if ((entry->collider->layer & mask) == 0) return nullptr;
        if (under(*entry->object, ignore)) return nullptr;
        return entry;
    }

    bool may_hit(const btCollisionObject* object, std::uint32_t mask, const GameObject* ignore) const {
        if (object->getUserIndex() == kKindBody) {
            const auto& body = *static_cast<const BodyEntry*>(object->getUserPointer());
            return std::any_of(body.children.begin(), body.children.end(), [&](const ColliderEntry* c) {
                return (c->collider->layer & mask) != 0 && !under(*c->object, ignore);
            });
        }
        return hit_collider(object, -1, mask, ignore) != nullptr;
    }

    // Bullet's closest-ray and closest-sweep callbacks differ only in their
    // result types; both pass over objects outside the mask or under `ignore`
    // and keep the collider that was hit.
    template <class Closest, class Result, const btCollisionObject* Result::*kHitObject>
    struct FilteredQuery : Closest {
        FilteredQuery(const Impl& impl, const btVector3& from, const btVector3& to, std::uint32_t mask,
                      const GameObject* ignore)
            : Closest(from, to), impl(impl), mask(mask), ignore(ignore) {}
        const Impl& impl;
        std::uint32_t mask;
        const GameObject* ignore;
        ColliderEntry* collider = nullptr;

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return impl.may_hit(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, ignore);
        }
        btScalar addSingleResult(Result& r, bool normal_in_world) override {
            const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
            ColliderEntry* hit = impl.hit_collider(r.*kHitObject, child, mask, ignore);
            if (hit == nullptr) return this->m_closestHitFraction;
            collider = hit;
            return Closest::addSingleResult(r, normal_in_world);
        }
        // The closest hit as Bullet found it, along a query `max_distance` long.
        RayHit closest_hit(float max_distance) const {
            RayHit hit;
            hit.collider = collider->collider;
            hit.point = to_vec(this->m_hitPointWorld);
            hit.normal = to_vec(this->m_hitNormalWorld).normalized();
            hit.distance = static_cast<float>(this->m_closestHitFraction) * max_distance;
            return hit;
        }
    };
    using RayQuery = FilteredQuery<btCollisionWorld::ClosestRayResultCallback, btCollisionWorld::LocalRayResult,
                                   &btCollisionWorld::LocalRayResult::m_collisionObject>;
    using SweepQuery =
        FilteredQuery<btCollisionWorld::ClosestConvexResultCallback, btCollisionWorld::LocalConvexResult,
                      &btCollisionWorld::LocalConvexResult::m_hitCollisionObject>;

    // Bullet's ray against a convex shape is good to about a millimetre; boxes
    // and spheres (nearly all of the park) are intersected exactly instead, at
    // the collider's current pose, so that feet stand exactly on a floor.
    static std::optional<RayHit> exact_hit(const Collider& c, const Vec3& origin, const Vec3& dir, float max_distance) {
        const Pose pose = pose_of(c.game_object());
        const Vec3 centre = pose.position + pose.rotation.rotate(c.center.scaled(pose.scale));
        const Vec3 s{std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)};
        if (c.shape == ColliderShape::Sphere) {
            const float r = c.size.x * std::max({s.x, s.y, s.z});
            const Vec3 m = origin - centre;
            const float b = m.dot(dir);
            const float disc = b * b - (m.dot(m) - r * r);
            if (disc < 0.0f) return std::nullopt;
            const float t = -b - std::sqrt(disc);
            if (t < 0.0f || t > max_distance) return std::nullopt;
            RayHit hit;
            hit.point = origin + dir * t;
            hit.normal = (hit.point - centre).normalized();
            hit.distance = t;
            return hit;
        }
        if (c.shape != ColliderShape::Box) return std::nullopt;
        const Quat inverse = pose.rotation.inverse();
        const Vec3 o = inverse.rotate(origin - centre);
        const Vec3 d = inverse.rotate(dir);
        const Vec3 half = c.size.scaled(s) * 0.5f;
        const float os[3] = {o.x, o.y, o.z};
        const float ds[3] = {d.x, d.y, d.z};
        const float hs[3] = {half.x, half.y, half.z};
        float t_in = -1e30f;
        float t_out = 1e30f;
        int axis = -1;
        float sign = 0.0f;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(ds[i]) < 1e-9f) {
                if (os[i] < -hs[i] || os[i] > hs[i]) return std::nullopt;
                continue;
            }
            float t0 = (-hs[i] - os[i]) / ds[i];
            float t1 = (hs[i] - os[i]) / ds[i];
            float face = -1.0f;
            if (t0 > t1) {
                std::swap(t0, t1);
                face = 1.0f;
            }
            if (t0 > t_in) {
                t_in = t0;
                axis = i;
                sign = face;
            }
            t_out = std::min(t_out, t1);
        }
        if (axis < 0 || t_in > t_out || t_in < 0.0f || t_in > max_distance) return std::nullopt;
        Vec3 local_normal{};
        (axis == 0 ? local_normal.x : axis == 1 ? local_normal.y : local_normal.z) = sign;
        RayHit hit;
        hit.point = origin + dir * t_in;
        hit.normal = pose.rotation.rotate(local_normal);
        hit.distance = t_in;
        return hit;
    }

    std::optional<RayHit> raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                  std::uint32_t mask, const GameObject* ignore) {
        const Vec3 dir = direction.normalized();
        if (dir == Vec3{} || !(max_distance > 0.0f)) return std::nullopt;
        if (!stepping) flush();
        if (!bullet) return std::nullopt;
        const btVector3 from = to_bt(origin);
        const btVector3 to = to_bt(origin + dir * max_distance);
        RayQuery query(*this, from, to, mask, ignore);
        bullet->world.rayTest(from, to, query);
        if (!query.hasHit() || query.collider == nullptr) return std::nullopt;
        // Allow for the collider having moved since Bullet last saw it.
        const float reach = max_distance + 1.0f;
        if (auto exact = exact_hit(*query.collider->collider, origin, dir, reach);
            exact && exact->distance <= max_distance) {
            exact->collider = query.collider->collider;
            return exact;
        }
        return query.closest_hit(max_distance);
    }

    std::optional<RayHit> sphere_cast(const Vec3& origin, float radius, const Vec3& direction, float max_distance,
                                      std::uint32_t mask, const GameObject* ignore) {
        const Vec3 dir = direction.normalized();
        if (dir == Vec3{} || !(max_distance > 0.0f) || !(radius > 0.0f)) return std::nullopt;
        if (!stepping) flush();
        if (!bullet) return std::nullopt;
        btSphereShape sphere(radius);
        const btVector3 from = to_bt(origin);
        const btVector3 to = to_bt(origin + dir * max_distance);
        SweepQuery query(*this, from, to, mask, ignore);
        const btTransform a(btQuaternion::getIdentity(), from);
        const btTransform b(btQuaternion::getIdentity(), to);
        bullet->world.convexSweepTest(&sphere, a, b, query);
        if (!query.hasHit() || query.collider == nullptr) return std::nullopt;
        return query.closest_hit(max_distance);
    }

    std::uint64_t state_hash() const {
        std::uint64_t h = 0xcbf29ce484222325ull;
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
        for (const auto& [key, contact] : contacts) {
            h = mix(h, static_cast<float>(key.first));
            h = mix(h, static_cast<float>(key.second));
        }
        return h;
    }
};

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixed_step(float dt) { impl_->step(dt); }

void PhysicsWorld::on_activation_changed(GameObject& object, bool active) { impl_->set_active(object, active); }

void PhysicsWorld::on_destroyed(GameObject& object) { impl_->destroyed(object); }

void PhysicsWorld::on_teleported(GameObject& object) {
    // The next step picks up any moved transform; doing it now as well lets
    // a query made before that step see the object where it was put.
    for (auto& c : impl_->colliders) {
        if (c->standalone && (c->object == &object || c->object->is_descendant_of(object))) impl_->place(*c);
    }
    for (auto& b : impl_->bodies) {
        if (b->object == &object || b->object->is_descendant_of(object)) impl_->teleport(*b);
    }
}

void PhysicsWorld::on_component_added(Component& component) { impl_->register_component(component); }

std::optional<RayHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                            std::uint32_t layer_mask, const GameObject* ignore) {
    return impl_->raycast(origin, direction, max_distance, layer_mask, ignore);
}

std::optional<RayHit> PhysicsWorld::sphere_cast(const Vec3& origin, float radius, const Vec3& direction,
                                                float max_distance, std::uint32_t layer_mask,
                                                const GameObject* ignore) {
    return impl_->sphere_cast(origin, radius, direction, max_distance, layer_mask, ignore);
}

std::size_t PhysicsWorld::contact_count() const { return impl_->contacts.size(); }

bool PhysicsWorld::in_contact(const Collider& a, const Collider& b) const {
    const auto ia = impl_->collider_ids.find(&a);
    const auto ib = impl_->collider_ids.find(&b);
    if (ia == impl_->collider_ids.end() || ib == impl_->collider_ids.end()) return false;
    const auto key = ia->second < ib->second ? std::make_pair(ia->second, ib->second)
                                             : std::make_pair(ib->second, ia->second);
    return impl_->contacts.contains(key);
}

std::uint64_t PhysicsWorld::state_hash() const { return impl_->state_hash(); }

void PhysicsWorld::set_gravity(const Vec3& gravity) {
    impl_->gravity = gravity;
    if (impl_->bullet) impl_->bullet->world.setGravity(to_bt(gravity));
}

PhysicsWorld* PhysicsWorld::of(Scene& scene) { return dynamic_cast<PhysicsWorld*>(scene.physics()); }

}  // namespace platform
