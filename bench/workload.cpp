// A busy park scene run headless at a fixed 1/60 s, to see what the engine
// itself costs a frame: per-frame and physics-step components, endless
// tweens, self-restarting delayed sequences, and now and then a trip to a
// small scene and back, built afresh each time.
//
//   workload [--frames N]     (36000 by default: ten minutes of play)
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

// Every allocation is counted, to show that a steady frame makes none.
namespace {
// Atomic because the replaced operator new below serves whichever thread allocates. It starts from
// a constant, so allocations made before main() can already count.
std::atomic<long long> g_allocations{0};
}  // namespace

// Replaces the allocation function for the whole program, so the engine's own allocations are
// counted along with those here. The standard new[] forwards to this one and is counted too; a
// direct malloc is not.
void* operator new(std::size_t size) {
    ++g_allocations;
    // malloc may answer a request for zero bytes with null, which would look like running out of
    // memory, so one byte is asked for instead.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// The memory came from malloc, so it has to go back through free. The sized form below is the one
// a compiler may call when it knows the size, which free does not need.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using platform::GameObject;
using platform::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
// The default 36000 frames hold seven trips, leaving at 5000, 10000 and so on up to 35000. With
// the frame back after each, that makes 14 scene-change frames.
constexpr long long kSceneTripEvery = 5000;
constexpr int kAreas = 13;
constexpr int kGroupsPerArea = 2;
constexpr int kLeavesPerGroup = 10;
// 13 areas of 2 groups give 26, numbered 0 to 25. The limits on g in build_park count against this
// number.
constexpr int kGroups = kAreas * kGroupsPerArea;

// Turns its object and runs a phase that, for the blinking ones, switches
// a neighbouring leaf on for the first half of every cycle.
class Spinner : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    Spinner(Vec3 axis, float speed, float rate) : axis_(axis), speed_(speed), rate_(rate) {}
    // Has to be assigned after add_component, even on a spinner that does not blink: main()
    // refuses a park that has unset references.
    platform::Ref<GameObject> Blinker{this, "Blinker"};
    bool blinks = false;

    void update() override {
        const float dt = engine().time().delta_time();
        transform().rotate_local(axis_, speed_ * dt);
        offset_ += rate_ * dt;
        // Taking off 1 instead of resetting to 0 keeps the overshoot, so the cycle does not drift.
        // One subtraction is enough while rate_ * dt stays below 1; the fastest rate here, 0.55,
        // moves about 0.009 in a 1/60 s step.
        if (offset_ >= 1.0f) offset_ -= 1.0f;
        // Called on each update, not just when the state flips. At a rate of 0.25 a cycle takes 4
        // s, so the leaf is on for 2 s and off for 2 s.
        if (blinks) Blinker->set_active(offset_ < 0.5f);
    }

private:
    Vec3 axis_;
    float speed_;
    float rate_;
    float offset_ = 0.0f;
};

// Drifts on the physics step and bounces off the walls of a 8 m box.
class Drifter : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::FixedUpdate;
    explicit Drifter(Vec3 velocity) : velocity_(velocity) {}
    void fixed_update() override {
        const float dt = engine().time().fixed_delta_time();
        // The position is local, so the box is centred on the parent group and not on the world.
        // Only x and z are tested against walls; y stays put because the velocities given in
        // build_park have no y part.
        Vec3 p = transform().local_position() + velocity_ * dt;
        bounce(p.x, velocity_.x);
        bounce(p.z, velocity_.z);
        transform().set_local_position(p);
    }

private:
    // Mirrors the overshoot back inside and turns the speed round, changing both through the
    // references. With the wall at 4, a coordinate of 4.1 becomes 8 - 4.1 = 3.9, and -4.1 becomes
    // -3.9. This holds for an overshoot of less than the box's 8 m width, far more than these
    // speeds cover in a short step.
    static void bounce(float& coordinate, float& speed) {
        constexpr float kWall = 4.0f;
        if (coordinate > kWall) {
            coordinate = 2 * kWall - coordinate;
            speed = -speed;
        } else if (coordinate < -kWall) {
            coordinate = -2 * kWall - coordinate;
            speed = -speed;
        }
    }
    Vec3 velocity_;
};

