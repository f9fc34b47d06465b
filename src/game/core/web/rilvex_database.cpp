/*
 * Posts forms to one script address from routines and applies the replies to the saved values, the
 * wallet and the gift, cheater and score-table screens. A fetch builds its fields with Form, waits
 * on a WebRequest, checks ok, parses the text through the legacy helpers and only then writes
 * anything. Awake has to run first because it fills in the address and credentials, and an empty
 * address ends the fetches before they post. Scores is shared: the table fetch, the score report
 * and the reset clear it, and ListLeaders copies it into the rows.
 */
#include "game/core/web/rilvex_database.h"

#include "engine/os/platform.h"
#include "engine/os/settings.h"
#include "engine/ui/widget.h"
#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/core/web/web_request.h"
#include "game/economy/social/facebook_manager.h"
#include "game/economy/wallet.h"

#include <cmath>

namespace fv {

namespace {

// With no SoundController the click is skipped, so the screens still open and close without sound.
void Click() {
    if (SoundController::Static) SoundController::Static->PlayClickSound();
}

}  // namespace

void RilvexDataBase::Awake() {
    Static = Ref<RilvexDataBase>(this);
    const Settings& settings = Settings::Current();
    // Settings fill only the fields that are still empty, so a value set on the component before
    // Awake wins.
    if (PHP_path.empty()) PHP_path = settings.Text("services.web_database");
    if (_usernameUnity.empty()) _usernameUnity = settings.Text("services.web_database_user");
    if (_passwordUnity.empty()) _passwordUnity = settings.Text("services.web_database_password");
}

std::vector<std::pair<std::string, std::string>> RilvexDataBase::Credentials() const {
    return {{"usernameUnity", _usernameUnity}, {"passwordUnity", _passwordUnity}};
}

// An absent username leaves the field out, while an empty string still sends an empty one.
// Form("GetScores") gives three fields, the action and the two credentials; with a user there are
// four.
std::vector<std::pair<std::string, std::string>> RilvexDataBase::Form(const std::string& action,
                                                                      std::optional<std::string> username) const {
    std::vector<std::pair<std::string, std::string>> fields{{"action", action}};
    if (username) fields.emplace_back("username", *username);
    for (auto& pair : Credentials()) fields.push_back(pair);
    return fields;
}

// Without a FacebookManager the id is an empty string, so a caller that needs a real user has to
// check SocialSignedIn first.
std::string RilvexDataBase::SocialId() {
    auto manager = FacebookManager::Instance();
    return manager ? manager->userFacebookID : std::string();
}

bool RilvexDataBase::SocialSignedIn() {
    auto manager = FacebookManager::Instance();
    return manager && manager->IsLoggedIn;
}

// ---- start-up and fetches ----

Routine RilvexDataBase::InitRoutine() {
    co_await Seconds(1);
    facebookReward = SaveManager::GetInt("FacebookReward") == 1;
    // Both checks need a signed-in user and a stored FacebookReward of exactly 1. They start as
    // separate routines, so neither waits for the other's reply.
    if (SocialSignedIn() && facebookReward) {
        StartRoutine(GetGiftCountFromServer(), "GetGiftCountFromServer");
        StartRoutine(CheatControlIEnum(), "CheatControlIEnum");
    }
}

Routine RilvexDataBase::FbSonrasiVeriCek() {
    co_await Seconds(1.2f);
    if (SocialSignedIn()) {
        StartRoutine(FirstGetPlayerData(SocialId()), "FirstGetPlayerData");
        // The name comes from the local profile as soon as the fetch has been started; it does not
        // depend on the reply.
        if (SM::activeProfile()) playerName = SM::profileName();
        log::Info("FbSonrasiVeriCek()");
    } else {
        log::Info("facebook girisi yapilmamis");
    }
}

void RilvexDataBase::GetPlayerDataFromWeb() {
    if (SocialSignedIn()) {
        StartRoutine(GetPlayerData(SocialId()), "GetPlayerData");
    } else {
        log::Info("facebook girisi yapilmamis");
    }
}

// Uses the guarded fetch: the server's copy is taken only when its level is higher than the saved
// one. The name is passed by value because the routine goes on after its caller has returned.
Routine RilvexDataBase::FirstGetPlayerData(std::string username) {
    log::Info("FirstGetPlayerData");
    co_await FetchPlayerScore(std::move(username), true);
}

// Uses the unguarded fetch: a well-formed reply replaces the saved values even when its level is
// lower.
Routine RilvexDataBase::GetPlayerData(std::string username) {
    co_await FetchPlayerScore(std::move(username), false);
}

Routine RilvexDataBase::FetchPlayerScore(std::string username, bool first) {
    // Without an address or a network the routine ends here, silently and with the saved progress
    // unchanged.
    if (PHP_path.empty() || !Platform::Reachable()) co_return;
    co_await Seconds(0.5f);
    WebRequest request(PHP_path, Form("GetPlayerScore", username));
    co_await request.Sent();
    log::Info("{}", request.text());
    if (!request.ok()) co_return;
    // The whole reply is parsed before the first write, so a broken one cannot leave half of the
    // progress replaced.
    auto parsed = legacy::ParsePlayerScore(request.text(), silahSayisi);
    if (!parsed) {
        log::Warn("[RilvexDataBase] the progress reply is incomplete or malformed; nothing is written");
        co_return;
    }
    // This call both decides and stores the level. When it returns false, none of the other values
    // are written either.
    if (first && !FbLoadPlayerLevel(parsed->level)) co_return;
    Write(*parsed, first);
}

// Replaces the local values without comparing them. On a first fetch FbLoadPlayerLevel has already
// stored the level, so it is skipped here.
void RilvexDataBase::Write(const legacy::PlayerScore& s, bool first) {
    LoadMoney(s.cash);
    LoadInvertory(s.inventory);
    if (!first) LoadPlayerLevel(s.level);
    LoadGold(s.gold);
    LoadGunLevels(s.gunLevels);
    LoadKillCount(s.kills);
    LoadArmorLevel(s.armor);
    LoadRankLevel(s.rank);
    LoadDeathCount(s.deaths);
    LoadDoubleKill(s.doubleKills);
    SaveManager::SetInt("TripleKill_Stat", s.tripleKills);
    SaveManager::SetInt("QuadroKill_Stat", s.quadroKills);
    SaveManager::SetInt("PentaKill_Stat", s.pentaKills);
    SaveManager::SetInt("HeadShots_Stat", s.headShots);
    SaveManager::SetInt("Win_Stat", s.wins);
    SaveManager::SetInt("Lose_Stat", s.losses);
    SaveManager::SetInt("Draw_Stat", s.draws);
}

// Compares the server's level with the saved one and stores it only if it is higher. With 7 saved,
// a reply of 7 returns false and 8 is stored and returns true. Level 0 counts as no record on the
// server, and a missing local level reads as 0, so any positive server level beats it.
bool RilvexDataBase::FbLoadPlayerLevel(int level) {
    if (level == 0) {
        log::Info("veri kaydi yapilmamis.devam etme");
        return false;
    }
    if (SaveManager::GetInt("PlayerLVL", 0) >= level) {
        log::Info("Veriler eski bizdekilerle guncelle");
        return false;
    }
    LoadPlayerLevel(level);
    log::Info("serverdaki verilerle guncelle");
    return true;
}

void RilvexDataBase::LoadPlayerLevel(int level) {
    SaveManager::SetInt("PlayerLVL", level);
}

// A live CoinController takes the amount itself. Without one, the value goes straight to its save
// key and is saved at once. LoadGold follows the same pattern.
void RilvexDataBase::LoadMoney(int money) {
    if (CoinController::Static) {
        CoinController::Static->LoadDataFromWeb(money);
    } else {
        SaveManager::SetInt("TotalCoin", money);
        SaveManager::Save();
    }
}

void RilvexDataBase::LoadGold(int gold) {
    if (CoinController::Static) {
        CoinController::Static->LoadDataFromWebGold(gold);
    } else {
        SaveManager::SetInt("TotalGold", gold);
        SaveManager::Save();
    }
}

void RilvexDataBase::LoadInvertory(const std::string& text) {
    // The loop reads silahSayisi entries, keys SilahAlindi0 to SilahAlindi20 by default, so the
    // decoded list must hold at least that many. LoadGunLevels relies on the same rule.
    auto owned = legacy::DecodeInventory(text, silahSayisi);
    for (int i = 0; i < silahSayisi; ++i) SaveManager::SetInt("SilahAlindi" + std::to_string(i), owned[i]);
}

void RilvexDataBase::LoadGunLevels(const std::string& text) {
    auto levels = legacy::DecodeGunLevels(text, silahSayisi);
    for (int i = 0; i < silahSayisi; ++i) SaveManager::SetInt("SilahSeviye" + std::to_string(i), levels[i]);
}

void RilvexDataBase::LoadKillCount(int n) {
    SaveManager::SetInt("Kills_Stat", n);
}
void RilvexDataBase::LoadArmorLevel(int n) {
    SaveManager::SetInt("ArmorSeviye", n);
}
void RilvexDataBase::LoadRankLevel(int n) {
    SaveManager::SetInt("RankType", n);
}

void RilvexDataBase::LoadDeathCount(int n) {
    SaveManager::SetInt("Deaths_Stat", n);
    log::Info("Loaded Death Count: {}", n);
}

void RilvexDataBase::LoadDoubleKill(int n) {
    SaveManager::SetInt("DoubleKillStat", n);
}

// ---- gifts and the cheater notice ----

Routine RilvexDataBase::GetGiftCountFromServer() {
    log::Info("CheckDevGift");
    // The address and network are checked before the delay, so an offline start costs no wait and
    // raises no error.
    if (PHP_path.empty() || !Platform::Reachable()) co_return;
    co_await Seconds(0.5f);
    auto fields = Form("CheckGift", SocialId());
    WebRequest request(PHP_path, fields);
    co_await request.Sent();
    if (!request.ok()) co_return;
    // A reply that is not an integer is dropped, and the gift button stays as it was.
    if (auto count = legacy::ParseInteger(request.text())) CheckDevGift(*count);
}

// The amount is stored before the button is shown because OpenDevGift reads it for the label. A
// count of 0 or less changes nothing on screen, and neither does a positive one while the gift
// component is absent.
void RilvexDataBase::CheckDevGift(int giftCount) {
    if (giftCount > 0 && GiftFromDeveloper::Static) {
        GiftFromDeveloper::Static->giftAmount = giftCount;
        Show(GiftFromDeveloper::Static->devGiftButton);
        log::Info("GIFT VAR");
    } else {
        log::Info("GIFT YOk");
    }
}

// Asks the server to set the gift to 0 and adds the coins only after it answers 1. Paying after
// the confirmation means that a failed or refused request adds nothing.
Routine RilvexDataBase::GiveGift(int amount) {
    if (PHP_path.empty()) co_return;
    auto fields = Form("GiftReset", SocialId());
    fields.emplace_back("gift", "0");
    WebRequest request(PHP_path, fields);
    co_await request.Sent();
    auto reply = request.ok() ? legacy::ParseInteger(request.text()) : std::nullopt;
    // An empty optional never equals 1, so a failed request or unreadable reply skips both
    // branches. Any other integer is logged as a refusal.
    if (reply == 1) {
        log::Info("Gift verildi");
        if (CoinController::Static) CoinController::Static->AddCoin(amount);
    } else if (reply) {
        log::Info("Gift verilemedi hata");
    }
}

// Works like the gift check, but its number goes to StartCheatControl, where a value above 0 opens
// the cheater notice.
Routine RilvexDataBase::CheatControlIEnum() {
    log::Info("CheatControl");
    if (PHP_path.empty() || !Platform::Reachable()) co_return;
    co_await Seconds(0.5f);
    auto fields = Form("CheckCheat", SocialId());
    WebRequest request(PHP_path, fields);
    co_await request.Sent();
    if (!request.ok()) co_return;
    if (auto cheat = legacy::ParseInteger(request.text())) StartCheatControl(*cheat);
}

void RilvexDataBase::StartCheatControl(int cheatInt) {
    if (cheatInt > 0 && CheatControl::Static) Show(CheatControl::Static->cheaterEkrani);
}

// Posts a cheat value of 0 for the user and, only on a reply of 1, starts DataReset. That step
// erases the saved progress and closes the game, so no other reply may lead there.
Routine RilvexDataBase::StartCheatKabul() {
    if (PHP_path.empty()) co_return;
    auto fields = Form("CheatKabul", SocialId());
    fields.emplace_back("cheat", "0");
    WebRequest request(PHP_path, fields);
    co_await request.Sent();
    auto reply = request.ok() ? legacy::ParseInteger(request.text()) : std::nullopt;
    if (reply == 1) {
        log::Info("Cheat verildi");
        StartRoutine(DataReset(SocialId()), "DataReset");
    } else if (reply) {
        log::Info("Cheat verilemedi hata");
    }
}

// Clears the local save first, then posts zeroed progress under the same user, and quits. The
// address is not tested here; StartCheatKabul has done so before starting it.
Routine RilvexDataBase::DataReset(std::string username) {
    SaveManager::DeleteAll();
    Scores.clear();
    std::vector<std::pair<std::string, std::string>> fields = {{"action", "AddMoney"},
                                                               {"username", username},
                                                               {"score", "0"},
                                                               {"inventory", legacy::kResetInventory},
                                                               {"playerLevel", "0"},
                                                               {"gold", "0"},
                                                               {"gunLevel", legacy::ResetGunLevels(silahSayisi)}};
    for (auto& pair : Credentials()) fields.push_back(pair);
    for (const char* key : {"killCount", "armor", "rank", "death", "doubleKill", "triple", "quadro", "penta", "head",
                            "win", "lose", "draw"}) {
        fields.emplace_back(key, "0");
    }
    WebRequest request(PHP_path, fields);
    co_await request.Sent();
    log::Info("{}", request.text());
    // The wait and the quit follow whatever the reply was; the game does not go on running with
    // its save erased.
    co_await Seconds(1);
    Platform::Quit();
}

// ---- the score table ----

Routine RilvexDataBase::GetScoresToLeaderboard() {
    // Cleared before the address check, so a fetch that fails leaves the list empty. ListLeaders
    // is then not called, and rows already on screen keep their text.
    Scores.clear();
    if (PHP_path.empty()) co_return;
    auto fields = Form("GetScores");
    WebRequest request(PHP_path, fields);
    co_await request.Sent();
    log::Info("{}", request.text());
    if (!request.ok()) co_return;
    for (const auto& s : legacy::ParseScores(request.text()))
        Scores.push_back({s.rank, s.username, s.score, s.countryID});
    ListLeaders();
}

void RilvexDataBase::ListLeaders() {
    if (!RilvexLeaderboard::Static) return;
    auto& rows = RilvexLeaderboard::Static->playerInfos;
    // The table is filled only if every score has a row: 12 scores for 10 rows write nothing. With
    // 8 scores for 10 rows, the last two rows keep what they showed.
    if (rows.empty() || rows.size() < Scores.size()) return;
    for (size_t k = 0; k < Scores.size(); ++k) {
        PlayerInfo* row = rows[k].Get();
        // A missing row is skipped together with its score, so the later scores stay on their own
        // rows.
        if (!row) continue;
        if (row->rank) row->rank->SetText(std::to_string(Scores[k]._rank));
        if (row->name) row->name->SetText(Scores[k]._username);
        if (row->kill) row->kill->SetText(std::to_string(Scores[k]._score));
        row->SetCountry(Scores[k]._countryID);
    }
}

// Adds to the running total in the member, which begins at 100, and stores the sum: a first
// AddScore(5) saves 105.
void RilvexDataBase::AddScore(int value) {
    score += value;
    SaveManager::SetInt("score", score);
}

Routine RilvexDataBase::ReportScoreRoutine(std::string username) {
    Scores.clear();
    if (PHP_path.empty()) co_return;
    // This form holds no credentials, hence the false for carriesSecret. The score is read when
    // the form is built, so later AddScore calls do not change the post.
    WebRequest request(PHP_path, {{"action", "AddScore"}, {"username", username}, {"score", std::to_string(score)}},
                       false);
    co_await request.Sent();
    log::Info("{}", request.text());
    // The name is remembered only after a good reply, so a failed report leaves the earlier
    // registration in place.
    if (request.ok()) SaveManager::SetString("RegisteredUsername", username);
}

// ---- the player's own values, for an upload that the database no longer takes ----

void RilvexDataBase::PrefsHazirla() {
    // A missing level reads as 1 here, unlike the 0 in FbLoadPlayerLevel, where it must lose to
    // any real server level.
    playerLevel = SaveManager::GetInt("PlayerLVL", 1);
    playerName = SM::profileName();
    countryID = SaveManager::GetInt("UlkeInt", 0);
}

// Gathers the flags in weapon order, the same index and keys that LoadInvertory writes, so
// position i in the encoded list stands for weapon i.
void RilvexDataBase::OrderInvertory() {
    std::vector<int> owned;
    owned.reserve(silahSayisi);
    for (int i = 0; i < silahSayisi; ++i) owned.push_back(SaveManager::GetInt("SilahAlindi" + std::to_string(i)));
    inventoryList = legacy::EncodeInventory(owned);
}

// Mirrors LoadGunLevels in the same way, with one level per weapon index.
void RilvexDataBase::OrderGunLevels() {
    std::vector<int> levels;
    levels.reserve(silahSayisi);
    for (int i = 0; i < silahSayisi; ++i) levels.push_back(SaveManager::GetInt("SilahSeviye" + std::to_string(i)));
    gunLevelList = legacy::EncodeGunLevels(levels);
}

void RilvexDataBase::GetArmorLevel() {
    armorLevel = SaveManager::GetInt("ArmorSeviye", 0);
}
void RilvexDataBase::GetRankLevel() {
    rankLevel = SaveManager::GetInt("RankType", 0);
}

// The right and bottom edges are start plus size, scaled by the screen. On 1920 by 1080, a start
// of 10, 20 with width and height 50 gives the corners 192, 216 and 1152, 756.
ui::Rect RilvexDataBase::RectForAllResolations(ui::Rect percent) {
    float w = static_cast<float>(ui::Ui::screenWidth()), h = static_cast<float>(ui::Ui::screenHeight());
    return {percent.x0 * w / 100, percent.y0 * h / 100, (percent.x0 + percent.width()) * w / 100,
            (percent.y0 + percent.height()) * h / 100};
}

// Scales a size meant for a 1920 pixel wide screen by width alone: 30 becomes 20 at 1280. By
// default nearbyint rounds halves to the even number, so 15 at 1600 gives 12.5 and then 12.
int RilvexDataBase::FontSizeForAllResolations(float size) {
    return static_cast<int>(std::nearbyint(static_cast<float>(ui::Ui::screenWidth()) * size / 1920.0f));
}

// ---- the screens ----

void CheatControl::OpenCheaterEkrani() {
    Show(cheaterEkrani);
    Click();
}

// Only closes the notice. The post and the reset start from RilvexDataBase::CheatKabul.
void CheatControl::CheatKabul() {
    Click();
    Hide(cheaterEkrani);
}

void GiftFromDeveloper::OpenDevGift() {
    // The label is refreshed at each opening, so it shows the amount CheckDevGift stored last.
    if (giftAmountLabel) giftAmountLabel->SetText(std::to_string(giftAmount));
    Show(devGiftEkrani);
    Click();
}

void GiftFromDeveloper::GetDevGift() {
    // The button goes with the screen, so the gift cannot be opened again until CheckDevGift shows
    // it. The coins come from RilvexDataBase::StartGiveGift.
    Hide(devGiftEkrani, devGiftButton);
    Click();
}

}  // namespace fv
