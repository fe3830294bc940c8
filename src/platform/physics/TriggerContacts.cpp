/*
 * Turns overlaps between triggers and other colliders into enter and exit callbacks. A pass
 * through find() builds a fresh list of touching pairs, narrowing by bounding box first and by
 * exact shape in consider(), then compares it with the list kept from the pass before and makes it
 * the current one. The differences come back as events, which deliver() passes to the components
 * on both sides. Since deliver() checks enter events against the current list, it has to run after
 * the find() that produced them.
 */
#include "platform/physics/TriggerContacts.h"

// Finding this step's contacts (the triggers with a body look through the
// broadphase, those without one at the few moving things), comparing them
// with the last step's, and handing the callbacks out.

#include "platform/physics/Collider.h"
#include "platform/physics/ConvexOverlap.h"

namespace platform::physics_detail {

namespace {

// Two colliders that both lack a body fall through to the last line and are refused, as are two
// colliders on the same object.
bool may_touch(const ColliderEntry& trigger, const ColliderEntry& other) {
    if (&trigger == &other || trigger.object == other.object) return false;
    if (trigger.body != nullptr && trigger.body == other.body) return false;  // parts of one body
    return trigger.body != nullptr || other.body != nullptr;
}

// Appends to the caller's vector without clearing it, so the caller empties it before each query.
// Returning true keeps the search going.
struct Candidates : btBroadphaseAabbCallback {
    explicit Candidates(std::vector<btCollisionObject*>& found) : found(found) {}
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<btCollisionObject*>& found;
};

// The collider's own object, and the object of the body it belongs to.
std::vector<GameObject*> receivers(Collider& collider,
                                   const std::unordered_map<const Collider*, ColliderEntry*>& entries) {
    std::vector<GameObject*> out{&collider.game_object()};
    if (auto it = entries.find(&collider); it != entries.end() && it->second->body != nullptr) {
        GameObject* owner = it->second->body->object;
        // A collider sitting on the body's own object would otherwise get every callback twice.
        if (owner != out.front()) out.push_back(owner);
    }
    return out;
}

// Callbacks may add or remove components or destroy the object. The count taken up front keeps
// components added meanwhile out of this event, the second bound covers a list that shrank, and
// liveness is tested before each call.
void call(GameObject& object, Collider& other, bool enter) {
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

}  // namespace

// Orders by key and keeps the first item added for each: keys 7, 3, 7 become 3, 7.
void TriggerContacts::ContactList::sort() {
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.first < b.first; });
    items_.erase(std::unique(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.first == b.first; }),
                 items_.end());
}

// Whether the trigger touches what `object` holds (a collider, or a body's
// solid parts), and if so notes the contacts.
void TriggerContacts::consider(ColliderEntry& t, btCollisionObject* object, ContactList& now) {
    if (object == t.standalone.get()) return;
    if (object->getUserIndex() == kKindCollider) {
        auto& other = *static_cast<ColliderEntry*>(object->getUserPointer());
        // The key lookup comes before the shape test, so a pair already noted is not tested again.
        // The list is still unsorted while it is being filled.
        if (!may_touch(t, other) || now.has_unsorted(key_of(t, other))) return;
        if (convex_overlap(*t.shape, t.standalone->getWorldTransform(), *other.shape, object->getWorldTransform())) {
            now.add(key_of(t, other), Contact{t.collider, other.collider});
        }
    } else if (object->getUserIndex() == kKindBody) {
        auto& body = *static_cast<BodyEntry*>(object->getUserPointer());
        if (&body == t.body) return;
        for (std::size_t i = 0; i < body.children.size(); ++i) {
            ColliderEntry& other = *body.children[i];
            if (!may_touch(t, other)) continue;
            // Child i of the compound must correspond to children[i]. Its world pose is the body's
            // pose times its local one: an unrotated body at x = 10 with a child at x = 2 puts the
            // shape at x = 12.
            const btTransform child = object->getWorldTransform() * body.compound->getChildTransform(static_cast<int>(i));
            if (convex_overlap(*t.shape, t.standalone->getWorldTransform(), *other.shape, child)) {
                now.add(key_of(t, other), Contact{t.collider, other.collider});
            }
        }
    }
}

