/*
 * Looks objects up by path in one small scene and checks three kinds of search: a loose one that
 * returns every match, one that wants a single match and explains a failure in text, and a strict
 * one that starts at the top of the scene. The scene's builder fills the fixture's pointers, so
 * they are of use only after SetUp has loaded the scene. The same name sits at several depths on
 * purpose, which is what tells the three searches apart.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"

namespace {

using platform::GameObject;
using platform::ObjectPath;

// Root/Panel_A/Ok, Root/Panel_B/Ok, Root/Panel_B/Deep/Ok and a hidden Lone.
class ObjectPathTest : public EngineFixture {
protected:
    void SetUp() override {
        set_scenes({{"S", [this](platform::Scene& s) {
                         GameObject& root = s.create("Root");
                         a = &s.create("Ok", &s.create("Panel_A", &root));
                         GameObject& panel_b = s.create("Panel_B", &root);
                         b = &s.create("Ok", &panel_b);
                         deep = &s.create("Ok", &s.create("Deep", &panel_b));
                         lone = &s.create("Lone", &root);
                         lone->set_active(false);
                     }}});
        load("S");
    }
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* deep = nullptr;
    GameObject* lone = nullptr;
};

TEST_F(ObjectPathTest, EachNameIsSomewhereBelowTheOneBefore) {
    struct Row {
        const char* path;
        std::vector<GameObject*> found;
    };
    // Panel_A/Deep/Ok finds nothing although each name exists, because Deep lies below Panel_B. A
    // trailing slash also spoils an otherwise good path.
    const Row rows[] = {
        {"Lone", {lone}},                   // inactive objects count
        {"Ok", {a, b, deep}},               // build order
        {"Panel_B/Ok", {b, deep}},          // a step matches at any depth
        {"Root/Panel_A/Ok", {a}},
        {"Panel_B/Deep/Ok", {deep}},
        {"Panel_A/Deep/Ok", {}},
        {"Nowhere", {}},
        {"Root/", {}},
        {"", {}},
    };
    for (const Row& row : rows) EXPECT_EQ(ObjectPath::find_all(scene(), row.path), row.found) << row.path;
    // No frame runs between the destroy and the search, so a destroyed object must drop out at
    // once.
    scene().destroy(*deep);
    EXPECT_EQ(ObjectPath::find_all(scene(), "Panel_B/Ok"), std::vector<GameObject*>{b});
}

TEST_F(ObjectPathTest, FindWantsExactlyOneAndSaysWhyNot) {
    EXPECT_EQ(ObjectPath::find(&scene(), "Panel_A/Ok").object, a);
    const auto twins = ObjectPath::find(&scene(), "Panel_B/Ok");
    EXPECT_EQ(twins.object, nullptr);
    // The message lists full paths in build order, since the names alone would both read Ok.
    EXPECT_EQ(twins.error, "2 objects match 'Panel_B/Ok' in scene 'S': Root/Panel_B/Ok Root/Panel_B/Deep/Ok; "
                           "name one by a path");
    EXPECT_EQ(ObjectPath::find(&scene(), "Nope").error, "no object 'Nope' in scene 'S'");
    EXPECT_EQ(ObjectPath::find(nullptr, "Ok").error, "no scene is running");
}

TEST_F(ObjectPathTest, AFullPathNamesOneObjectFromTheTop) {
    EXPECT_EQ(ObjectPath::find_full(scene(), "Root/Panel_B/Ok"), b);
    EXPECT_EQ(ObjectPath::find_full(scene(), "Root"), scene().find_all_named("Root").front());
    EXPECT_EQ(ObjectPath::find_full(scene(), "Panel_B/Ok"), nullptr);  // not from the top
    EXPECT_EQ(ObjectPath::find_full(scene(), "Ok"), nullptr);
    EXPECT_EQ(ObjectPath::find_full(scene(), "Root/Panel_B/Ok/"), nullptr);
    EXPECT_EQ(ObjectPath::find_full(scene(), ""), nullptr);
}

}  // namespace
