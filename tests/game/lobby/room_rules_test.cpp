/*
 * Tests the lobby's room rules as functions over lists of net::RoomInfo: searching for a team,
 * free-for-all or private room, and turning a request into room options and back. The searches
 * return an index into the list they were given, or nothing when no room passes. Later tests cover
 * the small helpers around them, such as saved selections, nicknames, the search clock and offline
 * room names.
 */
#include "game/lobby/room_rules.h"

#include "engine/base/random.h"
#include "game/core/profanity_filter.h"

#include <gtest/gtest.h>

namespace fv::lobby {
namespace {

// Builds a listed room with the properties the searches read. The remaining time is a net::Value,
// so a case can pass a float, an int or even text, and the default of 300 is long enough to pass
// the team search.
net::RoomInfo Room(std::string name, std::string mode, std::string map, int players, int max, net::Value rt = 300.f) {
    net::RoomInfo room;
    room.name = std::move(name);
    room.players = players;
    room.maxPlayers = max;
    room.props = {{kGameMode, mode}, {kMapName, map}, {kRoundDuration, 150.f}, {kRemainingTime, rt}};
    return room;
}

// The remaining time is rounded to whole seconds first and must then be above 150. So 151 passes,
// while 150.5 becomes 150 and is refused.
TEST(TeamSearch, TakesTheFirstRoomThatPassesEveryRule) {
    struct Case {
        const char* what;
        std::vector<net::RoomInfo> rooms;
        // Empty means that any map will do.
        std::string chosenMap;
        std::optional<size_t> expected;
    };
    const Case cases[] = {
        {"151 s left is enough", {Room("A", "TDM", "Street", 1, 4, 151.f)}, "", 0},
        {"150 s left is not", {Room("A", "TDM", "Street", 1, 4, 150.f)}, "", std::nullopt},
        {"150.5 rounds to 150, halves to even", {Room("A", "TDM", "Street", 1, 4, 150.5f)}, "", std::nullopt},
        {"an int RT, as the match rewrites it", {Room("A", "TDM", "Street", 1, 4, 200)}, "", 0},
        {"unreadable RT counts as 0", {Room("A", "TDM", "Street", 1, 4, "soon")}, "", std::nullopt},
        {"full", {Room("A", "TDM", "Street", 4, 4)}, "", std::nullopt},
        {"free-for-all", {Room("A", "FFA", "Street", 1, 4)}, "", std::nullopt},
        {"private", {Room("RilP_A", "TDM", "Street", 1, 4), Room("B", "TDM", "Street", 1, 4)}, "", 1},
        {"another map when one was chosen",
         {Room("A", "TDM", "Ice Town", 1, 4), Room("B", "TDM", "Street", 1, 4)},
         "Street",
         1},
        {"any map when drawn at random", {Room("A", "TDM", "Ice Town", 1, 4)}, "", 0},
        {"an empty list", {}, "", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PickTeamRoom(c.rooms, c.chosenMap), c.expected) << c.what;
}

TEST(FreeForAllSearch, SkipsPrivateFullAndOtherRooms) {
    std::vector<net::RoomInfo> rooms{Room("RilP_x", "FFA", "Street", 1, 4), Room("B", "FFA", "Ice Town", 1, 4),
                                     Room("C", "FFA", "Street", 4, 4), Room("D", "TDM", "Street", 1, 4)};
    // Each of the four rooms breaks a different rule: the private prefix, the map, the free places
    // and the mode.
    EXPECT_EQ(PickFreeForAllRoom(rooms, "Street"), std::nullopt);
    // An empty room may be joined. Its index is 4 because the refused rooms before it still count
    // as places in the list.
    rooms.push_back(Room("E", "FFA", "Street", 0, 4));
    EXPECT_EQ(PickFreeForAllRoom(rooms, "Street"), 4u);
}

// The caller gives the name without the "RilP_" prefix. The rest must match in full and in case,
// so "ab" does not find "RilP_abc", and a full room is not returned even under its exact name.
TEST(PrivateSearch, FindsTheExactNameInEitherMode) {
    std::vector<net::RoomInfo> rooms{Room("RilP_ABC", "TDM", "Street", 1, 4), Room("RilP_abc", "FFA", "Street", 1, 4),
                                     Room("RilP_full", "TDM", "Street", 4, 4)};
    EXPECT_EQ(FindPrivateRoom(rooms, "abc"), 1u);
    EXPECT_EQ(FindPrivateRoom(rooms, "ABC"), 0u);
    EXPECT_EQ(FindPrivateRoom(rooms, "ab"), std::nullopt);
    EXPECT_EQ(FindPrivateRoom(rooms, "full"), std::nullopt);
}

TEST(RoomOptions, ListTheKeysInOrderAndTheKillLimitOnlyWhenThereIsOne) {
    RoomRequest request{"", "Street", 4, "FFA", 150, 50, true};
    net::RoomOptions withLimit = OptionsFor(request);
    EXPECT_EQ(withLimit.listed, (std::vector<std::string>{"MapName", "GameMode", "RoundDuration", "RT", "KillLimit"}));
    EXPECT_EQ(withLimit.props.Get<int>("KillLimit").Or(0), 50);
    // Checks the kind and not just the number: a new room starts with a float, although the team
    // search also reads an int.
    EXPECT_EQ(withLimit.props.Find("RT")->kind(), net::Value::Kind::Float);
    EXPECT_EQ(withLimit.maxPlayers, 4);

    // -1 stands for no limit. The key is then left out of the properties as well as the list,
    // which drops from five entries to four.
    request.killLimit = -1;
    net::RoomOptions without = OptionsFor(request);
    EXPECT_EQ(without.listed.size(), 4u);
    EXPECT_FALSE(without.props.Has("KillLimit"));

    // A listed room is joined with what it carries, so one that closed meanwhile is made again alike.
    net::RoomInfo listed = Room("A", "FFA", "Street", 1, 6);
    // Room sets no kill limit, so one is added here to show that it survives the way back into a
    // request.
    listed.props.Set("KillLimit", 75);
    RoomRequest again = RequestFor(listed);
    EXPECT_EQ(again.name, "A");
    EXPECT_EQ(again.maxPlayers, 6);
    EXPECT_EQ(again.killLimit, 75);
    EXPECT_FLOAT_EQ(again.roundDuration, 150);
}

TEST(RoomList, KeepsOpenRoomsAndShowsFourBotsInTheCount) {
    net::RoomInfo closed = Room("closed", "TDM", "Street", 1, 4);
    closed.open = false;
    auto open = OpenRooms({closed, Room("open", "TDM", "Street", 1, 4)});
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].name, "open");
    // Four is added to the real count and the total shown is 8, so one player reads as 5 and a
    // room with four reads as full.
    EXPECT_EQ(PlayersText(1), "5/8");
    EXPECT_EQ(PlayersText(4), "8/8");
}

// The arguments are the saved index, the table's size and the fallback. Valid indexes run from 0
// to size - 1, and anything else, or no saved value, gives the fallback. ClampIndex differs: it
// moves to the nearest valid end.
TEST(SavedSelections, OutsideTheirTableFallBack) {
    EXPECT_EQ(RestoredIndex(std::nullopt, 8, 4), 4);
    EXPECT_EQ(RestoredIndex(9, 8, 4), 4);
    EXPECT_EQ(RestoredIndex(-1, 8, 4), 4);
    EXPECT_EQ(RestoredIndex(8, 8, 4), 4);  // the nation create's 8
    EXPECT_EQ(RestoredIndex(7, 8, 4), 7);
    EXPECT_EQ(ClampIndex(-1, 2), 0);
    EXPECT_EQ(ClampIndex(2, 2), 1);
}

TEST(Nickname, IsTrimmedAndNeverBlankOrProfane) {
    GameProfanityFilter::Reset();
    // A list of one word keeps the test independent of the game's own list. The filter is static,
    // so both the list and the source are put back at the end.
    GameProfanityFilter::source = [] { return std::optional<std::string>("darn\n"); };
    Random::Seed(3);
    EXPECT_EQ(Nickname("  Ayse  "), "Ayse");
    for (std::string bad : {"", "   ", "you darn fool"}) {
        std::string name = Nickname(bad);
        ASSERT_TRUE(name.starts_with("Player ")) << bad;
        // "Player " is 7 characters long, and the number follows it.
        int number = std::stoi(name.substr(7));
        EXPECT_GE(number, 11111);
        EXPECT_LE(number, 99998);
    }
    GameProfanityFilter::Reset();
    GameProfanityFilter::source = nullptr;
}

TEST(SearchClock, ShowsMinutesAndSecondsAndWrapsAtAnHour) {
    EXPECT_EQ(ClockText(0), "00:00");
    EXPECT_EQ(ClockText(75), "01:15");
    // 3665 seconds are one hour, one minute and five seconds. The hour is dropped.
    EXPECT_EQ(ClockText(3665), "01:05");
}

// Toggle 0 asks for a random country, so it is tested by range over many draws. The other toggles
// map to fixed numbers that are not simply one less than the toggle, and one past the last gives
// nothing.
TEST(NationTab, MapsTogglesToCountries) {
    EXPECT_EQ(NationCountry(1, 11), 0);
    EXPECT_EQ(NationCountry(8, 11), 10);
    EXPECT_EQ(NationCountry(10, 11), 13);
    EXPECT_EQ(NationCountry(11, 11), std::nullopt);
    for (int i = 0; i < 50; ++i) {
        int drawn = *NationCountry(0, 11);
        EXPECT_GE(drawn, 1);
        EXPECT_LE(drawn, 10);
    }
}

TEST(OfflineRooms, AreNamedOdaAndUpToSixDigits) {
    for (int i = 0; i < 20; ++i) {
        std::string name = OfflineRoomName();
        ASSERT_TRUE(name.starts_with("Oda"));
        // "Oda" takes three characters, so one to six digits make a length of 4 to 9.
        EXPECT_GE(name.size(), 4u);
        EXPECT_LE(name.size(), 9u);
        // A lone 0 is a valid number, which is why a name of length 4 is let through.
        EXPECT_TRUE(name.size() == 4 || name[3] != '0') << name;  // no leading zeros
    }
}

}  // namespace
}  // namespace fv::lobby