// Starts an endless there-and-back tween of its object when it starts.
class Bobber : public platform::Component {
public:
    Bobber(bool scales, double half_period) : scales_(scales), half_period_(half_period) {}
    void start() override {
        platform::TweenRequest request;
        request.target = &game_object();
        request.property = scales_ ? platform::TweenProperty::Scale : platform::TweenProperty::LocalY;
        // A scale needs three numbers, while the height is a single number and travels in the x
        // slot of the vector.
        request.to = scales_ ? Vec3{1.5f, 1.5f, 1.5f} : Vec3{2.0f, 0, 0};
        // The duration covers one way, so a half period of 0.75 s brings the object back after 1.5
        // s.
        request.duration = half_period_;
        request.ping_pong = true;
        request.loops = -1;
        scene().tweens().start(std::move(request));
    }

private:
    bool scales_;
    double half_period_;
};

// Every half second flips its lamp and starts the same sequence again.
class LampSwitch : public platform::Component {
public:
    platform::Ref<GameObject> Lamp{this, "Lamp"};
    void start() override { start_sequence(Toggle_Lamp()); }

private:
    // Ends after starting its successor, so a switch has one sequence waiting at a time while a
    // new one is made every half second. The wait has to come before the restart; without it the
    // sequences would start one another without pause.
    platform::Sequence Toggle_Lamp() {
        co_await platform::wait_seconds(0.5);
        // Reads the state back from the lamp itself, so no copy of it can fall out of step.
        Lamp->set_active(!Lamp->active_self());
        start_sequence(Toggle_Lamp());
    }
};

// Builds 300 objects: the root, 13 areas, 26 groups and 260 leaves. On them go 40 spinners, 12
// bobbers, 10 drifters and 8 lamp switches. Nothing is random and the spinner count restarts at 0,
// so each return from the small scene builds the same park.
void build_park(platform::Scene& s) {
    GameObject& root = s.create("Park");
    static const Vec3 kAxes[] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
    static const double kHalfPeriods[] = {0.75, 1.0, 1.25};
    int spinners = 0;
    for (int a = 0; a < kAreas; ++a) {
        GameObject& area = s.create("Area" + std::to_string(a), &root);
        area.transform().set_local_position({static_cast<float>(a) * 10.0f, 0, 0});
        for (int k = 0; k < kGroupsPerArea; ++k) {
            const int g = a * kGroupsPerArea + k;
            GameObject& group = s.create("Group" + std::to_string(g), &area);
            std::vector<GameObject*> leaves;
            for (int l = 0; l < kLeavesPerGroup; ++l) {
                GameObject& leaf = s.create("Leaf" + std::to_string(g) + "_" + std::to_string(l), &group);
                // Ten leaves run from x = -4.5 to 4.5 around their group, and the second group of
                // an area lies 1 m further along z.
                leaf.transform().set_local_position({static_cast<float>(l) - 4.5f, 0, static_cast<float>(k)});
                leaves.push_back(&leaf);
            }
            for (int l : {0, 1}) {
                // Leaf 0 spins in all 26 groups and leaf 1 in the first 14, which makes 40
                // spinners.
                if (l == 1 && g >= 14) continue;
                // The running count varies the settings: spinner 9 gets axis 0, speed 39 and rate
                // 0.25 + 0.05 * 2 = 0.35.
                auto& spin = leaves[static_cast<std::size_t>(l)]->add_component<Spinner>(
                    kAxes[spinners % 3], 30.0f + static_cast<float>(spinners), 0.25f + 0.05f * static_cast<float>(spinners % 7));
                spin.Blinker = leaves[5];
                // In groups 0 to 13 leaf 0 gets the even number and leaf 1 the odd one, so a group
                // has at most one blinking spinner and no two of them switch leaf 5 against each
                // other.
                if (spinners % 2 == 0) {
                    spin.blinks = true;
                    leaves[static_cast<std::size_t>(l)]->set_tag("blink");
                }
                ++spinners;
            }
            // Remainders by 2 and by 3 pair both kinds of tween with all three half periods, each
            // pair twice over 12 groups. Group 4, for one, scales with a half period of 1.0 s.
            if (g < 12) leaves[2]->add_component<Bobber>(g % 2 == 0, kHalfPeriods[g % 3]);
            if (g < 10) {
                leaves[3]->add_component<Drifter>(Vec3{1.5f + 0.1f * static_cast<float>(g), 0, 2.0f - 0.1f * static_cast<float>(g)});
            }
            // The switch sits on the group and not on leaf 9, so turning the lamp off does not
            // turn off the object that has to turn it on again.
            if (g < 8) group.add_component<LampSwitch>().Lamp = leaves[9];
        }
    }
}

