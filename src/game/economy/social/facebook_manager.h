#pragma once
// The game's link to the social network (made on first use, kept across scene loads): the login
// state and the player's name, id and picture, the app link and the score, the friends who play
// and the friend-referral goal derived from their number, and the sharing calls. The social menu
// drives it; the rest of the game only reads it.
//
// The friend goal is set once, on the first friends reply after "FriendSystemRun" was 0 or unset:
// the friends then counted + 3, in "HedefFriendCount". It stands until its reward is collected.
#include "engine/scene/scene.h"
#include "engine/ui/draw_list.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fv {

/// One line of the leaderboard.
struct LeaderboardRow {
    std::string id, name;
    long long score = 0;
};

class FacebookManager : public Component {
public:
    static constexpr const char* kFriendSystemRun = "FriendSystemRun";
    static constexpr const char* kFriendCount = "FriendCount";
    static constexpr const char* kHedefFriendCount = "HedefFriendCount";

    /// The live manager; the first use makes an object "FBManager" for it.
    static Ref<FacebookManager> Instance();
    static inline std::string appID;
    /// Hidden while a screenshot is taken: the match's end-of-match buttons, when a match shows them.
    static inline Ref<Object> butonlarEnd;

    bool IsLoggedIn = false;
    std::optional<std::string> ProfileName;
    std::shared_ptr<const ui::Image> ProfilePic;
    std::string userFacebookID;
    std::string AppLinkURL;
    std::string friendNames;
    std::optional<std::string> scoreText;
    int anlikArkadasSayisi = 0;
    int hedefArkadasSayisi = 0;
    /// A friends reply has arrived since the last login or payout, so the count is known.
    bool friendsKnown = false;

    void Awake() override;

    void InitFB();
    void GetProfile();
    void GetFriendsPlayingTheGame();
    void Share();
    void ShareViaGraph();
    void GiveAchievement();
    void ShareWithUsers();
    void ScreenShot();
    void QueryScores();
    /// Posts the player's score, then asks for the leaderboard; `done` hears the rows, best first,
    /// or nothing when the reply failed or made no sense, or the player is logged out.
    void GetLeaderboard(long long ownScore,
                        const std::function<void(std::optional<std::vector<LeaderboardRow>>)>& done);
    /// The rows of a leaderboard reply; nothing when it is malformed.
    static std::optional<std::vector<LeaderboardRow>> LeaderboardRows(const std::string& reply);
    void Invite() {}
    void RequestPublishAction() {}
    /// After the client signed out: the manager forgets the player too.
    void LoggedOut();

    void ArkadasSistemiReset(int friendCount);
    /// The friends reply's text: each name after a blank, then a blank and their number.
    static std::string FriendNames(const std::vector<std::string>& names);

private:
    void SetInit();
    void AppIdThenScore();
    void Score();
    Routine TakeScreenShot();
};

}  // namespace fv
