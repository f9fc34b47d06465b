// The menu against the room server inside the process: other players are plain room clients.
#include "game/lobby/connect_menu/connect_menu.h"
#include "engine/os/folders.h"
#include "engine/os/settings.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/ui/localization.h"
#include "engine/ui/widget.h"
#include "game/core/save_manager.h"
#include "game/lobby/countries.h"
#include "game/lobby/country_choice.h"
#include "game/lobby/save_keys.h"
#include "game/lobby/screens/menu_screens.h"
#include "game/match/dressing/scene_dressing.h"
#include "services/rooms/rooms.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

// Holds the menu, the engine that drives it and the other players' clients. The game's own client
// is reached through Rooms::client() and is not part of the fixture, so whatever a test changes on
// it has to be put back in teardown.
struct ConnectMenuTest : ::testing::Test {
    ConnectMenuTest() {
        // The interface data stays loaded between tests in one process, so one load is enough.
        if (!ui::Ui::loaded()) ui::Ui::Load(FRONTVEIL_BUILD_DATA_DIR);
        ui::Ui::SetScreenSize(1280, 720);
        Settings::Use(Settings{});  // no region has an address of its own
        rooms::Rooms::Attach(engine);
        // A map of this game, so that a joined room has something to load.
        if (!Scenes::Has("Street")) Scenes::Register(2, "Street", [](SceneBuild&) { Object::Create("StreetMarker"); });
        menu = &lobby::BuildMenuScreens();
        Frames(2);
    }
    ~ConnectMenuTest() override {
        // Undoes whatever state a test stopped in: a paused queue, an open connection, offline
        // mode or a server address of its own. The two frames afterwards let the disconnects be
        // handled while the engine and the other clients still exist.
        rooms::RoomClient& game = rooms::Rooms::client();
        game.SetQueuePaused(false);
        game.Disconnect();
        game.SetOfflineMode(false);
        game.settings().server.clear();
        for (auto& other : others) other->Disconnect();
        Frames(2);
        ui::Ui::Reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The engine does not drive the other clients, so their messages are handled here,
            // before the game's frame. A test that called engine.Frame() directly would leave the
            // other players standing still.
            for (auto& other : others) other->Dispatch();
            engine.Frame();
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60)); }
    template <typename F>
    bool Within(float s, F done) {
        // The condition is tried before each frame and once more after the last, so one that
        // already holds costs no frames. The limit is simulated time at 60 frames a second: two
        // seconds are at most 120 frames.
        for (int i = 0; i < static_cast<int>(s * 60); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    /// Another player, in a room of its own making.
    rooms::RoomClient& Host(const std::string& name, lobby::RoomRequest request) {
        // The client reads the engine's simulated clock, so its timing follows the frames and not
        // the real time. The list holds pointers, so a reference returned earlier stays valid when
        // another host is added.
        others.push_back(std::make_unique<rooms::RoomClient>([] { return Engine::Current().clock().Now(); }));
        rooms::RoomClient& other = *others.back();
        other.SetTransport(rooms::EmbeddedTransport({}));
        other.SetAppVersion("1.45");
        EXPECT_TRUE(other.Connect());
        // Each step needs the one before: a room can be made once the client is ready, and callers
        // may rely on it being inside when this returns. The checks are EXPECT because ASSERT
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(Within(2, [&] { return other.IsConnectedAndReady(); }));
        EXPECT_TRUE(other.CreateRoom(name, lobby::OptionsFor(request)));
        EXPECT_TRUE(Within(2, [&] { return other.InRoom(); }));
        return other;
    }
    static lobby::RoomRequest Team(std::string map, float remaining) {
        // The fields are filled by position, so their order in RoomRequest matters. The name stays
        // empty because Host gives it to CreateRoom separately.
        lobby::RoomRequest r{"", std::move(map), 4, "TDM", remaining, -1, true};
        return r;
    }
    std::string RoomName() const {
        // Outside a room there is no state to read, and the empty name then fails a comparison
        // without a crash.
        auto* room = rooms::Rooms::client().room();
        return room ? room->name : std::string();
    }

    Engine engine{std::make_unique<SimulatedClock>()};
    ConnectMenu* menu = nullptr;
    // Declared after the engine and so destroyed before it, which matters because these clients
    // ask the current engine for the time.
    std::vector<std::unique_ptr<rooms::RoomClient>> others;
};

TEST_F(ConnectMenuTest, OnADesktopTheSettingsHaveNoTouchLayoutButton) {
    // A phone keeps it: the touch journey of the control layout opens the layout from the settings.
    ASSERT_TRUE(menu->controlButton) << "found by its name under the settings";
    EXPECT_EQ(menu->controlButton->name(), "Control_Button");
    // The button must exist and be hidden; a missing one would already have failed above.
    EXPECT_FALSE(menu->controlButton->activeSelf());
}

TEST_F(ConnectMenuTest, AQuestBoardUpAtTheStartKeepsTheEntryPanelHiddenWhileTheSidePanelsClose) {
    // The board opens itself, over the entry panel, when rewards wait; the menu's check a frame
    // after its start must not put the entry panel back on top of it.
    Ref<Object> board = Object::Create("questEkrani");
    // A plain object stands in for the board, so the test decides whether it is up.
    menu->quest_Ekrani = board;
    // Both cases start with the same four panels open. The three side panels close either way, and
    // the entry panel ends up as the opposite of the board.
    for (bool boardUp : {true, false}) {
        board->SetActive(boardUp);
        Show({menu->girisEkrani, menu->anaSettingEkrani, menu->createEkrani, menu->selectServerEkrani});
        menu->StartRoutine(menu->SyncGirisVeGorevEkrani());
        EXPECT_TRUE(menu->girisEkrani->activeSelf()) << "nothing changes before the next frame";
        Frames(2);
        EXPECT_EQ(board->activeSelf(), boardUp);
        EXPECT_EQ(menu->girisEkrani->activeSelf(), !boardUp) << "board up: " << boardUp;
        EXPECT_FALSE(menu->anaSettingEkrani->activeSelf());
        EXPECT_FALSE(menu->createEkrani->activeSelf());
        EXPECT_FALSE(menu->selectServerEkrani->activeSelf());
    }
}

TEST_F(ConnectMenuTest, TheTeamSearchWaitsForTheListAndJoinsARoomWithTimeLeft) {
    // The two rooms share map, mode and size and differ in the time left, 150 against 300 seconds,
    // so that is what must steer the search.
    Host("Ending", Team("Street", 150));
    Host("Fresh", Team("Street", 300));
    menu->GameSelectEkraniAc();
    menu->QuickJoinTDM();
    ASSERT_TRUE(Within(30, [&] { return Scenes::activeName() == "Street"; }));
    EXPECT_EQ(RoomName(), "Fresh");
    Frames(2);
    // Asked through the static reference, because the menu pointer may no longer be used once the
    // map has replaced the menu.
    EXPECT_FALSE(ConnectMenu::Static) << "the menu hands over to the map";
    // The queue is held while the map loads and must run again afterwards, or the map would get no
    // room messages.
    EXPECT_FALSE(rooms::Rooms::client().queuePaused());
}

TEST_F(ConnectMenuTest, TwoPlayersMeetThroughAPrivateRoomsName) {
    lobby::RoomRequest ffa{"", "Street", 4, "FFA", 150, 50, true};
    // The room's full name carries a prefix that the player does not type: entering "abc" has to
    // find "RilP_abc".
    Host("RilP_abc", ffa);
    menu->CreatePanelAc();
    // The same letters in capitals must not match, so this search has to run to its end and report
    // that nothing was found.
    menu->searchNameLabel->SetText("ABC");
    menu->JoinBySearching();
    EXPECT_TRUE(menu->searcingTheRoom->activeSelf());
    ASSERT_TRUE(Within(30, [&] { return menu->createDurumText->caption.text == ConnectMenu::kRoomNotFound; }))
        << "the name is matched exactly";
    // The buttons come back after the failure, so the player can try another name at once.
    EXPECT_TRUE(menu->createPanelButtons->activeSelf());

    menu->searchNameLabel->SetText("abc");
    menu->JoinBySearching();
    // The search card stands alone, with its own clock and cancel, and the last outcome is gone.
    EXPECT_TRUE(menu->searcingTheRoom->activeSelf());
    EXPECT_FALSE(menu->loadingBarGO->activeSelf());
    EXPECT_EQ(menu->createDurumText->caption.text, "");
    ASSERT_TRUE(Within(30, [&] { return Scenes::activeName() == "Street"; })) << "a private free-for-all room is found";
    EXPECT_EQ(RoomName(), "RilP_abc");
}

TEST_F(ConnectMenuTest, ARoomOnAMapWeDoNotHaveIsLeftWithAMessage) {
    // No scene is registered under this map name, so the menu can join the room but has nothing to
    // load for it.
    Host("Far", Team("Nowhere", 300));
    menu->GameSelectEkraniAc();
    menu->QuickJoinTDM();
    ASSERT_TRUE(Within(30, [&] { return menu->gameSelectInfo->caption.text == ConnectMenu::kMapMissing; }));
    // Gives the leaving of the room time to finish before the client is asked about it.
    Frames(10);
    EXPECT_FALSE(rooms::Rooms::client().InRoom());
    EXPECT_FALSE(rooms::Rooms::client().queuePaused());
    EXPECT_TRUE(menu->gameSelectEkrani->activeSelf());
    EXPECT_FALSE(menu->loadingBarGO->activeSelf());
    EXPECT_TRUE(ConnectMenu::Static);
}

TEST_F(ConnectMenuTest, ACancelDuringTheSearchReturnsToTheGameSelectScreenAndJoinsNothing) {
    Host("Fresh", Team("Street", 300));
    menu->GameSelectEkraniAc();
    menu->QuickJoinTDM();
    // Half a second in, the search is under way but has not joined yet, which is the state the
    // cancel has to end.
    Seconds(0.5f);
    EXPECT_TRUE(menu->loadingBarGO->activeSelf());
    menu->CancelPlay();
    EXPECT_FALSE(menu->loadingBarGO->activeSelf());
    EXPECT_TRUE(menu->gameSelectEkrani->activeSelf());
    // Long enough for the search to have joined the waiting room had it gone on, so an answer that
    // arrives after the cancel must be ignored too.
    Seconds(20);
    EXPECT_FALSE(rooms::Rooms::client().InRoom());
}

TEST_F(ConnectMenuTest, ARoomThatFilledOrWentAwayAfterTheListCameEndsOnAUsableScreen) {
    lobby::RoomRequest one = Team("Street", 300);
    one.maxPlayers = 1;  // its host fills it
    Host("Full", one);
    rooms::RoomClient& gone = Host("Gone", Team("Street", 300));
    menu->GameSelectEkraniAc();
    menu->CustomPlay();
    // Waits for both rooms and for the end of the refresh, so the rows no longer change under the
    // indexes taken below.
    ASSERT_TRUE(Within(30, [&] { return menu->availableRooms.size() == 2 && !menu->refreshingRooms; }));
    // Looks the row up by name because the order of the list is not assumed; -1 means that the
    // name is not listed.
    auto row = [&](const std::string& name) {
        for (size_t i = 0; i < menu->availableRooms.size(); ++i)
            if (menu->availableRooms[i].name == name) return int(i);
        return -1;
    };
    menu->SelectRow(row("Full"));
    menu->Join();
    ASSERT_TRUE(Within(30, [&] { return menu->gameSelectInfo->caption.text == ConnectMenu::kUnableToConnect; }));
    EXPECT_TRUE(menu->gameSelectEkrani->activeSelf());
    EXPECT_FALSE(menu->loadingBarGO->activeSelf());
    EXPECT_FALSE(rooms::Rooms::client().InRoom());

    // A room whose last player left is made again, with the settings the list showed.
    int goneRow = row("Gone");
    gone.LeaveRoom();
    // Lets the server notice that the last player has gone, so the room no longer exists when the
    // menu tries to join it.
    Frames(10);
    menu->CustomPlay();
    // No frame runs between reopening the list and this choice, so the row still comes from the
    // earlier list, as it would for a player who taps quickly.
    menu->SelectRow(goneRow);
    menu->Join();
    ASSERT_TRUE(Within(30, [&] { return Scenes::activeName() == "Street"; }));
    EXPECT_EQ(RoomName(), "Gone");
}

TEST_F(ConnectMenuTest, ACancelWhileTheMapLoadsStaysInTheMenuOutOfTheRoom) {
    // The map takes a few frames to build, as the game's maps do.
    Scenes::Register(3, "Slow", [](SceneBuild& build) {
        // Five empty steps spread the load over several frames. With a map that is built at once
        // there would be no moment in which to cancel.
        for (int i = 0; i < 5; ++i) build.Then([] {});
    });
    Host("Slow room", Team("Slow", 300));
    menu->GameSelectEkraniAc();
    menu->CustomPlay();
    ASSERT_TRUE(Within(30, [&] { return menu->availableRooms.size() == 1 && !menu->refreshingRooms; }));
    menu->SelectRow(0);
    menu->Join();
    // A text that begins with a percent sign is the loading progress, so at this point the room
    // has been joined and the map is on its way.
    ASSERT_TRUE(Within(30, [&] { return menu->loadingText->caption.text.rfind('%', 0) == 0; }));
    menu->CancelPlay();
    // A load that had not really been stopped would finish within this second and replace the
    // menu.
    Seconds(1);
    EXPECT_NE(Scenes::activeName(), "Slow");
    ASSERT_TRUE(ConnectMenu::Static);
    EXPECT_TRUE(menu->lobbyEkrani->activeSelf()) << "back to the list the join came from";
    EXPECT_FALSE(rooms::Rooms::client().InRoom());
    EXPECT_FALSE(rooms::Rooms::client().queuePaused());
}

TEST_F(ConnectMenuTest, AnUnreachableServerEndsOnTheGameSelectScreenWithTheFailureText) {
    // An address where no room server is expected to answer. It is set on the shared client, so
    // the fixture clears it again.
    rooms::Rooms::client().settings().server = "127.0.0.1:9";
    menu->GameSelectEkraniAc();
    menu->QuickJoinDM();
    ASSERT_TRUE(Within(20, [&] { return !menu->loadingBarGO->activeSelf(); }));
    EXPECT_TRUE(menu->gameSelectEkrani->activeSelf());
    // The message may stand on the create panel or on the game select screen, so both texts are
    // searched together.
    std::string shown = menu->createDurumText->caption.text + menu->gameSelectInfo->caption.text;
    EXPECT_NE(shown.find("Unable to Connect to Server"), std::string::npos) << shown;
}

/// A save store of its own, in a folder that goes with it.
struct SavesHere {
    testing::TempFolder folder;
    SavesHere() {
        DataFolder::Choose(folder.path());
        Object::Create("SaveManager")->Add<SaveManager>();
    }
    ~SavesHere() { DataFolder::Forget(); }
};

TEST_F(ConnectMenuTest, TheRoomAgainstBotsIsOurOwnOnTheFirstMapAndItsCancelGoesBackToTheCreatePanel) {
    SavesHere saves;
    SaveManager::SetInt(lobby::keys::kPrivateRoom, 1);  // left from a custom room before
    menu->CreatePanelAc();
    // Puts the panel into free-for-all on purpose, so that the team mode found at the end cannot
    // come from the panel.
    menu->FFA();
    menu->roomNameLabel->SetText("Drill");
    menu->CreateRoomQuick();
    Seconds(0.5f);
    // The first attempt is broken off to show that the panel is usable again. The second then
    // starts from the same name and goes through.
    menu->CancelPlay();
    EXPECT_TRUE(menu->createEkrani->activeSelf());
    EXPECT_TRUE(menu->createPanelButtons->activeSelf());
    EXPECT_FALSE(menu->loadingBarGO->activeSelf());
    EXPECT_EQ(menu->createDurumText->caption.text, "") << "no attempt is under way";

    // Read before the load, because the menu's fields are out of reach once the map has taken its
    // place.
    std::string firstMap = menu->mapsNames.front();
    menu->CreateRoomQuick();
    EXPECT_EQ(SaveManager::GetInt(lobby::keys::kGhostMode, 0), 1);
    EXPECT_EQ(SaveManager::GetInt(lobby::keys::kPrivateRoom, -1), 0) << "a room of bots, with no name shown";
    // The saved limit is 1 although the room below is made for four, so the two numbers must not
    // be taken for the same thing.
    EXPECT_EQ(SaveManager::GetInt(lobby::keys::kSelectedPlayerLimit, -1), 1);
    ASSERT_TRUE(Within(30, [&] { return Scenes::activeName() == firstMap; }));
    const rooms::RoomState* room = rooms::Rooms::client().room();
    ASSERT_TRUE(room);
    EXPECT_EQ(room->name, "Drill");
    EXPECT_EQ(room->options.maxPlayers, 4);
    // A missing mode reads as an empty string and fails the comparison instead of ending the test
    // in an error.
    EXPECT_EQ(room->options.props.Get<std::string>(lobby::kGameMode).Or(""), "TDM") << "whatever mode the panel had";
    EXPECT_FALSE(room->options.props.Has(lobby::kKillLimit));
}

TEST_F(ConnectMenuTest, TheNationTabsCountryIsTheMatchsOpponent) {
    SavesHere saves;
    // The mode hint is compared with the country's English name, so the texts must be loaded and
    // the language fixed.
    ui::Localization::Load(FRONTVEIL_BUILD_DATA_DIR);
    ui::Localization::SetLanguage("en");
    menu->GameSelectEkraniAc();
    menu->NationFight();
    EXPECT_TRUE(menu->quickNationPanel->activeSelf());
    EXPECT_TRUE(menu->nationRakipRandom->activeSelf()) << "drawn at random until one is chosen";
    // The number passed is a place among the choices and not a country index: place 8 selects
    // country 10, whose flag and name are then expected.
    menu->ChooseNation(8);
    EXPECT_EQ(menu->randomUlke, 10);
    EXPECT_FALSE(menu->nationRakipRandom->activeSelf());
    EXPECT_EQ(menu->nationRakipBayrak->flag, lobby::Countries::All()[10].flag);
    std::string opponent = ui::Localization::Text("country." + lobby::Countries::All()[10].flag);
    EXPECT_NE(menu->ModeHint().find(opponent), std::string::npos) << menu->ModeHint();
    // The made-up opponents drawn on the way do not change the country chosen.
    menu->QuickJoinNation();
    EXPECT_EQ(SaveManager::GetInt(lobby::keys::kGelenUlke, -1), 10);
    EXPECT_EQ(SaveManager::GetInt(lobby::keys::kNationMatch, -1), 1);
    menu->CancelPlay();
    // Place 0 returns to the random draw, which gives a country from 1 to 10 and brings the random
    // sign back.
    menu->ChooseNation(0);
    EXPECT_GE(menu->randomUlke, 1);
    EXPECT_LE(menu->randomUlke, 10);
    EXPECT_TRUE(menu->nationRakipRandom->activeSelf());
    menu->QuickTeamFight();
    EXPECT_FALSE(menu->quickNationPanel->activeSelf());
}

TEST_F(ConnectMenuTest, AChosenCountryFliesOnTheFlagPoleAndOnTheNationViews) {
    SavesHere saves;
    // The pole exists before the choice is made, so the choice has to reach it directly.
    Ref<FlagSystem> pole(&Object::Create("FlagSystem")->Add<FlagSystem>());
    ASSERT_TRUE(UlkeSecim::Static);
    ASSERT_GE(UlkeSecim::Static->nationOyuncuBayraklari.size(), 2u) << "the nation tab's and the VS card's";
    UlkeSecim::Static->BayrakSec(2);
    // No frame runs between the choice and these checks: the save, the pole and the nation views
    // are all updated within the call.
    EXPECT_EQ(SaveManager::GetInt(lobby::keys::kUlkeInt, -1), 2);
    EXPECT_EQ(pole->ulkeInt, 2);
    for (const auto& flag : UlkeSecim::Static->nationOyuncuBayraklari)
        EXPECT_EQ(flag->flag, lobby::Countries::All()[2].flag);
}

TEST_F(ConnectMenuTest, TheCreatePanelsSteppersStopAtTheirEnds) {
    menu->CreatePanelAc();
    // Ten presses are more than the range has steps, so the value must stop at 100 and, on the way
    // back, at 25.
    for (int i = 0; i < 10; ++i) menu->KillLimitArttir();
    EXPECT_EQ(menu->killLimitText->caption.text, "100");
    for (int i = 0; i < 10; ++i) menu->KillLimitAzalt();
    EXPECT_EQ(menu->killLimitText->caption.text, "25");
    for (int i = 0; i < 10; ++i) menu->PlayerLimitArttir();
    EXPECT_EQ(menu->selectedPlayerLimit, 7);
    menu->FFA();
    EXPECT_TRUE(menu->killLimitGO->activeSelf());
    // The button of the mode already chosen cannot be pressed again.
    EXPECT_FALSE(menu->ffaButton->interactable);
    menu->TDM();
    EXPECT_FALSE(menu->killLimitGO->activeSelf());
}

/// Chooses card `i` of a grid of map cards as a tap does.
void ChooseCard(const Ref<Object>& grid, size_t i) {
    auto cards = grid->GetAllInChildren<ui::Toggle>(true);
    // A failed ASSERT leaves this helper but not the test that called it, so a missing card is
    // reported here and the checks after the call still run.
    ASSERT_LT(i, cards.size());
    cards[i]->SetOn(true);
}

TEST_F(ConnectMenuTest, WhatPlaysIsTheMapCardShownChosenOnEveryTabAndScreen) {
    SavesHere saves;
    menu->GameSelectEkraniAc();
    // Card 0 is the random one, as the end of this test shows, so the cards for named maps begin
    // at 1.
    ChooseCard(menu->teamMapsRow, 2);
    EXPECT_EQ(menu->TeamMap(), "Ice Town");
    menu->QuickDeathMacth();
    ChooseCard(menu->ffaMapsRow, 4);
    EXPECT_EQ(menu->FreeForAllMap(), "Foundry");
    // Back on the team tab its card still holds: the free-for-all choice does not leak into it.
    menu->QuickTeamFight();
    // Zero means that no map has been drawn at random; the chosen card decides.
    EXPECT_EQ(menu->randomMapInt, 0);
    EXPECT_EQ(menu->TeamMap(), "Ice Town");
    EXPECT_EQ(SaveManager::GetInt(lobby::keys::kRandomMode, -1), 0);
    menu->QuickDeathMacth();
    EXPECT_EQ(menu->FreeForAllMap(), "Foundry");
    // The create screen plays its own card, and leaving it gives the tab's back.
    menu->QuickTeamFight();
    menu->CreatePanelAc();
    // The same method follows the screen that is up: it gave "Foundry" on the free-for-all tab and
    // now reads the create screen's own card.
    EXPECT_EQ(menu->FreeForAllMap(), "Street") << "the create screen's card that is on";
    Ref<Object> createCards(&menu->createEkrani->transform().Find("CreateMaps")->gameObject());
    ChooseCard(createCards, 5);
    EXPECT_EQ(menu->FreeForAllMap(), "Timber Camp");
    menu->BackLobby();
    EXPECT_EQ(menu->TeamMap(), "Ice Town");
    // The random card draws again each time the tab shows.
    ChooseCard(menu->teamMapsRow, 0);
    EXPECT_GE(menu->randomMapInt, 1);
    EXPECT_EQ(SaveManager::GetInt(lobby::keys::kRandomMode, -1), 1);
}

}  // namespace
}  // namespace fv
