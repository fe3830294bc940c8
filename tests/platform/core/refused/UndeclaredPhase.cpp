// Must not compile: add_component refuses a class whose phase declaration
// differs from the hooks it overrides (the tests build this file with
// UPDATE_NOT_DECLARED or PHASE_WITHOUT_HOOK and look for the reason).

#include "platform/core/GameObject.h"

#if defined(UPDATE_NOT_DECLARED)
class Spins : public platform::Component {
public:
    void update() override {}
};
#elif defined(PHASE_WITHOUT_HOOK)
class Spins : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update | Phases::FixedUpdate;
    void update() override {}
};
#endif

void add_to(platform::GameObject& object) { object.add_component<Spins>(); }
