#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioIM;
class Coin_Pop;
class MainScript;
class Mission;

namespace platform {
class GameObject;
class KeyValueStore;
class Text;
}  // namespace platform

// The level road's missions on screen and the win. Each frame, while the
// level is being played, it asks the level's missions (the children of
// "Missions_Holder", in order, as the controller collected them) whether
// the park has just reached them; a mission reached is ticked on its row
// with a chime and, the first time it is done on this level, a "+N" pop and
// its coins, stored at once with the mark that it has paid. When the
// last one is ticked before the time is up, the limit is taken away, the
// park stands still and the "Well done!" panel shows the stars won by the
// time left and the coins earned. Once the time is up or the level failed,
// nothing more is ticked.
class Mission_Board : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    platform::Ref<MainScript> Timer{this, "Timer"};
    // One of each per row, in the missions' order.
    platform::RefList<platform::GameObject> Ticks{this, "Ticks"};
    platform::RefList<platform::Text> Labels{this, "Labels"};
    platform::RefList<Coin_Pop> Pops{this, "Pops"};
    platform::Ref<platform::Text> Count_Text{this, "Count_Text"};
    // The win panel, its three gold stars and its coin line.
    platform::Ref<platform::GameObject> Win_Panel{this, "Win_Panel"};
    platform::RefList<platform::GameObject> Win_Stars{this, "Win_Stars", 3};
    platform::Ref<platform::Text> Win_Coins{this, "Win_Coins"};
    // What ends the level otherwise, and what a won level puts away.
    platform::Ref<platform::GameObject> Time_Up{this, "Time_Up"};
    platform::Ref<platform::GameObject> Fail_Dialogue{this, "Fail_Dialogue"};
    platform::RefList<platform::GameObject> Hide_When_Won{this, "Hide_When_Won"};
    // The checklist itself goes when the panel comes, so the last tick is seen.
    platform::Ref<platform::GameObject> Checklist{this, "Checklist"};

    std::int32_t Level = 0;         // 1..10
    float Limit_Seconds = 0.0f;     // the level's time limit
    float Par_Seconds = 0.0f;       // done within this, three stars

    static constexpr std::int32_t kWinCoins = 50;         // every win
    static constexpr std::int32_t kCoinsPerNewStar = 50;  // each star above the level's best so far
    static constexpr float kPanelDelay = 0.8f;            // real seconds from the last tick to the panel
    static constexpr float kStarInterval = 0.35f;         // real seconds between the stars coming in

    // Three stars within par, two within half of what par leaves of the
    // limit, one after that.
    static std::int32_t stars_for(float seconds_used, float limit, float par);

    void start() override;
    void update() override;

    std::size_t done_count() const { return done_count_; }
    // What the beacon and the time-up panel read: the missions in row order,
    // which are done, and whether the level is still being played.
    const std::vector<Mission*>& missions() const { return missions_; }
    bool is_done(std::size_t row) const { return row < done_.size() && done_[row]; }
    bool playing() const { return state_ == State::Playing; }
    bool won() const { return state_ == State::Won || state_ == State::Winning; }
    std::int32_t stars() const { return stars_; }
    std::int32_t coins_earned() const { return earned_; }

private:
    enum class State { Playing, Winning, Won, Over };

    // Both write into `store`, the frame's one change.
    void tick(std::size_t row, platform::KeyValueStore& store);
    void win(platform::KeyValueStore& store);
    void show_count();

    std::vector<Mission*> missions_;
    std::vector<bool> done_;
    std::size_t done_count_ = 0;
    AudioIM* audio_ = nullptr;
    State state_ = State::Playing;
    float since_won_ = 0.0f;  // real seconds
    std::int32_t stars_ = 0;
    std::int32_t stars_shown_ = 0;
    std::int32_t earned_ = 0;
};
