#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsEntries.h"

class btBroadphaseInterface;

namespace platform {

class Collider;

namespace physics_detail {

// The trigger contacts of one world from step to step. After Bullet's step
// they are found anew (a trigger and another collider on a different
// object, a body on at least one side), compared with the last step's, and
// handed out as on_trigger_enter / on_trigger_exit once Bullet is done.
class TriggerContacts {
public:
    // The ids of the two colliders, lower first.
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Contact {
        Collider* first = nullptr;  // the trigger (the lower id when both are)
        Collider* second = nullptr;
    };
    struct Event {
        bool enter = false;
        Key key;
        Contact contact;
    };

private:
    // Contacts by key, in key order: a short list, kept from step to step so
    // that a steady step allocates nothing.
    class ContactList {
    public:
        using Item = std::pair<Key, Contact>;
        bool contains(const Key& key) const {
            const auto it = std::lower_bound(items_.begin(), items_.end(), key, before);
            return it != items_.end() && it->first == key;
        }
        std::size_t size() const { return items_.size(); }
        auto begin() const { return items_.begin(); }
        auto end() const { return items_.end(); }
        void clear() { items_.clear(); }
        // While collecting: in any order; the first of a key wins at sort().
        void add(const Key& key, const Contact& contact) { items_.emplace_back(key, contact); }
        bool has_unsorted(const Key& key) const {
            return std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.first == key; });
        }
        void sort();
        template <class Pred>
        void erase_if(Pred pred) {
            std::erase_if(items_, pred);
        }
        void swap(ContactList& other) { items_.swap(other.items_); }

    private:
        static bool before(const Item& item, const Key& key) { return item.first < key; }
        std::vector<Item> items_;
    };

public:
    // This step's contacts of the triggers among `colliders`; the exits
    // (contacts of the last step not found now), then the enters, each in
    // key order.
    std::vector<Event> find(const ColliderEntries& colliders, const BodyEntries& bodies,
                            btBroadphaseInterface& broadphase);
    // Tells both sides of each event: the components of the collider's own
    // object and of the object its body belongs to (`entries`). An earlier
    // callback may have deactivated, destroyed or (for an enter) already
    // separated a pair: then there is nothing to say.
    void deliver(const std::vector<Event>& events, const std::unordered_map<const Collider*, ColliderEntry*>& entries);
    // Contacts of a deactivated or destroyed object end without an exit.
    void drop_dead();

    bool contains(const Key& key) const { return contacts_.contains(key); }
    std::size_t size() const { return contacts_.size(); }
    // The contacts in force, in key order.
    auto begin() const { return contacts_.begin(); }
    auto end() const { return contacts_.end(); }

    static Key key_of(const ColliderEntry& a, const ColliderEntry& b) {
        return a.id < b.id ? Key{a.id, b.id} : Key{b.id, a.id};
    }

private:
    // What a trigger without a body of its own can touch: bodies, and
    // colliders carried by one, with their boxes.
    struct Moving {
        btCollisionObject* object;
        btVector3 lo, hi;
    };

    void gather_moving(const ColliderEntries& colliders, const BodyEntries& bodies);
    void consider(ColliderEntry& trigger, btCollisionObject* object, ContactList& now);

    ContactList contacts_;
    ContactList found_;  // this step's, swapped with `contacts_` at its end
    std::vector<Moving> moving_;
    std::vector<btCollisionObject*> candidates_;
};

}  // namespace physics_detail
}  // namespace platform
