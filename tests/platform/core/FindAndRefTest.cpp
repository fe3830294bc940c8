/*
 * Checks how a scene looks up objects by name and tag, and how it lists component references that
 * were left unset. The lookup tests share one scene in which four objects have the same name and
 * two of those start out inactive; they then switch objects on and off and see which one is
 * returned. The reference tests each build a small scene of their own around one component that
 * has a single reference and a list.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// At file scope so that messages carry its plain class name.
class Wiring : public platform::Component {
public:
    platform::Ref<platform::GameObject> Target{this, "Target"};
    // The 2 is the minimum length. An empty list is reported as a whole, "has 0 of 2", while a
    // list of two with a null in it is reported by that entry's index.
    platform::RefList<platform::GameObject> Vehicles{this, "Vehicles", 2};
};

namespace {

class FindTest : public EngineFixture {
protected:
    void SetUp() override {
        set_scenes({{"S", [this](platform::Scene& s) {
                         // Both inactive twins are built before the active ones, so a search that
                         // ignored activity would return one of them and not first.
                         auto& hidden_parent = s.create("Parent");
                         auto& hidden = s.create("Twin", &hidden_parent);  // active itself, hidden by its parent
                         hidden.set_tag("Finish");
                         hidden_parent.set_active(false);
                         auto& off = s.create("Twin");
                         off.set_tag("Finish");
                         off.set_active(false);
                         first = &s.create("Twin");
                         first->set_tag("Finish");
                         second = &s.create("Twin");
                         second->set_tag("Finish");
                     }}});
        load("S");
    }
    platform::GameObject* first = nullptr;
    platform::GameObject* second = nullptr;
};

TEST_F(FindTest, FirstObjectActiveInTheHierarchyInBuildOrder) {
    EXPECT_EQ(scene().find("Twin"), first);
    EXPECT_EQ(scene().find_with_tag("Finish"), first);
    first->set_active(false);
    EXPECT_EQ(scene().find("Twin"), second);
    EXPECT_EQ(scene().find_with_tag("Finish"), second);
    scene().find_all_named("Parent").front()->set_active(true);
    // With its parent on, the hidden twin counts as active, and it was built before second, so it
    // wins. find_all_named also returns inactive objects, hence four.
    EXPECT_EQ(scene().find("Twin"), scene().find_all_named("Twin").front());
    EXPECT_EQ(scene().find_all_named("Twin").size(), 4u);
}

TEST_F(FindTest, NullWhenNothingActiveMatchesAndNamesAndTagsAreExact) {
    second->set_active(false);
    first->set_tag("Untagged");
    // Three objects still have the tag, but each of them is inactive.
    EXPECT_EQ(scene().find_with_tag("Finish"), nullptr);
    EXPECT_EQ(scene().find("twin"), nullptr);
    EXPECT_EQ(scene().find_with_tag("Untagged"), first);
    scene().destroy(*first);
    EXPECT_EQ(scene().find("Twin"), nullptr);
}

TEST_F(EngineFixture, UnsetReferencesAreListedByObjectComponentAndField) {
    set_scenes({{"S", [](platform::Scene& s) {
                     auto& root = s.create("Root");
                     auto& holder = s.create("Holder", &root);
                     auto& w = holder.add_component<Wiring>();
                     w.Vehicles.push_back(&root);
                     w.Vehicles.push_back(nullptr);
                     auto& complete = s.create("Complete").add_component<Wiring>();
                     complete.Target = root;
                     complete.Vehicles.set({&root, &holder});
                 }}});
    load("S");
    // The path starts at the root object. Entry 0 of the list is set, so only entry 1 is named,
    // and Complete adds nothing.
    EXPECT_EQ(scene().unset_references(),
              (std::vector<std::string>{"Root/Holder/Wiring.Target", "Root/Holder/Wiring.Vehicles[1]"}));
}

TEST_F(EngineFixture, ARefListShorterThanItsMinimumIsReported) {
    set_scenes({{"S", [](platform::Scene& s) {
                     auto& w = s.create("Holder").add_component<Wiring>();
                     w.Target = &s.create("T");
                 }}});
    load("S");
    EXPECT_EQ(scene().unset_references(), (std::vector<std::string>{"Holder/Wiring.Vehicles (has 0 of 2)"}));
}

}  // namespace
