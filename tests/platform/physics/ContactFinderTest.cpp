#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ContactRecorder.h"
#include "TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsEntries.h"
#include "platform/physics/TriggerContacts.h"

// The world's trigger contacts on their own: the entries a world would make
// are made here by hand, in a Bullet world of their own, and moved by hand;
// no step, no sync. What is found after each move, and who hears of it.

namespace {

using namespace platform::physics_detail;
using platform::Collider;
using platform::GameObject;
using platform::Vec3;

class ContactFinder : public ::testing::Test {
protected:
    ContactFinder() {
        world.set_scenes({{"S", [](platform::Scene&) {}}});
        world.load("S");
    }
    ~ContactFinder() override {
        for (auto& c : colliders) {
            if (c->standalone && c->in_world) bullet.world.removeCollisionObject(c->standalone.get());
        }
        for (auto& b : bodies) bullet.world.removeRigidBody(b->body.get());
    }

    GameObject& object(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = world.scene().create(name, parent);
        o.add_component<ContactRecorder>(journal, false);
        return o;
    }

    // A box of 2 m on `o` at `at`, standing alone in the broadphase (a
    // trigger, or scenery, or carried by `body`).
    ColliderEntry& box(GameObject& o, Vec3 at, bool trigger, BodyEntry* body = nullptr) {
        auto entry = std::make_unique<ColliderEntry>();
        entry->collider = &o.add_component<Collider>(platform::ColliderShape::Box, Vec3{2, 2, 2}, trigger);
        entry->object = &o;
        entry->id = next_id++;
        entry->body = body;
        entry->shape = std::make_unique<btBoxShape>(btVector3(1, 1, 1));
        entry->standalone = std::make_unique<btCollisionObject>();
        entry->standalone->setCollisionShape(entry->shape.get());
        entry->standalone->setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(at)));
        entry->standalone->setUserPointer(entry.get());
        entry->standalone->setUserIndex(kKindCollider);
        bullet.world.addCollisionObject(entry->standalone.get(), trigger ? kTriggerGroup : 1, 0);
        entry->in_world = true;
        by_collider[entry->collider] = entry.get();
        colliders.push_back(std::move(entry));
        return *colliders.back();
    }

    // A kinematic body on `o` whose one solid part is a box of 2 m.
    BodyEntry& body(GameObject& o, Vec3 at) {
        auto entry = std::make_unique<BodyEntry>();
        entry->object = &o;
        entry->id = next_id++;
        entry->kinematic = true;
        auto part = std::make_unique<ColliderEntry>();
        part->collider = &o.add_component<Collider>(platform::ColliderShape::Box, Vec3{2, 2, 2});
        part->object = &o;
        part->id = next_id++;
        part->body = entry.get();
        part->in_compound = true;
        part->child_index = 0;
        part->shape = std::make_unique<btBoxShape>(btVector3(1, 1, 1));
        entry->compound = std::make_unique<btCompoundShape>();
        entry->compound->addChildShape(btTransform::getIdentity(), part->shape.get());
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, entry->compound.get());
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), to_bt(at));
        entry->body = std::make_unique<btRigidBody>(info);
        entry->body->setUserPointer(entry.get());
        entry->body->setUserIndex(kKindBody);
        entry->body->setCollisionFlags(entry->body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        bullet.world.addRigidBody(entry->body.get());
        entry->in_world = true;
        entry->children.push_back(part.get());
        by_collider[part->collider] = part.get();
        colliders.push_back(std::move(part));
        bodies.push_back(std::move(entry));
        return *bodies.back();
    }

    void move(ColliderEntry& c, Vec3 to) {
        c.standalone->setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(to)));
        bullet.world.updateSingleAabb(c.standalone.get());
    }
    void move(BodyEntry& b, Vec3 to) {
        b.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(to)));
        bullet.world.updateSingleAabb(b.body.get());
    }

    // Finds this step's contacts and hands them out; what was heard.
    std::vector<std::string> step() {
        journal.clear();
        contacts.deliver(contacts.find(colliders, bodies, bullet.broadphase), by_collider);
        return journal;
    }

    using Lines = std::vector<std::string>;
    TestWorld world;
    BulletWorld bullet{{0, 0, 0}};
    ColliderEntries colliders;
    BodyEntries bodies;
    std::unordered_map<const Collider*, ColliderEntry*> by_collider;
    TriggerContacts contacts;
    std::uint64_t next_id = 1;
    std::vector<std::string> journal;
};