void build_small(platform::Scene& s) {
    GameObject& root = s.create("Gate");
    for (int i = 1; i < 20; ++i) s.create("Gate" + std::to_string(i), &root);
    // The spinner points at its own object merely to fill the reference. As blinks stays false,
    // update() does not touch it.
    root.add_component<Spinner>(Vec3{0, 1, 0}, 45.0f, 0.5f).Blinker = &root;
}

long long parse_frames(int argc, char** argv) {
    long long frames = 36000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            char* end = nullptr;
            frames = std::strtoll(argv[++i], &end, 10);
            // Refuses text without digits, text with something after the number, as in 12x, and
            // anything below 1. A last --frames without a value ends in the usage message instead.
            if (end == argv[i] || *end != '\0' || frames < 1) {
                std::fprintf(stderr, "workload: --frames wants a positive whole number, not '%s'\n", argv[i]);
                std::exit(2);
            }
        } else {
            std::fprintf(stderr, "usage: workload [--frames N]\n");
            std::exit(2);
        }
    }
    return frames;
}

}  // namespace

int main(int argc, char** argv) {
    const long long frames = parse_frames(argc, argv);
    using Clock = std::chrono::steady_clock;

    platform::Engine engine;
    engine.scenes().set_build_list({{{"Park"}, build_park}, {{"Gate"}, build_small}});
    engine.scenes().load_now("Park");
    // Checked before timing starts, because Spinner and LampSwitch use their references without
    // testing them.
    if (!engine.scenes().current()->unset_references().empty()) {
        std::fprintf(stderr, "workload: the park scene leaves references unset\n");
        return 1;
    }

    long long steady_allocations = 0;
    double total_us = 0.0;
    double change_us = 0.0;
    double worst_change_us = 0.0;
    long long change_frames = 0;
    for (long long f = 1; f <= frames; ++f) {
        const bool out = f % kSceneTripEvery == 0;
        // Frame 1 also leaves a remainder of 1, but the park is already loaded then, hence f > 1.
        // The small scene lasts from one frame to the next: out at 5000, back at 5001.
        const bool back = f > 1 && f % kSceneTripEvery == 1;
        if (out) engine.scenes().load_scene("Gate");
        if (back) engine.scenes().load_scene("Park");
        // Count and clock are read after the scene request, so what is measured is the work inside
        // frame().
        const long long allocations_before = g_allocations;
        const auto t0 = Clock::now();
        engine.frame(kFrame);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        if (!out && !back) steady_allocations += g_allocations - allocations_before;
        total_us += us;
        if (out || back) {
            change_us += us;
            worst_change_us = std::max(worst_change_us, us);
            ++change_frames;
        }
    }

    const long long steady_frames = frames - change_frames;
    std::printf("frames %lld\n", frames);
    std::printf("us_per_frame %.3f\n", total_us / static_cast<double>(frames));
    std::printf("us_per_frame_without_scene_changes %.3f\n",
                steady_frames > 0 ? (total_us - change_us) / static_cast<double>(steady_frames) : 0.0);
    std::printf("scene_change_frames %lld\n", change_frames);
    // A run shorter than 5000 frames has no scene change, and prints 0 instead of dividing by
    // zero.
    std::printf("us_per_scene_change_frame %.1f (worst %.1f)\n",
                change_frames > 0 ? change_us / static_cast<double>(change_frames) : 0.0, worst_change_us);
    std::printf("allocations_per_frame_without_scene_changes %.3f\n",
                steady_frames > 0 ? static_cast<double>(steady_allocations) / static_cast<double>(steady_frames) : 0.0);
    // Describes the scene that is current after the last frame; a run whose length is a multiple
    // of 5000 stops on its way out of the park.
    platform::Scene& scene = *engine.scenes().current();
    std::printf("objects %zu tweens %zu sequences %zu\n", scene.objects().size(),
                scene.tweens().count(),
                scene.sequences().pending());
    return 0;
}
