#pragma once
// The menu's leaderboard: everyone who signed in to the player's social network, best lifetime kills
// first, the player's own row in green. Each time it opens it posts the player's kills and asks for
// the board; while logged out it offers the sign-in instead. A late reply to an earlier opening is
// dropped, and a failed or malformed one leaves a line saying so.
#include "engine/scene/component.h"
#include "engine/ui/controls.h"
#include "game/economy/social/facebook_manager.h"

#include <functional>

namespace fv {

class Leaderboard : public Component {
public:
    static constexpr int kShownRows = 8;
    static constexpr const char* kScoreKey = "Kills_Stat";

    Ref<Object> rowsParent;  // the column the rows are made in
    Ref<Object> heading;     // the columns' captions, shown with the rows
    Ref<ui::Label> status;   // loading, failures, the sign-in hint
    Ref<Object> signIn;      // shown while logged out
    std::function<bool()> loggedIn;

    void OnEnable() override;
    /// A sign-in or sign-out while the panel is open asks again.
    void Update() override;
    /// Asks again; what the panel shows comes with the reply.
    void Refresh();
    void ShowRows(const std::vector<LeaderboardRow>& rows);
    /// Shown rows, for the tests: rank, name and score as the panel reads them.
    int shownRows() const;

private:
    void ClearRows();
    bool IsIn() const;
    int asked_ = 0;
    bool wasIn_ = false;
};

/// Builds the leaderboard panel, hidden, under `parent`; its back button runs `back`, and its
/// sign-in button `signIn`.
Ref<Object> BuildLeaderboardPanel(Transform& parent, const ui::Handler& back, ui::Handler signIn);

}  // namespace fv
