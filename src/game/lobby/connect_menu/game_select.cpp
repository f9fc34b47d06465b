// The game-select screen: its tabs' map and country choices become the selections that the quick
// paths use.
#include "engine/base/random.h"
#include "engine/ui/localization.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/economy/quests/quest_controller.h"
#include "game/lobby/connect_menu/connect_menu.h"
#include "game/lobby/countries.h"
#include "game/lobby/opponents.h"
#include "game/lobby/save_keys.h"

namespace fv {

namespace {

// Turns taps on the game-select screen into the state that a match is set up from: saved keys for
// the mode and the drawn opponents, and members for the tab, map and country. A tap on a tab goes
// through SelectTab, which swaps the visible objects and renews the choices that the tab itself
// cannot make. TeamMap, FreeForAllMap and ModeHint then read the members. Two numberings share
// selectedMap, one-based for team maps and zero-based for free-for-all, so a map has to be chosen
// again after a tab change.
void Click() {
    if (SoundController::Static) SoundController::Static->PlayClickSound();
}

// The HasKey test gets a missing key written even when it already reads as the new value; a stored
// value that has not changed costs no write.
void WriteIfChanged(const char* key, int value) {
    if (!SaveManager::HasKey(key) || SaveManager::GetInt(key) != value) SaveManager::SetInt(key, value);
}

}  // namespace

// The country and the name of one opponent share an index suffix, so entry 0 goes to the two keys
// that end in 0. A new draw overwrites the old one index by index.
void ConnectMenu::DostRakipIsimBelirle() {
    std::vector<lobby::Opponent> drawn = lobby::DrawFakeOpponents(lobby::Countries::All());
    for (size_t i = 0; i < drawn.size(); ++i) {
        SaveManager::SetInt(lobby::keys::kRakipUlke + std::to_string(i), drawn[i].country);
        SaveManager::SetString(lobby::keys::kRakipName + std::to_string(i), drawn[i].name);
    }
}

void ConnectMenu::GameSelectEkraniAc() {
    // OnJoinRoomFailed and OnDisconnected return early while this key is 1, so it is cleared
    // before an online attempt from this screen can fail.
    SaveManager::SetInt(lobby::keys::kSingleMode, 0);
    if (QuestController::instance) QuestController::instance->QuestVeriReset();  // the next match announces again
    DostRakipIsimBelirle();
    Click();
    Show({gameSelectEkrani, hangarPerde});
    Hide({girisEkrani});
    ShowText(gameSelectInfo, "");  // the map cards in view choose their map again as they show
}

void ConnectMenu::GameSelectBack() {
    Click();
    Hide({gameSelectEkrani, hangarPerde});
    Show({girisEkrani});
}

// Toggle 0 asks for a random map and toggles from 1 up name one, so the range ends at maps, not
// maps - 1. While there are maps, one of selectedMap and randomMapInt is zero and the other holds
// a one-based number: toggle 3 gives 3 and 0, a draw of 4 gives 0 and 4.
void ConnectMenu::ChooseTeamMap(int toggle) {
    int maps = int(mapsNames.size());
    selectedMap = std::clamp(toggle, 0, maps);
    if (selectedMap == 0 && maps > 0) {
        randomMapInt = Random::Range(1, maps + 1);
        WriteIfChanged(lobby::keys::kRandomMode, 1);
    } else {
        randomMapInt = 0;
        WriteIfChanged(lobby::keys::kRandomMode, 0);
    }
}

// The index is zero-based here, unlike the team toggle. Clearing randomMapInt drops a draw left by
// another tab, while the saved random mode stays as it was.
void ConnectMenu::ChooseMap(int index) {
    randomMapInt = 0;
    selectedMap = lobby::ClampIndex(index, int(mapsNames.size()));
}

void ConnectMenu::ChooseNation(int toggle) {
    auto country = lobby::NationCountry(toggle, kNationToggles);
    // A toggle without a country leaves the earlier selection and its flag as they were.
    if (!country) return;
    selectedRakipUlke = toggle;
    randomUlke = *country;
    // A drawn opponent stays a surprise until the match; a chosen one shows its flag.
    const auto& countries = lobby::Countries::All();
    // The size test also keeps the flag lookup below from reading past the end of the list.
    bool drawn = toggle == 0 || randomUlke >= int(countries.size());
    if (nationRakipBayrak) {
        nationRakipBayrak->gameObject().SetActive(!drawn);
        if (!drawn) nationRakipBayrak->SetFlag(countries[randomUlke].flag);
    }
    if (nationRakipRandom) nationRakipRandom->SetActive(drawn);
}

std::string ConnectMenu::TeamMap() const {
    if (mapsNames.empty()) return {};
    // The sum is the one-based map number whichever member holds it: 0 + 3 - 1 picks index 2, and
    // 4 + 0 - 1 picks index 3.
    return mapsNames[lobby::ClampIndex(randomMapInt + selectedMap - 1, int(mapsNames.size()))];
}

std::string ConnectMenu::FreeForAllMap() const {
    if (mapsNames.empty()) return {};
    return mapsNames[lobby::ClampIndex(selectedMap, int(mapsNames.size()))];
}

}  // namespace fv

