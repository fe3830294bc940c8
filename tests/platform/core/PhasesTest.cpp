#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"

namespace {

using Journal = std::vector<std::string>;
using platform::Phases;

// Components of different kinds, each writing "<name>.<hook>".
class Noted : public platform::Component {
public:
    Noted(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}

protected:
    void note(const char* hook) { journal_.push_back(name_ + "." + hook); }

private:
    std::string name_;
    Journal& journal_;
};

class Steps : public Noted {
public:
    static constexpr Phases kPhases = Phases::FixedUpdate;
    using Noted::Noted;
    void fixed_update() override { note("fixed_update"); }
};

class Walks : public Noted {
public:
    static constexpr Phases kPhases = Phases::Update | Phases::LateUpdate;
    using Noted::Noted;
    void update() override { note("update"); }
    void late_update() override { note("late_update"); }
};

// Takes its hooks and its declaration from the class it derives from.
class Runs : public Walks {
public:
    using Walks::Walks;
};

class Looks : public Noted {
public:
    static constexpr Phases kPhases = Phases::LateUpdate;
    using Noted::Noted;
    void late_update() override { note("late_update"); }
};

class Waits : public Noted {
public:
    using Noted::Noted;
    void start() override { note("start"); }
};

// What add_component compares each declaration with.
static_assert(platform::overridden_phases<Steps>() == Phases::FixedUpdate);
static_assert(platform::overridden_phases<Walks>() == (Phases::Update | Phases::LateUpdate));
static_assert(platform::overridden_phases<Runs>() == Runs::kPhases);
static_assert(platform::overridden_phases<Waits>() == Phases::None && Waits::kPhases == Phases::None);

// Mixed kinds, in one phase after another: each phase calls those that
// declared it, in the order they were added, whatever else they declared.
TEST_F(EngineFixture, EachPhaseCallsTheComponentsThatDeclaredItInTheOrderAdded) {
    set_scenes({{"S", [this](platform::Scene& s) {
                     auto& o = s.create("O");
                     o.add_component<Looks>("looks", journal);
                     o.add_component<Walks>("walks", journal);
                     s.create("P").add_component<Steps>("steps", journal);
                     o.add_component<Waits>("waits", journal);
                     s.create("Q").add_component<Runs>("runs", journal);
                 }}});
    load("S");
    run(1, 0.02f);  // starts everything; its one fixed step came before the starts
    journal.clear();
    run(1, 0.02f);
    EXPECT_EQ(journal, (Journal{"steps.fixed_update", "walks.update", "runs.update", "looks.late_update",
                                "walks.late_update", "runs.late_update"}));
}

// A component added while the scene runs joins its phases from the next frame.
TEST_F(EngineFixture, AComponentAddedLaterJoinsItsDeclaredPhases) {
    set_scenes({{"S", [](platform::Scene& s) { s.create("O"); }}});
    load("S");
    run(1);
    scene().find("O")->add_component<Walks>("late", journal);
    run(1);
    EXPECT_EQ(journal, (Journal{"late.update", "late.late_update"}));
}

}  // namespace