// Who may touch whom: a body on one side at least, two different objects,
// not two parts of one body.
TEST_F(ContactFinder, ATriggerMeetsOnlyWhatABodyMovesAndNeverItsOwnBody) {
    GameObject& zone = object("Zone");
    box(zone, {0, 0, 0}, true);
    GameObject& wall = object("Wall");  // scenery inside the zone: no body on either side
    box(wall, {0.5f, 0, 0}, false);
    GameObject& rider = object("Rider");
    BodyEntry& cart = body(rider, {0, 0, 0});
    box(rider, {0, 0, 0}, true, &cart);  // the cart's own trigger, on the same object
    GameObject& seat = object("Seat", &rider);
    box(seat, {0, 0.5f, 0}, true, &cart);  // a trigger on a part of the same body

    // The zone touches the cart's part and both of its triggers, which also
    // reach the wall; nothing of the cart touches the cart, nor the zone the wall.
    const Lines heard = step();
    EXPECT_EQ(contacts.size(), 5u);
    for (const char* line : {"Zone enter Rider", "Rider enter Zone", "Rider enter Wall", "Wall enter Rider",
                             "Seat enter Zone", "Seat enter Wall"}) {
        EXPECT_NE(std::find(heard.begin(), heard.end(), line), heard.end()) << line;
    }
    for (const std::string& line : heard) {
        EXPECT_NE(line, "Zone enter Wall");
        EXPECT_NE(line, "Seat enter Rider");
        EXPECT_NE(line, "Rider enter Seat");
    }
    EXPECT_TRUE(step().empty()) << "a contact in force is not told again";
}

// A contact is told once when it begins and once when it ends, exits before
// enters; the body's owner hears what its parts touch.
TEST_F(ContactFinder, EntersAndExitsComeOnceEachExitsFirst) {
    GameObject& left = object("Left");
    box(left, {-5, 0, 0}, true);
    GameObject& right = object("Right");
    box(right, {5, 0, 0}, true);
    GameObject& mover = object("Mover");
    BodyEntry& b = body(mover, {20, 0, 0});

    EXPECT_TRUE(step().empty());
    move(b, {-5, 0, 0});
    EXPECT_EQ(step(), (Lines{"Left enter Mover", "Mover enter Left"}));
    EXPECT_TRUE(step().empty());
    move(b, {5, 0, 0});
    EXPECT_EQ(step(), (Lines{"Left exit Mover", "Mover exit Left", "Right enter Mover", "Mover enter Right"}));
    move(b, {20, 0, 0});
    EXPECT_EQ(step(), (Lines{"Right exit Mover", "Mover exit Right"}));
    EXPECT_EQ(contacts.size(), 0u);
}

// Switched off in a contact: the contact ends without an exit, and an enter
// already on its way to it is not told.
TEST_F(ContactFinder, AnObjectSwitchedOffLeavesWithoutAnExit) {
    GameObject& zone = object("Zone");
    box(zone, {0, 0, 0}, true);
    GameObject& first = object("First");
    body(first, {0, 0, 0});
    GameObject& second = object("Second");
    body(second, {0, 0.5f, 0});
    // The zone, told of the first, switches the second off.
    zone.get_component<ContactRecorder>()->on_enter_do = [&](Collider& other) {
        if (&other.game_object() == &first) second.set_active(false);
    };
    EXPECT_EQ(step(), (Lines{"Zone enter First", "First enter Zone"}));
    EXPECT_EQ(contacts.size(), 2u) << "found before the callback";
    contacts.drop_dead();
    EXPECT_EQ(contacts.size(), 1u);

    second.set_active(true);
    EXPECT_EQ(step(), (Lines{"Zone enter Second", "Second enter Zone"})) << "back inside: a fresh enter";
    first.set_active(false);
    contacts.drop_dead();
    EXPECT_TRUE(step().empty()) << "no exit for the one switched off";
}

}  // namespace