namespace fv {

namespace {

void SelectTab(ConnectMenu& m, ConnectMenu::Tab tab) {
    SaveManager::SetInt(lobby::keys::kQuickPlayMode, 1);
    Click();
    m.activeTab = tab;
    using T = ConnectMenu::Tab;
    auto shown = [&](const Ref<Object>& o, bool on) {
        if (o) o->SetActive(on);
    };
    shown(m.quickBattleTDM, tab == T::Team);
    shown(m.quickBattleDM, tab == T::FreeForAll);
    shown(m.quickBattleNation, tab == T::Nation);
    shown(m.quick1vs1, tab == T::VS);
    shown(m.newRoomTDM, tab == T::Team);
    shown(m.newRoomDM, tab == T::FreeForAll);
    shown(m.newRoomNation, tab == T::Nation);
    shown(m.teamMapsRow, tab == T::Team);
    shown(m.ffaMapsRow, tab == T::FreeForAll);
    shown(m.vsMapRow, tab == T::VS);
    shown(m.quickNationPanel, tab == T::Nation);
    // The free-for-all and team cards choose their map again as they show.
    if (tab == T::Nation) {
        // This tab shows no map row, so nothing on it would choose a map. Toggle 0 draws one and
        // replaces a zero-based index left by free-for-all.
        m.ChooseTeamMap(0);
        m.ChooseNation(m.selectedRakipUlke);  // the toggle that is on
    }
    // ChooseTeamMap does not run for this tab, so the key is written directly.
    if (tab == T::VS) SaveManager::SetInt(lobby::keys::kRandomMode, 1);
}

}  // namespace

void ConnectMenu::QuickTeamFight() {
    SelectTab(*this, Tab::Team);
}
void ConnectMenu::QuickDeathMacth() {
    SelectTab(*this, Tab::FreeForAll);
}
void ConnectMenu::NationFight() {
    SelectTab(*this, Tab::Nation);
}
void ConnectMenu::VS() {
    SelectTab(*this, Tab::VS);
}

namespace {

/// The text of `key` with each "{}" replaced by the next value.
std::string Filled(const char* key, std::initializer_list<std::string> values) {
    std::string text = ui::Localization::Text(key);
    // Each value takes the first mark still in the text, so their order matters: "{} to {}" with
    // "A" and "20" becomes "A to 20". Spare values are dropped.
    for (const std::string& value : values)
        if (size_t at = text.find("{}"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

}  // namespace

std::string ConnectMenu::ModeHint() const {
    switch (activeTab) {
        case Tab::Team:
            return randomMapInt ? Filled("lobby.hint_team_random", {}) : Filled("lobby.hint_team_map", {TeamMap()});
        case Tab::FreeForAll: return Filled("lobby.hint_ffa", {FreeForAllMap(), std::to_string(killLimits[1])});
        case Tab::Nation: {
            const auto& countries = lobby::Countries::All();
            // As in ChooseNation, a drawn opponent is not named; the range test also guards the
            // index below.
            if (selectedRakipUlke == 0 || randomUlke < 0 || randomUlke >= int(countries.size()))
                return Filled("lobby.hint_nation", {});
            return Filled("lobby.hint_nation_against",
                          {ui::Localization::Text("country." + countries[randomUlke].flag)});
        }
        case Tab::VS: return Filled("lobby.hint_vs", {});
    }
    return {};
}

}  // namespace fv
