#pragma once
// The client of the old web database: per social-network user a copy of the progress, a developer
// gift, a moderation flag and a score table, all spoken as form posts to one script whose address
// and credentials are settings (empty by default: then nothing is sent). The player's own values are
// never uploaded; the stored progress changes only through the reset.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "game/core/web/legacy_records.h"
#include "game/match/player_info.h"

#include <optional>
#include <string>
#include <vector>

namespace fv {

struct Score_Class {
    int _rank;
    std::string _username;
    int _score;
    int _countryID;
};

class RilvexDataBase : public Component {
public:
    static inline Ref<RilvexDataBase> Static;

    std::string PHP_path;
    std::string _usernameUnity, _passwordUnity;
    std::vector<Score_Class> Scores;
    int score = 100;
    int playerLevel = 1;
    std::string playerName;
    int countryID = 0;
    int silahSayisi = 21;
    std::string inventoryList, gunLevelList;
    int armorLevel = 0, rankLevel = 0, totalMoney = 0, totalGold = 0;
    bool facebookReward = false;

    void Awake() override;

    void InitDatabase() { StartRoutine(InitRoutine(), "InitDatabase"); }
    void StartFbSonrasiVeriCek() { StartRoutine(FbSonrasiVeriCek(), "StartFbSonrasiVeriCek"); }
    void GetPlayerDataFromWeb();
    Routine FirstGetPlayerData(std::string username);
    Routine GetPlayerData(std::string username);
    bool FbLoadPlayerLevel(int level);
    void LoadPlayerLevel(int level);
    void LoadMoney(int money);
    void LoadGold(int gold);
    void LoadInvertory(const std::string& text);
    void LoadGunLevels(const std::string& text);
    void LoadKillCount(int n);
    void LoadArmorLevel(int n);
    void LoadRankLevel(int n);
    void LoadDeathCount(int n);
    void LoadDoubleKill(int n);

    Routine GetGiftCountFromServer();
    void CheckDevGift(int giftCount);
    void StartGiveGift(int giftAmount) { StartRoutine(GiveGift(giftAmount), "GiveGift"); }
    Routine CheatControlIEnum();
    void StartCheatControl(int cheatInt);
    void CheatKabul() { StartRoutine(StartCheatKabul(), "StartCheatKabul"); }
    Routine DataReset(std::string username);
    void GetLeaderboard() { StartRoutine(GetScoresToLeaderboard(), "GetScoresToLeaderboard"); }
    void ListLeaders();
    void AddScore(int value);
    void ReportScore(const std::string& username) { StartRoutine(ReportScoreRoutine(username), "ReportScore"); }
    Routine ReportScoreRoutine(std::string username);

    void PrefsHazirla();
    void OrderInvertory();
    void OrderGunLevels();
    void GetArmorLevel();
    void GetRankLevel();
    void StartUpdateDatabase() {}
    void SaveMoneyToWeb() {}

    /// A rectangle given in percent of the screen, in pixels.
    static ui::Rect RectForAllResolations(ui::Rect percent);
    static int FontSizeForAllResolations(float size);

private:
    Routine InitRoutine();
    Routine FbSonrasiVeriCek();
    Routine GiveGift(int amount);
    Routine StartCheatKabul();
    Routine GetScoresToLeaderboard();
    void Write(const legacy::PlayerScore& s, bool first);
    std::vector<std::pair<std::string, std::string>> Credentials() const;
    /// A request's fields: the action, the user when given, and the API credentials.
    std::vector<std::pair<std::string, std::string>> Form(const std::string& action,
                                                          std::optional<std::string> username = std::nullopt) const;
    Routine FetchPlayerScore(std::string username, bool first);
    static std::string SocialId();
    static bool SocialSignedIn();
};

class RilvexLeaderboard : public Component {
public:
    static inline Ref<RilvexLeaderboard> Static;
    std::vector<Ref<PlayerInfo>> playerInfos;
    void Awake() override { Static = Ref<RilvexLeaderboard>(this); }
};

class CheatControl : public Component {
public:
    static inline Ref<CheatControl> Static;
    Ref<Object> cheaterEkrani;
    void Awake() override { Static = Ref<CheatControl>(this); }
    void OpenCheaterEkrani();
    void CheatKabul();
};

class GiftFromDeveloper : public Component {
public:
    static inline Ref<GiftFromDeveloper> Static;
    Ref<Object> devGiftEkrani, devGiftButton;
    Ref<ui::Label> giftAmountLabel;
    int giftAmount = 0;
    void Awake() override { Static = Ref<GiftFromDeveloper>(this); }
    void OpenDevGift();
    void GetDevGift();
};

}  // namespace fv
