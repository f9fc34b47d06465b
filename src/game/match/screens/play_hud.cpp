// The HUD over the fight: vitals and cash top left, the score and clock top centre, the round's
// buttons and the kill feed top right, ammunition bottom centre, and the crosshair with its short
// effects in the middle.
#include "engine/ui/theme.h"
#include "game/match/chat/multiplayer_chat.h"
#include "game/match/hud/ngui_control.h"
#include "game/match/screens/match_ui.h"
#include "services/rooms/rooms.h"

namespace fv::match_ui {

using namespace ui::build;
namespace theme = ui::theme;

namespace {

// Builds row i of the kill feed and stores its parts in n.feed[i], so that a kill can be written
// to a row by its index. Rows hang from the panel's top right corner, 48 units apart and 42 high:
// row 0 starts at 0, row 1 at -48 and row 2 at -96, with 6 units between them. Inside a row the
// killer's name ends at 168, the icon covers 176 to 206, the victim's name 214 to 342 and the
// streak badge 348 to 392 of the 400 units. The killer's name is aligned to its end so that it
// sits against the icon.
Node FeedRowNode(NGUI_Control& n, int i) {
    // PlayHud sizes n.feed before it calls this, and nothing here checks i. The widgets are stored
    // through references into this element, so the feed must not be resized while the rows are
    // being built, or those references would dangle.
    NGUI_Control::FeedRow& row = n.feed[static_cast<size_t>(i)];
    return Panel("FeedRow" + std::to_string(i))
        .Card()
        .At({1, 1}, {0, -48.0f * static_cast<float>(i)})
        .Size(400, 42)
        .Hidden()
        .With(Keep(row.reportBG))
        .Children(Label("Killer")
                      .Literal()
                      .Bold()
                      .FontSize(theme::kSmallSize)
                      .Align(ui::Align::End)
                      .At({0, 0.5f}, {10, 0})
                      .Size(158, 36)
                      .Into(row.vuranNGUI),
                  Icon("my_location", "Weapon").At({0, 0.5f}, {176, 0}).Size(30, 30).Into(row.weaponIcon),
                  Label("Victim")
                      .Literal()
                      .FontSize(theme::kSmallSize)
                      .At({0, 0.5f}, {214, 0})
                      .Size(128, 36)
                      .Into(row.vurulanNGUI),
                  Sprite("Streak")
                      .Fill(theme::kAccent)
                      .Radius(8)
                      .At({1, 0.5f}, {-8, 0})
                      .Size(44, 30)
                      .Hidden()
                      .With(Keep(row.strikeGO))
                      .Children(Label()
                                    .Bold()
                                    .FontSize(theme::kSmallSize)
                                    .TextColor(theme::kTextOnAccent)
                                    .Centered()
                                    .Stretch()
                                    .Into(row.strikeLabel)));
}

// Builds quest slot i with a title above, a bar and a progress figure below. Slots stack down from
// the panel's top edge, starting at -12 and 62 units apart, so their tops are at -12, -74 and
// -136. The third slot ends at -196, which just fits the quest panel's height of 204; a fourth
// would need a taller panel.
Node QuestSlot(NGUI_Control& n, int i) {
    // Unlike n.feed, questSlots is not sized by PlayHud. It is used as it stands and has to hold
    // at least three entries, one for each call.
    NGUI_Control::QuestSlotWidgets& w = n.questSlots[static_cast<size_t>(i)];
    return Panel("QuestSlot" + std::to_string(i))
        .Clear()
        .At({0, 1}, {16, -12 - 62.0f * static_cast<float>(i)})
        .Size(368, 60)
        .Children(Label("QuestTitle").FontSize(theme::kSmallSize).At({0, 1}).Size(368, 28).Into(w.title),
                  Progress("QuestBar").Fill(theme::kAccent).At({0, 0}, {0, 6}).Size(300, 18).Into(w.slider),
                  Label("QuestProgress")
                      .Bold()
                      .FontSize(theme::kSmallSize)
                      .Align(ui::Align::End)
                      .At({1, 0}, {0, 0})
                      .Size(120, 30)
                      .Into(w.progress));
}

// Builds the crosshair from four bars and a centre dot, with the hit marker over them. Index 0 is
// the upper bar, 1 the lower, 2 the left, 3 the right and 4 the dot; keep this order, since
// n.crosshairs tells the bars apart by index alone. The marker lies in the same panel but has its
// own hidden flag, so it can flash without touching the bars, while hiding crosshairGO takes the
// marker away too.
Node Crosshair(NGUI_Control& n) {
    // Sized before the first bar is made, because each bar is stored through a reference to its
    // element. Growing the vector between bars could move the elements and leave those references
    // dangling.
    n.crosshairs.resize(5);
    // The offset counts from the middle and the size is width, then height: the upright bars are
    // {4, 18} and the level ones {18, 4}. Opposite bars mirror each other at 22 units from the
    // middle, which leaves the gap around the dot.
    auto bar = [&](int i, Vec2 at, Vec2 size) {
        return Sprite("Cross" + std::to_string(i))
            .Fill(Color{1, 1, 1, 1})
            .Radius(1.5f)
            .Pos(at.x, at.y)
            .Size(size.x, size.y)
            .With(Keep(n.crosshairs[static_cast<size_t>(i)]));
    };
    return Panel("Crosshair")
        .Clear()
        .With(Keep(n.crosshairGO))
        .At({0.5f, 0.5f})
        .Size(100, 100)
        .Children(bar(0, {0, 22}, {4, 18}), bar(1, {0, -22}, {4, 18}), bar(2, {-22, 0}, {18, 4}),
                  bar(3, {22, 0}, {18, 4}), bar(4, {0, 0}, {4, 4}),
                  Icon("close", "HitMarker").At({0.5f, 0.5f}).Size(56, 56).Hidden().With(Keep(n.aimHitGO)));
}

}  // namespace

// Builds the HUD over the fight and stores the widgets that change during play in the controller's
// fields. The vectors are sized first, then the damage labels are made, then the tree is listed
// from back to front: the screen tints come first and lie under the rest, the damage labels come
// last and lie on top. Parts that answer an event, such as the combo card, the pop-ups and the
// video buttons, start hidden and wait to be shown through their fields.
Node PlayHud(NGUI_Control& n) {
    // Three entries for the three FeedRowNode calls below, whose panel is 3 * 48 units high.
    // Another row needs a change in all three places.
    n.feed.resize(3);
    // The loop below takes its count from this size, so it has to be set first; with an empty
    // vector no damage label would be built. Six labels let up to six figures be on screen at once
    // before one has to be reused.
    n.hudTexts.resize(6);
    // Made ahead of the main tree because a loop fills it, and passed as the last child so that
    // the figures are drawn over the other read-outs.
    PanelSpec effects = Panel("Effects").Clear().Stretch();
    // Label Damage0 goes into hudTexts[0] and so on up to Damage5. They share the middle of the
    // screen at first, so whoever shows one also has to place it. Into works on the vector's
    // elements, so the vector keeps its size from here on.
    for (size_t i = 0; i < n.hudTexts.size(); ++i)
        effects.Child(Label("Damage" + std::to_string(i))
                          .Literal()
                          .Bold()
                          .FontSize(theme::kBodySize)
                          .At({0.5f, 0.5f})
                          .Size(120, 36)
                          .Hidden()
                          .Into(n.hudTexts[i]));
    // Makes a tint over the whole screen for a short glow. It starts both hidden and at alpha 0,
    // so showing it takes two steps: clearing the hidden flag and raising the alpha. With just one
    // of them done nothing is seen.
    auto overlay = [](const char* name, Color c, Ref<ui::Widget>& field) {
        // The field comes in by reference because Keep writes the widget into it. Taken by value,
        // the widget would land in a copy and the controller's field would stay empty.
        return Sprite(name).Fill(c).Stretch().Alpha(0).Hidden().With(Keep(field));
    };
    // Places are offsets from an anchor, with y pointing up, and the columns are spaced by hand.
    // On the left the vitals cover -24 to -128, the cash -140 to -192, and the chat buttons start
    // at -204, with 12 units between them; a taller card means moving those below it. Some parts
    // share a place: the feed and the quest panel, the combo and the headshot cards, and the three
    // buttons at -232. If two of these are shown together, the later one in the list covers the
    // earlier.
    return Panel("Play").Clear().Stretch().Children(
        overlay("KitGlow", Color::Hex(0x5FD34A55), n.hpEffect),
        overlay("StealGlow", Color::Hex(0xE5484D44), n.hpVampireEffect),
        overlay("ArmorGlow", Color::Hex(0x4A9BE544), n.armorVampireEffect),
        Panel("Vitals")
            .Card()
            .At({0, 1}, {24, -24})
            .Size(264, 104)
            .Hidden()  // until the first spawn
            .With(Keep(n.playerHealthArmorGO))
            .Children(
                Icon("favorite", "HealthIcon").At({0, 1}, {16, -14}).Size(34, 34).Tint(theme::kOurs),
                Progress("Health").Fill(theme::kOurs).At({0, 1}, {56, -18}).Size(124, 26).Into(n.hpSlider),
                Label("HealthText").Bold().Align(ui::Align::End).At({1, 1}, {-12, -12}).Size(66, 38).Into(n.hpText),
                Icon("add", "Regenerating")
                    .At({0, 1}, {150, -16})
                    .Size(30, 30)
                    .Tint(theme::kOurs)
                    .Hidden()
                    .With(Keep(n.canDoldurEffect)),
                Icon("monitor_heart", "HealthAlarm")
                    .At({0, 1}, {16, -14})
                    .Size(34, 34)
                    .Tint(theme::kTheirs)
                    .Hidden()
                    .With(Keep(n.healthAlarm)),
                Icon("shield", "ArmorIcon").At({0, 0}, {16, 14}).Size(34, 34).Tint(Color::Hex(0x6FB3FFFF)),
                Progress("Armor").Fill(Color::Hex(0x6FB3FFFF)).At({0, 0}, {56, 18}).Size(124, 26).Into(n.armorSlider),
                Label("ArmorText").Bold().Align(ui::Align::End).At({1, 0}, {-12, 12}).Size(66, 38).Into(n.armorText),
                Icon("add", "ArmorRegenerating")
                    .At({0, 0}, {150, 16})
                    .Size(30, 30)
                    .Tint(Color::Hex(0x6FB3FFFF))
                    .Hidden()
                    .With(Keep(n.armorRegeneretionEffect))),
        Panel("Cash")
            .Card()
            .At({0, 1}, {24, -140})
            .Size(264, 52)
            .Children(Icon("payments", "CashIcon").At({0, 0.5f}, {12, 0}).Size(28, 28).Tint(theme::kOurs),
                      Label("MatchCash")
                          .Bold()
                          .FontSize(theme::kSmallSize)
                          .At({0, 0.5f}, {46, 0})
                          .Size(94, 40)
                          .Into(n.cashText),
                      Sprite("CoinGlow")
                          .Fill(theme::kAccent.WithAlpha(0.45f))
                          .Radius(20)
                          .At({0, 0.5f}, {140, 0})
                          .Size(40, 40)
                          .Hidden()
                          .With(Keep(n.odulEffectSprite)),
                      Icon("monetization_on", "CoinIcon").At({0, 0.5f}, {146, 0}).Size(28, 28).Tint(theme::kAccent),
                      Label("Wallet")
                          .FontSize(theme::kSmallSize)
                          .At({0, 0.5f}, {180, 0})
                          .Size(78, 40)
                          .Into(n.toplamCoinText)),
        Row("ChatButtons")
            .At({0, 1}, {24, -204})
            .Size(2 * 64 + 12, 64)
            .Spacing(12)
            .Children(IconButton("chat", "", "ChatButton").Size(64, 64).OnClick([r = Ref<NGUI_Control>(&n)] {
                // The chat is two links away from the controller, and the button can be tapped
                // before either link is set. The tests run from left to right and stop at the
                // first empty one, so such a tap does nothing instead of following a null.
                if (r && r->rc && r->rc->mc) r->rc->mc->Chat();
            }),
                      IconButton("forum", "", "TeamChatButton").Size(64, 64).OnClick([r = Ref<NGUI_Control>(&n)] {
                          // Walks the same chain as the chat button. The links are read again at
                          // each tap and not captured when the button is built, so a chat that is
                          // attached later is still found.
                          if (r && r->rc && r->rc->mc) r->rc->mc->TeamChat();
                      })),
        Panel("RoomName")
            .Clear()
            .At({0, 1}, {176, -218})
            .Size(180, 36)
            .Hidden()
            .With(Keep(n.roomNameGO))
            .Children(Icon("lock", "RoomLock").At({0, 0.5f}).Size(24, 24).Tint(theme::kTextDim),
                      Label("RoomTitle")
                          .Literal()
                          .Dim()
                          .FontSize(theme::kSmallSize)
                          .At({0, 0.5f}, {32, 0})
                          .Size(148, 32)
                          .Into(n.roomNameLabel)),
        // Who is in the room, under the score: the own name first, so that a long list never
        // leaves it out, then the others' in the room's order, drawn as they are.
        Label("RoomPlayers")
            .Bind([] {
                // The lambda captures nothing and asks for the room client whenever it runs, so
                // the text follows players who join or leave without the controller having to
                // write it.
                const rooms::RoomClient& room = rooms::Rooms::client();
                // Null while there is no local player. The list then starts empty, no player in
                // the loop equals null, and so the others are still listed.
                const rooms::Player* me = room.localPlayer();
                std::string names = me ? me->nickname : std::string();
                // The own player is skipped by pointer and not by nickname, so another player with
                // the same name still appears. This relies on localPlayer being the same object as
                // the one in the list. The comma depends on whether something has been written
                // already: own name Ann with Bo and Cy gives "Ann, Bo, Cy", and without a local
                // player the result is "Bo, Cy" with no leading comma.
                for (const rooms::Player* p : room.players())
                    if (p != me) names += (names.empty() ? "" : ", ") + p->nickname;
                return names;
            })
            .Literal()
            .Dim()
            .FontSize(theme::kSmallSize - 4)
            .Centered()
            .At({0.5f, 1}, {0, -98})
            .Size(380, 24),
        Panel("Score")
            .Card()
            .At({0.5f, 1}, {0, -24})
            .Size(380, 72)
            .With(Keep(n.scoreGO))
            .Children(Sprite("TeamAFlag").At({0, 0.5f}, {12, 0}).Size(40, 30).Hidden().Into(n.teamASpriteInGame),
                      Label("ScoreA")
                          .Bold()
                          .FontSize(theme::kTitleSize)
                          .TextColor(theme::kOurs)
                          .Centered()
                          .At({0, 0.5f}, {60, 0})
                          .Size(68, 56)
                          .Into(n.scoreLabel_A),
                      Label("RoundClock")
                          .Bold()
                          .FontSize(theme::kTitleSize)
                          .Centered()
                          .At({0.5f, 0.5f})
                          .Size(120, 56)
                          .Into(n.timeLabel),
                      Label("ScoreB")
                          .Bold()
                          .FontSize(theme::kTitleSize)
                          .TextColor(theme::kTheirs)
                          .Centered()
                          .At({1, 0.5f}, {-60, 0})
                          .Size(68, 56)
                          .Into(n.scoreLabel_B),
                      Sprite("TeamBFlag").At({1, 0.5f}, {-12, 0}).Size(40, 30).Hidden().Into(n.teamBSpriteScoreInGame)),
        Row("RoundButtons")
            .At({1, 1}, {-24, -24})
            .Size(3 * 76 + 2 * 12, 76)
            .Spacing(12)
            .With(Keep(n.butonlar))
            .Children(IconButton("assignment", "", "Quests").Size(76, 76).OnClick(NGUI_HANDLER(n, Quests_Ac_Kapa)),
                      IconButton("leaderboard", "", "Scoreboard").Size(76, 76).OnClick(NGUI_HANDLER(n, ScoreboardShow)),
                      IconButton("settings", "", "Settings").Size(76, 76).OnClick(NGUI_HANDLER(n, Setting_Open))),
        Icon("priority_high", "QuestDone")
            .At({1, 1}, {-252, -20})
            .Size(26, 26)
            .Tint(theme::kAccent)
            .Hidden()
            .With(Keep(n.questIcon_Aktif)),
        Sprite("QuestIdle").At({1, 1}, {-252, -20}).Size(1, 1).Alpha(0).Hidden().With(Keep(n.questIcon_Pasif)),
        Panel("Feed")
            .Clear()
            .With(Keep(n.feedGO))
            .At({1, 1}, {-24, -128})
            .Size(400, 3 * 48)
            .Children(FeedRowNode(n, 0), FeedRowNode(n, 1), FeedRowNode(n, 2)),
        Panel("Quests")
            .Card()
            .At({1, 1}, {-24, -128})
            .Size(400, 204)
            .Hidden()
            .With(Keep(n.QuestlerGO))
            .Children(QuestSlot(n, 0), QuestSlot(n, 1), QuestSlot(n, 2)),
        Panel("Ammo")
            .Card()
            .With(Keep(n.ammoGO))
            .At({0.5f, 0}, {-120, 24})
            .Size(220, 64)
            .Children(Icon("inventory_2", "AmmoIcon").At({0, 0.5f}, {14, 0}).Size(30, 30).Tint(theme::kTextDim),
                      Label("AmmoText")
                          .Bold()
                          .FontSize(theme::kTitleSize)
                          .Centered()
                          .At({0.5f, 0.5f}, {18, 0})
                          .Size(160, 56)
                          .Into(n.WeaponAndAmmoText)),
        Crosshair(n),
        // A sniper's charge under the automatic trigger, just below the crosshair.
        Progress("SniperCharge")
            .Fill(theme::kAccent)
            .At({0.5f, 0.5f}, {0, -54})
            .Size(120, 10)
            .Hidden()
            .Into(n.fireSlider),
        Panel("Indicator")
            .Clear()
            .At({0.5f, 0.5f})
            .Size(10, 10)
            .Hidden()
            .With(Keep(n.IndicatorTransform))
            .Children(Icon("keyboard_arrow_up", "IndicatorArrow")
                          .At({0.5f, 0.5f}, {0, 130})
                          .Size(72, 72)
                          .Tint(theme::kTheirs)),
        Panel("TargetBar")
            .Clear()
            .At({0.5f, 0.5f}, {0, 74})
            .Size(160, 20)
            .Hidden()
            .With(Keep(n.energyBarGo))
            .Children(Progress("TargetHealth").Fill(theme::kTheirs).Value(1).At({0, 1}).Size(160, 13).Into(n.enemyBar),
                      Progress("TargetArmor")
                          .Fill(Color::Hex(0x6FB3FFFF))
                          .Value(0)
                          .At({0, 0})
                          .Size(160, 5)
                          .Into(n.armorBarScript)),
        // Up while the crosshair rests on an advertising board: a picture of the moment to share.
        IconButton("photo_camera", "", "ScreenShot")
            .At({1, 0.5f}, {-24, 150})
            .Size(76, 76)
            .Hidden()
            .OnClick(NGUI_HANDLER(n, ScreenShotAl))
            .With(Keep(n.screenShotGo)),
        Panel("Combo")
            .Card()
            .At({0.5f, 0.5f}, {0, -130})
            .Size(400, 92)
            .Hidden()
            .With(Keep(n.comboKillGO))
            .Children(
                [&] {
                    // The phrase for each streak label, by index: 0 is the double kill and 7 the
                    // top streak. The loop runs over comboSprites and reads this array with the
                    // same index, so comboSprites must not hold more than these eight entries. A
                    // longer one needs its phrases added here first.
                    static constexpr const char* kStreaks[] = {"hud.double_kill", "hud.triple_kill", "hud.quad_kill",
                                                               "hud.penta_kill",  "hud.mega_kill",   "hud.monster_kill",
                                                               "hud.ultra_kill",  "hud.top_streak"};
                    // The words lie on top of one another in one box of 316 by 50, so a new streak
                    // has to hide the word before it, or the two are drawn over each other. The
                    // box ends at 328 of the card's 400 units and the count starts at 338, which
                    // keeps the two apart.
                    PanelSpec words = Panel("StreakWords").Clear().At({0, 1}, {12, -4}).Size(316, 50);
                    // Each label is kept at the index of its phrase, so the streak that picks an
                    // entry of comboSprites also picks the right words.
                    for (size_t i = 0; i < n.comboSprites.size(); ++i)
                        words.Child(Label(std::string("Streak") + std::to_string(i))
                                        .Key(kStreaks[i])
                                        .Bold()
                                        .FontSize(theme::kTitleSize)
                                        .TextColor(theme::kAccent)
                                        .Centered()
                                        .Stretch()
                                        .Hidden()
                                        .With(Keep(n.comboSprites[i])));
                    // The lambda is called on the spot, which lets a loop supply a single entry of
                    // the surrounding list of children. It runs while the tree is being put
                    // together, so capturing n by reference holds.
                    return words;
                }(),
                Label("ComboText")
                    .Literal()
                    .FontSize(theme::kSmallSize)
                    .Centered()
                    .At({0, 0}, {12, 6})
                    .Size(316, 30)
                    .Into(n.combotext),
                Label("ComboCount")
                    .Bold()
                    .FontSize(theme::kTitleSize)
                    .TextColor(theme::kAccent)
                    .Centered()
                    .At({1, 0.5f}, {-14, 0})
                    .Size(48, 48)
                    .Into(n.comboKillSayisitext)),
        Panel("Headshot")
            .Card()
            .At({0.5f, 0.5f}, {0, -130})
            .Size(300, 70)
            .Hidden()
            .With(Keep(n.comboKill_Headshot))
            .Children(Icon("gps_fixed", "HeadshotIcon").At({0, 0.5f}, {18, 0}).Size(40, 40).Tint(theme::kTheirs),
                      Label("HeadshotText")
                          .Key("hud.headshot")
                          .Bold()
                          .FontSize(theme::kTitleSize)
                          .Centered()
                          .At({0.5f, 0.5f}, {24, 0})
                          .Size(220, 56)),
        Label("CoinPopUp")
            .Literal()
            .Bold()
            .FontSize(theme::kTitleSize)
            .TextColor(theme::kAccent)
            .Centered()
            .At({0.5f, 0.5f}, {0, 120})
            .Size(160, 48)
            .Hidden()
            .Into(n.coinPopUpLabel),
        Panel("QuestCompleted")
            .Card()
            .At({0.5f, 1}, {0, -112})
            .Size(380, 64)
            .Hidden()
            .With(Keep(n.questCompletedGO))
            .Children(Icon("task_alt", "QuestCompletedIcon").At({0, 0.5f}, {16, 0}).Size(36, 36).Tint(theme::kOurs),
                      Label("QuestCompletedText")
                          .Key("hud.quest_completed")
                          .Bold()
                          .Centered()
                          .At({0.5f, 0.5f}, {20, 0})
                          .Size(300, 52)),
        Button("GetWeapon")
            .Key("hud.take_weapon")
            .Icon("back_hand")
            .At({0.5f, 0.5f}, {0, -232})
            .Size(280, 80)
            .Hidden()
            .OnClick(NGUI_HANDLER(n, GetWeapon))
            .With(Keep(n.getWeaponButton)),
        Button("MoneyBagVideo")
            .Key("hud.money_bag_video")
            .Icon("smart_display")
            .At({0.5f, 0.5f}, {0, -232})
            .Size(320, 80)
            .Hidden()
            .OnClick(NGUI_HANDLER(n, MoneyBagVideoIzle))
            .With(Keep(n.moneyBagVideoButton)),
        Button("HealthKitVideo")
            .Key("hud.health_kit_video")
            .Icon("smart_display")
            .At({0.5f, 0.5f}, {0, -232})
            .Size(320, 80)
            .Hidden()
            .OnClick(NGUI_HANDLER(n, HealthVideoIzle))
            .With(Keep(n.healthKitButton)),
        effects);
}

}  // namespace fv::match_ui
