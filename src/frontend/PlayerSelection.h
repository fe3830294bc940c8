#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class AudioSource;
class GameObject;
class Text;
}  // namespace platform

// A shop row: step through its items, buy the one on show with coins from
// the stored balance, pick an owned one and go to the park.
class PlayerSelection : public platform::Component {
public:
    static constexpr Phases kPhases = Phases::Update;
    platform::Ref<platform::Text> totalEarningTxt{this, "totalEarningTxt"};
    platform::Ref<platform::Text> GunPrice{this, "GunPrice"};
    platform::Ref<platform::Text> GunNameText{this, "GunNameText"};
    platform::Ref<platform::GameObject> playButton{this, "playButton"};
    platform::Ref<platform::GameObject> Lock{this, "Lock"};
    platform::Ref<platform::GameObject> BuyButton{this, "BuyButton"};
    platform::Ref<platform::GameObject> LoadingPanel{this, "LoadingPanel"};
    platform::RefList<platform::GameObject> GunList{this, "GunList", 1};
    std::vector<std::int32_t> GunsPrice;
    platform::RefList<platform::GameObject> Specifications{this, "Specifications", 1};
    std::vector<platform::AudioClipPtr> FireAudioClip;
    std::vector<std::string> NameofGun;
    platform::Ref<platform::GameObject> Shop{this, "Shop"};
    // The family of items this row shows ("Gun", "Car"), set by the scene.
    std::string Family;
    // The item buying and picking act on, one for each family, kept between
    // visits while the app runs (0 at launch).
    static inline std::map<std::string, std::int32_t> activeObjectIdx;
    std::int32_t vehicleindex = 0;
    bool UpdateCheck = true;
    platform::AudioSource* source = nullptr;

    void awake() override;
    void start() override;
    void update() override;

    void NextVehicle(const std::string& name);
    void PreviousVehicle(const std::string& name);
    void Buy(const std::string& Pref_Nmae);
    void Select(const std::string& Name);
    void Loading();
    void nobuy();
    void Back();
    void Bact_To_MainMenu();

    // The rows a scene gives must run in parallel; empty when they do.
    std::string layout_problem() const;
    // This row's entry of activeObjectIdx.
    std::int32_t& active_index() const { return activeObjectIdx[Family]; }
    static void reset_for_tests() { activeObjectIdx.clear(); }

private:
    void show_item(const std::string& name);
    void LockFreeOfPlayers(const std::string& name);
    void Firesound(std::int32_t clip);
    platform::Sequence LoadScene();
    void show_balance();
    bool holds_item(std::int32_t index) const;
};
