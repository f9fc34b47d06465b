/*
 * Shows the menu's score table and keeps it in step with the sign-in state. Opening the panel, or
 * a change of sign-in seen by Update, runs Refresh, which empties the table and either offers the
 * sign-in or sends a request through FacebookManager. The reply goes to ShowRows, which builds one
 * widget row per entry. Each request carries a number, and a reply is used only if its number is
 * still the newest. BuildLeaderboardPanel makes the widgets and links them to the component by
 * name.
 */
#include "game/economy/social/leaderboard.h"

#include "engine/ui/builder.h"
#include "engine/ui/localization.h"
#include "game/core/save_manager.h"
#include "services/social/social_client.h"

namespace fv {

using namespace ui::build;

namespace {

// A row's cells take 70 + 560 + 150 = 780, and two gaps of 16 make 812, which fits the row width
// of 820.
constexpr float kWidth = 900, kHeight = 660, kRowWidth = 820, kRowHeight = 38;

}  // namespace

void Leaderboard::OnEnable() {
    Refresh();
}

// A loggedIn function, when set, takes the place of the client's own answer.
bool Leaderboard::IsIn() const {
    return loggedIn ? loggedIn() : social::SocialClient::Current().IsLoggedIn();
}

// wasIn_ is rewritten by Refresh, so one change of state causes one new request and not one per
// frame.
void Leaderboard::Update() {
    if (IsIn() != wasIn_) Refresh();
}

void Leaderboard::Refresh() {
    // Counted up before the sign-in check, so that signing out also makes a reply still on its way
    // outdated. If request 1 is pending and Refresh runs again, asked_ is 2 and the reply holding
    // 1 is dropped.
    int asked = ++asked_;
    ClearRows();
    bool in = wasIn_ = IsIn();
    if (signIn) signIn->SetActive(!in);
    if (!in) {
        if (status) status->SetKey("leaderboard.sign_in_hint");
        return;
    }
    // Set before the request, so that a reply given during the call is not covered by the loading
    // text.
    if (status) status->SetKey("leaderboard.loading");
    Ref<Leaderboard> self(this);
    FacebookManager::Instance()->GetLeaderboard(SaveManager::GetInt(kScoreKey, 0),
                                                [self, asked](std::optional<std::vector<LeaderboardRow>> rows) {
                                                    // The order matters: self must be tested before its
                                                    // fields are read. A panel that was closed in the
                                                    // meantime ignores the reply, and its next opening
                                                    // asks again.
                                                    if (!self || asked != self->asked_ || !self->isActiveAndEnabled())
                                                        return;
                                                    if (!rows) {
                                                        if (self->status) self->status->SetKey("leaderboard.failed");
                                                        return;
                                                    }
                                                    self->ShowRows(*rows);
                                                });
}

void Leaderboard::ClearRows() {
    if (heading) heading->SetActive(false);
    if (!rowsParent) return;
    // A destroyed row may still be among the children for a while, marked as destroying; shownRows
    // skips those.
    for (auto& child : rowsParent->transform().children()) Object::Destroy(Ref<Object>(&child->gameObject()));
}

// Clears first, so calling it twice does not double the rows. An empty board is a valid reply with
// its own caption, unlike the missing rows that Refresh reports as failed.
void Leaderboard::ShowRows(const std::vector<LeaderboardRow>& rows) {
    ClearRows();
    if (status) status->SetKey(rows.empty() ? "leaderboard.empty" : "leaderboard.caption");
    if (heading) heading->SetActive(!rows.empty());
    if (!rowsParent) return;
    std::string me = FacebookManager::Instance()->userFacebookID;
    // The rows are taken in the order given, and the rank is simply the position. With 20 rows, i
    // runs from 0 to 7 and ranks 1 to 8 appear; a player further down is not shown.
    for (size_t i = 0; i < rows.size() && i < size_t(kShownRows); ++i) {
        const LeaderboardRow& row = rows[i];
        Color color = row.id == me ? ui::theme::kOurs : ui::theme::kText;
        Row("Row" + std::to_string(i + 1))
            .Spacing(16)
            .AlignItems(ui::Align::Middle)
            .Size(kRowWidth, kRowHeight)
            .Children(Label("Rank").Text(std::to_string(i + 1) + ".").Literal().Bold().TextColor(color).Size(70, 36),
                      Label("Name").Text(row.name).Literal().TextColor(color).Size(560, 36),
                      Label("Score").Text(std::to_string(row.score)).Literal().Bold().TextColor(color).Size(150, 36))
            .Build(&rowsParent->transform());
    }
}

int Leaderboard::shownRows() const {
    if (!rowsParent) return 0;
    int n = 0;
    for (auto& child : rowsParent->transform().children())
        if (!child->gameObject().destroying()) ++n;
    return n;
}

// The heading uses the same spacing and cell widths as the rows in ShowRows, so the columns line
// up; change them together. The column is 8 * (38 + 4) = 336 high, enough for eight rows and the
// seven gaps between them.
Ref<Object> BuildLeaderboardPanel(Transform& parent, const ui::Handler& back, ui::Handler signIn) {
    Ref<ui::Label> status;
    Ref<Object> panel = Panel("scoreboardEkrani")
                            .At({0.5f, 0.5f})
                            .Size(kWidth, kHeight)
                            .Title("leaderboard.title", "emoji_events")
                            .Hidden()
                            .Children(Label("Status")
                                          .Key("leaderboard.loading")
                                          .Dim()
                                          .Wrap()
                                          .Centered()
                                          .At({0.5f, 1}, {0, -88})
                                          .Pivot({0.5f, 1})
                                          .Size(kWidth - 80, 72)
                                          .Into(status),
                                      Row("Heading")
                                          .Spacing(16)
                                          .AlignItems(ui::Align::Middle)
                                          .At({0.5f, 1}, {0, -164})
                                          .Pivot({0.5f, 1})
                                          .Size(kRowWidth, 36)
                                          .Hidden()
                                          .Children(Label("Rank").Text("#").Literal().Dim().Size(70, 32),
                                                    Label("Name").Key("leaderboard.player").Dim().Size(560, 32),
                                                    Label("Score").Key("leaderboard.kills").Dim().Size(150, 32)),
                                      Column("Rows")
                                          .Spacing(4)
                                          .At({0.5f, 1}, {0, -204})
                                          .Pivot({0.5f, 1})
                                          .Size(kRowWidth, Leaderboard::kShownRows * (kRowHeight + 4)),
                                      Button("Back")
                                          .Key("menu.back")
                                          .Icon("arrow_back")
                                          .At({0, 0}, {16, 16})
                                          .Pivot({0, 0})
                                          .Size(220, ui::theme::kTarget)
                                          .OnClick(back),
                                      Button(signIn.name)
                                          .Key("social.login")
                                          .Icon("login")
                                          .Primary()
                                          .At({1, 0}, {-16, 16})
                                          .Pivot({1, 0})
                                          .Size(300, ui::theme::kTarget)
                                          .Hidden()
                                          .OnClick(signIn))
                            .Build(&parent);
    // The widgets are found by name, so "Rows", "Heading" and the sign-in handler's name must
    // match those used above. One that is not found leaves its field null, and the component then
    // skips it.
    panel->AddWith<Leaderboard>([&](Leaderboard& l) {
        if (Ref<Transform> rows = panel->transform().Find("Rows")) l.rowsParent = Ref<Object>(&rows->gameObject());
        if (Ref<Transform> heading = panel->transform().Find("Heading"))
            l.heading = Ref<Object>(&heading->gameObject());
        if (Ref<Transform> button = panel->transform().Find(signIn.name)) l.signIn = Ref<Object>(&button->gameObject());
        l.status = status;
    });
    return panel;
}

}  // namespace fv
