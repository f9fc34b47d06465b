/*
 * Turns kill and death events into match counters, lifetime totals, a streak banner and sounds.
 * The session's Awake installs the kill and death hooks that feed its counters, while the combo
 * manager subscribes its own handler to the combo check and creates the session if none exists.
 * The final flush draws on both: it copies the manager's running totals and adds the session's
 * counts to the saved numbers. It also clears the match's experience, so that has to be applied
 * before the call.
 */
#include "game/match/session/combo_manager.h"

#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/economy/quests/quest_controller.h"
#include "game/economy/quests/quest_rules.h"
#include "game/match/room/room_controller.h"
#include "game/player/network/player_network.h"

namespace fv {

namespace keys {
constexpr const char* kKillsStat = "Kills_Stat";
constexpr const char* kDeathsStat = "Deaths_Stat";
constexpr const char* kDoubleKillStat = "DoubleKillStat";  // saved without the underscore of the others
constexpr const char* kTripleKillStat = "TripleKill_Stat";
constexpr const char* kQuadroKillStat = "QuadroKill_Stat";
constexpr const char* kPentaKillStat = "PentaKill_Stat";
constexpr const char* kHeadShotsStat = "HeadShots_Stat";
constexpr const char* kToplananEXP = "ToplananEXP";
constexpr const char* kTotalCoin = "TotalCoin";
}  // namespace keys

// ---- MatchSession ----

void MatchSession::Awake() {
    // A second session destroys its whole game object and leaves the first one's hooks in place.
    if (Static && Static.Get() != this) {
        Object::Destroy(Ref<Object>(&gameObject()));
        return;
    }
    Static = Ref<MatchSession>(this);
    // The soldier books the local player's kills and deaths here while the match lasts.
    SoldierNews::bookKill = [](const KillReward& reward) {
        // The hook captures nothing and looks the session up when a kill arrives, so a kill
        // without a session is dropped.
        if (!Static) return;
        Static->AddEXP(reward.experience);
        if (reward.headShot) Static->AddHeadshotStat();
    };
    SoldierNews::bookDeath = [] {
        if (Static) Static->AddDeathStat();
    };
}

void MatchSession::OnDestroy() {
    // A duplicate turned away by Awake must not clear the hooks that the surviving session still
    // uses.
    if (Static.Get() != this) return;
    Static = {};
    SoldierNews::bookKill = nullptr;
    SoldierNews::bookDeath = nullptr;
}

void MatchSession::FlushToSave() {
    if (auto combo = ComboManager::Static) {
        // These totals were loaded in Start and counted up since, so they replace the saved
        // values: 100 saved plus 7 kills writes 107, and a second flush writes 107 again.
        SaveManager::SetInt(keys::kKillsStat, combo->totalKillSayisi);
        SaveManager::SetInt(keys::kDoubleKillStat, combo->totalDoubleKill);
        SaveManager::SetInt(keys::kTripleKillStat, combo->totalTripleKill);
        SaveManager::SetInt(keys::kQuadroKillStat, combo->totalQuadroKill);
        SaveManager::SetInt(keys::kPentaKillStat, combo->totalPentaKill);
    }
    if (QuestController::instance)
        SaveManager::SetInt(quests::keys::kHeadshotCount, QuestController::instance->GetHeadshotCount());
    // Head shots and deaths are held per match and added to the saved number: 40 saved and 3 new
    // give 43. The reset at the end keeps a second flush from adding the 3 again.
    SaveManager::SetInt(keys::kHeadShotsStat, SaveManager::GetInt(keys::kHeadShotsStat) + _matchHeadShotsStat);
    SaveManager::SetInt(keys::kDeathsStat, SaveManager::GetInt(keys::kDeathsStat) + _matchDeathsStat);
    SaveManager::SetInt(keys::kToplananEXP, 0);  // the caller has applied the match's experience
    SaveManager::SetInt(keys::kTotalCoin, SaveManager::GetInt(keys::kTotalCoin) + _matchCoinsEarned);
    _matchToplananEXP = _matchHeadShotsStat = _matchDeathsStat = _matchCoinsEarned = 0;
}

// ---- ComboManager ----

StreakCall StreakFor(int n) {
    // The seventh and eighth kills swap their sounds: 6 for MONSTER, 5 for ULTRA.
    static const StreakCall table[] = {
        {1, "KILL !", -1},        {2, "DOUBLE KILL !", 0}, {3, "TRIPLE KILL !", 1},
        {4, "QUAD KILL !", 2},    {5, "PENTA KILL !", 3},  {6, "MEGA KILL !", 4},
        {7, "MONSTER KILL !", 6}, {8, "ULTRA KILL !", 5},  {9, "DOMINATING !", 7},
    };
    // Numbers below 1 use the first row and numbers above 9 the last, so a twelfth kill reads
    // index 8 and announces "DOMINATING !" once more.
    if (n < 1) n = 1;
    return table[std::min(n, 9) - 1];
}

void ComboManager::Start() {
    Static = Ref<ComboManager>(this);
    SoldierNews::comboCheck.Subscribe(*this, [this] { ComboCheck(); });
    if (!MatchSession::Static) Object::Create("MatchSession")->Add<MatchSession>();
    // Both fields are static and outlive the component, so values left by an earlier match are
    // cleared here.
    headShotAktif = false;
    comboSayisi = 0;
    totalKillSayisi = SaveManager::GetInt(keys::kKillsStat);
    totalDeathSayisi = SaveManager::GetInt(keys::kDeathsStat);
    totalDoubleKill = SaveManager::GetInt(keys::kDoubleKillStat);
    totalTripleKill = SaveManager::GetInt(keys::kTripleKillStat);
    totalQuadroKill = SaveManager::GetInt(keys::kQuadroKillStat);
    totalPentaKill = SaveManager::GetInt(keys::kPentaKillStat);
    totalHeadShotSayisi = SaveManager::GetInt(keys::kHeadShotsStat);
}

void ComboManager::ComboCheck() {
    ++comboSayisi;
    auto sound = SoundController::Static;
    if (sound) sound->PlayKill();
    ++totalKillSayisi;
    auto rewards = RewardSystem::Static;
    if (rewards) ++rewards->killSayisi;
    int n = comboSayisi;
    // A streak passes through the lower cases on its way up: five kills in a row add one to each
    // of the four multi-kill totals. From the sixth on, only the kill counts grow.
    switch (n) {
        case 2:
            if (QuestController::instance) QuestController::instance->DoubleEkle();
            ++totalDoubleKill;
            if (rewards) ++rewards->doubleSayisi;
            break;
        case 3:
            if (QuestController::instance) QuestController::instance->tripleEkle();
            ++totalTripleKill;
            if (rewards) ++rewards->tripleSayisi;
            break;
        case 4:
            ++totalQuadroKill;
            if (rewards) ++rewards->quadroSayisi;
            break;
        case 5:
            ++totalPentaKill;
            if (rewards) ++rewards->pentaSayisi;
            break;
        default: break;
    }
    // A head shot has been counted in full by now and skips only the banner and its announcement.
    // The flag stays set, so it has to be cleared before a normal kill is announced.
    if (headShotAktif) return;
    StreakCall call = StreakFor(n);
    auto hud = RoomController::Static ? RoomController::Static->hud() : Object::FindObjectOfType<MatchHud>(true);
    auto playSound = [&] {
        if (!sound) return;
        if (call.sound < 0)
            sound->PlayKillAnnouncer();
        else
            sound->PlayCombo(call.sound);
    };
    // Up to four kills the banner comes first; from five on, the sound.
    if (n >= 5) playSound();
    if (hud) hud->ComboTextGoster(call.code, call.text);
    if (n < 5) playSound();
}

}  // namespace fv
