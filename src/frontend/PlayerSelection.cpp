/*
 * Runs one shop row: stepping moves a position round the list, shows that item with its price,
 * name and sound, and switches between the buy and play buttons by what the store says is owned.
 * Ownership is stored under the family's name followed by the item's index, the pick under the
 * name the handler is given. Buying and picking act on the family's shared active index, which
 * stepping sets, and picking starts a timed move to the park.
 */
#include "frontend/PlayerSelection.h"

#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreChange.h"
#include "platform/ui/Text.h"
#include "services/CustomAnalytics.h"
#include "state/Coins.h"
#include "state/SceneNames.h"
#include "state/StoredKeys.h"

namespace {

constexpr float kItemSoundVolume = 0.125f;
constexpr double kPickToPlaySeconds = 5.0;
constexpr std::int32_t kOwned = 1;

}  // namespace

void PlayerSelection::awake() {
    platform::KeyValueStore& store = engine().store();
    // Item 0 of both families is written as owned on each awake, so there is something to play
    // with even on an empty store.
    store.set_int(StoredKeys::Gun0, kOwned);
    store.set_int(StoredKeys::Car0, kOwned);
}

void PlayerSelection::start() {
    // Makes the first update write the balance; update then clears the flag, so the text is not
    // rebuilt each frame.
    UpdateCheck = true;
    engine().audio().set_listener_volume(1.0f);
    engine().time().set_time_scale(1.0f);
    engine().set_keep_awake(true);
    source = game_object().get_component<platform::AudioSource>();
    if (source != nullptr) source->volume = kItemSoundVolume;
}

void PlayerSelection::update() {
    if (!UpdateCheck) return;
    show_balance();
    UpdateCheck = false;
}

void PlayerSelection::NextVehicle(const std::string& name) {
    ++vehicleindex;
    // Steps round the end: with three items, 2 becomes 3 and then 0. The size is cast to a signed
    // type so that the comparison stays signed.
    if (vehicleindex > static_cast<std::int32_t>(GunList.size()) - 1) vehicleindex = 0;
    show_item(name);
}

void PlayerSelection::PreviousVehicle(const std::string& name) {
    --vehicleindex;
    // The same wrap backwards: with three items, 0 becomes -1 and then 2.
    if (vehicleindex < 0) vehicleindex = static_cast<std::int32_t>(GunList.size()) - 1;
    show_item(name);
}

void PlayerSelection::Buy(const std::string& Pref_Nmae) {
    platform::KeyValueStore& store = engine().store();
    const std::int32_t index = active_index();
    // The item's ownership key, for example "Car" and index 2 give "Car2". LockFreeOfPlayers
    // builds it the same way, so the two must change together.
    const std::string key = Pref_Nmae + std::to_string(index);
    // An index this row does not have is a refused purchase, never a read
    // past the list.
    if (holds_item(index)) {
        const std::int32_t balance = Coins::balance(store);
        const std::int32_t price = GunsPrice[static_cast<std::size_t>(index)];
        // Requiring 0 under the key keeps an item already owned from being charged twice. A
        // balance equal to the price is enough and leaves 0.
        if (balance >= price && store.get_int(key) == 0) {
            // Paid and owned together, or neither.
            platform::StoreChange purchase(store);
            purchase.set_int(StoredKeys::TotalEarning, balance - price);
            purchase.set_int(key, kOwned);
            purchase.commit();
            // Has to follow the commit: it reads ownership and balance back from the store to swap
            // the buttons and show what is left.
            LockFreeOfPlayers(Pref_Nmae);
            return;
        }
    }
    Shop->set_active(false);
}

void PlayerSelection::Select(const std::string& Name) {
    // Stores the index itself under the bare name, unlike the ownership keys, which end in the
    // index and hold 1.
    engine().store().set_int(Name, active_index());
    LoadingPanel->set_active(true);
    start_sequence(LoadScene());
}

void PlayerSelection::Loading() {
    LoadingPanel->set_active(true);
    Shop->set_active(false);
}

void PlayerSelection::nobuy() { Shop->set_active(true); }

void PlayerSelection::Back() { engine().scenes().load_scene(SceneNames::SuperMain); }

void PlayerSelection::Bact_To_MainMenu() {
    CustomAnalytics::logLevelStarted("MainMenu", "_Back");
    LoadingPanel->set_active(true);
    engine().scenes().load_scene(SceneNames::Main_Menu_IM);
}

std::string PlayerSelection::layout_problem() const {
    const std::size_t n = GunList.size();
    // show_item and Firesound index these lists by the position in GunList without checking
    // bounds, so a row with unequal lengths must be caught here first.
    if (GunsPrice.size() != n || Specifications.size() != n || FireAudioClip.size() != n || NameofGun.size() != n) {
        return game_object().path() + ": " + std::to_string(n) + " items but " + std::to_string(GunsPrice.size()) +
               " prices, " + std::to_string(Specifications.size()) + " specifications, " +
               std::to_string(FireAudioClip.size()) + " sounds and " + std::to_string(NameofGun.size()) + " names";
    }
    return {};
}

void PlayerSelection::show_item(const std::string& name) {
    // active_index returns a reference into the static map, so this assignment is what Buy, Select
    // and the lock check see afterwards.
    active_index() = vehicleindex;
    const auto index = static_cast<std::size_t>(vehicleindex);
    // Hides the whole row before showing one, so it does not matter which item was on show before.
    for (platform::GameObject* item : GunList) item->set_active(false);
    GunList[index]->set_active(true);
    for (platform::GameObject* panel : Specifications) panel->set_active(false);
    Specifications[index]->set_active(true);
    GunPrice->text = std::to_string(GunsPrice[index]);
    Firesound(vehicleindex);
    GunNameText->text = NameofGun[static_cast<std::size_t>(vehicleindex)];
    LockFreeOfPlayers(name);
}

void PlayerSelection::LockFreeOfPlayers(const std::string& name) {
    // Only the exact value 1 counts as owned; a key that was never written must read as something
    // else for the item to show as locked.
    if (engine().store().get_int(name + std::to_string(active_index())) == kOwned) {
        show_balance();
        Lock->set_active(false);
        BuyButton->set_active(false);
        playButton->set_active(true);
    } else {
        Lock->set_active(true);
        BuyButton->set_active(true);
        playButton->set_active(false);
    }
}

void PlayerSelection::Firesound(std::int32_t clip) {
    // The audio source is optional: without one on the object, the row works silently.
    if (source == nullptr) return;
    source->clip = FireAudioClip[static_cast<std::size_t>(clip)];
    source->play();
}

platform::Sequence PlayerSelection::LoadScene() {
    // The loading panel that Select put up stays on show for these 5 seconds before the scene
    // changes.
    co_await platform::wait_seconds(kPickToPlaySeconds);
    engine().scenes().load_scene(SceneNames::Game_Play_IM);
}

void PlayerSelection::show_balance() {
    totalEarningTxt->text = "$ " + std::to_string(Coins::balance(engine().store()));
}

bool PlayerSelection::holds_item(std::int32_t index) const {
    // Tests both lists because Buy reads the price by this index; a price list shorter than the
    // row refuses the purchase.
    return index >= 0 && static_cast<std::size_t>(index) < GunList.size() &&
           static_cast<std::size_t>(index) < GunsPrice.size();
}