// Bodies and the colliders they carry are few, so a trigger without a body
// of its own looks at them directly rather than asking the broadphase,
// which would hand it the static scenery around it too.
void TriggerContacts::gather_moving(const ColliderEntries& colliders, const BodyEntries& bodies) {
    moving_.clear();
    const auto add = [this](btCollisionObject* object) {
        Moving m{object, {}, {}};
        object->getCollisionShape()->getAabb(object->getWorldTransform(), m.lo, m.hi);
        moving_.push_back(m);
    };
    for (const auto& b : bodies) {
        if (b->in_world) add(b->body.get());
    }
    for (const auto& c : colliders) {
        // Colliders with a collision object of their own despite belonging to a body; the parts
        // inside a compound are reached through the body added above.
        if (c->in_world && c->standalone && c->body != nullptr) add(c->standalone.get());
    }
}

std::vector<TriggerContacts::Event> TriggerContacts::find(const ColliderEntries& colliders, const BodyEntries& bodies,
                                                          btBroadphaseInterface& broadphase) {
    ContactList& now = found_;
    now.clear();
    gather_moving(colliders, bodies);
    Candidates candidates(candidates_);
    for (const auto& t : colliders) {
        if (!t->collider->is_trigger || !t->in_world) continue;
        btVector3 lo, hi;
        // Relies on every trigger that is in the world having a standalone object.
        t->standalone->getCollisionShape()->getAabb(t->standalone->getWorldTransform(), lo, hi);
        if (t->body == nullptr) {
            for (const Moving& m : moving_) {
                if (TestAabbAgainstAabb2(lo, hi, m.lo, m.hi)) consider(*t, m.object, now);
            }
            continue;
        }
        candidates_.clear();
        broadphase.aabbTest(lo, hi, candidates);
        for (btCollisionObject* object : candidates_) consider(*t, object, now);
    }
    now.sort();
    std::vector<Event> events;
    // If the last pass held keys 3 and 5 and this one holds 5 and 8, then 3 exits, 8 enters and 5
    // stays silent. Exits come before enters.
    for (const auto& [key, contact] : contacts_) {
        if (!now.contains(key)) events.push_back({false, key, contact});
    }
    for (const auto& [key, contact] : now) {
        if (!contacts_.contains(key)) events.push_back({true, key, contact});
    }
    // Must follow both loops, which still need the previous contacts. The old list goes to found_
    // and is cleared at the next call.
    contacts_.swap(now);
    return events;
}

void TriggerContacts::deliver(const std::vector<Event>& events,
                              const std::unordered_map<const Collider*, ColliderEntry*>& entries) {
    for (const Event& e : events) {
        Collider& a = *e.contact.first;
        Collider& b = *e.contact.second;
        // An enter is dropped if its contact has since left the list; an exit has already left it,
        // so only liveness counts. This is asked again between the two sides because the first
        // side's callbacks can destroy either object.
        auto still_valid = [&] {
            if (!live(a.game_object()) || !live(b.game_object())) return false;
            return !e.enter || contacts_.contains(e.key);
        };
        if (!still_valid()) continue;
        for (GameObject* receiver : receivers(a, entries)) call(*receiver, b, e.enter);
        if (!still_valid()) continue;
        for (GameObject* receiver : receivers(b, entries)) call(*receiver, a, e.enter);
    }
}

// Removes these contacts without an event, so the next find() reports no exit for them.
void TriggerContacts::drop_dead() {
    contacts_.erase_if([](const ContactList::Item& kv) {
        return !live(kv.second.first->game_object()) || !live(kv.second.second->game_object());
    });
}

}  // namespace platform::physics_detail
