/*
 * Runs a level from its first tick to its last star as a small state machine. start() pairs each
 * mission with its row; update() polls the missions while Playing, and tick() and win() write into
 * one store change that is committed at the end of the frame. win() stops game time and moves to
 * Winning, where real time brings in the panel and then the stars until Won. A time-up panel or
 * fail dialogue on screen during play leads to Over, where update() does nothing more.
 */
#include "gameplay/Mission_Board.h"

#include <string>

#include "audio/AudioIM.h"
#include "gameplay/Coin_Counter.h"
#include "gameplay/Game_Play_IM.h"
#include "gameplay/MainScript.h"
#include "gameplay/Mission.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/StoreChange.h"
#include "platform/ui/Text.h"
#include "services/CustomAnalytics.h"
#include "state/Coins.h"
#include "state/LevelStars.h"
#include "state/MissionsPaid.h"

namespace {

const platform::Color kDoneInk = platform::Color::rgb(150, 240, 150);

}  // namespace

// With limit 120 and par 60, up to 60 seconds used gives three stars, up to 90 two, and anything
// later one.
std::int32_t Mission_Board::stars_for(float seconds_used, float limit, float par) {
    if (seconds_used <= par) return 3;
    if (seconds_used <= par + (limit - par) * 0.5f) return 2;
    return 1;
}

void Mission_Board::start() {
    platform::GameObject* holder = scene().find("Script_Holder");
    audio_ = holder != nullptr ? holder->get_component<AudioIM>() : nullptr;
    const Game_Play_IM* gm = holder != nullptr ? holder->get_component<Game_Play_IM>() : nullptr;
    missions_.clear();
    if (gm != nullptr) {
        // Rows follow the order of this list, so it must be filled before this runs; a child
        // without a Mission is skipped and takes no row.
        for (platform::GameObject* child : gm->Missions_Holder) {
            if (auto* mission = child->get_component<Mission>()) missions_.push_back(mission);
        }
    }
    if (missions_.size() != Ticks.size() || missions_.size() != Labels.size() || missions_.size() != Pops.size()) {
        platform::log_error("Mission_Board: " + std::to_string(missions_.size()) + " missions for " +
                            std::to_string(Ticks.size()) + " rows; the level cannot be won");
        // Rows are indexed by mission number, so a mismatch could reach past the end of a list;
        // with no missions and the state Over, update() polls nothing.
        missions_.clear();
        state_ = State::Over;
    }
    done_.assign(missions_.size(), false);
    for (platform::GameObject* tick : Ticks) tick->set_active(false);
    for (platform::GameObject* star : Win_Stars) star->set_active(false);
    Win_Panel->set_active(false);
    show_count();
}

void Mission_Board::update() {
    switch (state_) {
        case State::Playing: {
            // The time ran out or the level failed: what is left stays unticked.
            if (Time_Up->active_in_hierarchy() || Fail_Dialogue->active_in_hierarchy()) {
                state_ = State::Over;
                return;
            }
            const float dt = engine().time().delta_time();
            // What a frame pays (coins, marks, stars) reaches the store as one.
            platform::StoreChange paid(engine().store());
            for (std::size_t i = 0; i < missions_.size(); ++i) {
                // check() comes first so that a done mission's own state keeps following the park;
                // done_ then blocks a second tick.
                if (missions_[i]->check(dt) && !done_[i]) tick(i, paid);
            }
            // Without the empty test, a board with no missions would count 0 of 0 as done and win
            // on its first frame.
            if (!missions_.empty() && done_count_ == missions_.size()) win(paid);
            paid.commit();
            return;
        }
        case State::Winning: {
            // win() has set the time scale to 0, so scaled time would stand still here and the
            // panel would not come.
            since_won_ += engine().time().unscaled_delta_time();
            if (since_won_ < kPanelDelay) return;
            if (!Win_Panel->active_self()) {
                Checklist->set_active(false);
                Win_Panel->set_active(true);
                if (audio_ != nullptr) audio_->playCompleteSound();
            }
            // At 1.2 real seconds, 0.4 past the delay, this gives 1 + 1 = 2; the loop below
            // catches up when a slow frame skips a star's turn.
            const auto due = static_cast<std::int32_t>((since_won_ - kPanelDelay) / kStarInterval) + 1;
            while (stars_shown_ < stars_ && stars_shown_ < due) {
                Win_Stars[static_cast<std::size_t>(stars_shown_++)]->set_active(true);
                if (audio_ != nullptr) audio_->playStreetLightsSound();
            }
            if (stars_shown_ == stars_) state_ = State::Won;
            return;
        }
        case State::Won:
        case State::Over: return;
    }
}

void Mission_Board::tick(std::size_t row, platform::KeyValueStore& store) {
    done_[row] = true;
    ++done_count_;
    const Mission& mission = *missions_[row];
    Ticks[row]->set_active(true);
    Labels[row]->color = kDoneInk;
    // Coins come the first time only: trying the level again pays what is new.
    const bool paid_before = MissionsPaid::paid(store, Level, mission.Code);
    if (!paid_before) {
        Coins::add(store, mission.Reward);
        MissionsPaid::mark(store, Level, mission.Code);
        earned_ += mission.Reward;
        Pops[row]->show(mission.Reward);
    }
    if (audio_ != nullptr) audio_->playStreetLightsSound();
    show_count();
    platform::log_plain("Mission done: " + mission.Label +
                        (paid_before ? std::string(" (coins paid on an earlier try)")
                                     : " (+" + std::to_string(mission.Reward) + " coins)"));
    CustomAnalytics::logDesignEvent("mission_done_level_" + std::to_string(Level) + "_" + mission.Code);
}

void Mission_Board::win(platform::KeyValueStore& store) {
    const float left = MainScript::targetTime;
    Timer->Add_Play();
    // With a limit of 120 and 45 seconds left, 75 were used, and that is what par is compared
    // with.
    stars_ = stars_for(Limit_Seconds - left, Limit_Seconds, Par_Seconds);
    const std::int32_t new_stars = LevelStars::record(store, Level, stars_);
    // Two new stars make 50 + 50 * 2 = 150; a win that brings no new star still pays 50.
    const std::int32_t bonus = kWinCoins + kCoinsPerNewStar * new_stars;
    Coins::add(store, bonus);
    earned_ += bonus;
    Win_Coins->text = "+" + std::to_string(earned_) + " coins";
    for (platform::GameObject* away : Hide_When_Won) away->set_active(false);
    engine().time().set_time_scale(0.0f);
    state_ = State::Winning;
    since_won_ = 0.0f;
    platform::log_plain("Level won: level " + std::to_string(Level) + ", " + std::to_string(stars_) + " stars, " +
                        std::to_string(static_cast<int>(left)) + " s left, " + std::to_string(earned_) + " coins");
    CustomAnalytics::logLevelCompleted("Level", std::to_string(Level));
}

// The total comes from missions_, so a board whose rows did not match shows "0 / 0".
void Mission_Board::show_count() {
    Count_Text->text = std::to_string(done_count_) + " / " + std::to_string(missions_.size());
}
