/*
 * Feeds word lists to the filter through its replaceable source and checks finding, masking and
 * the cleaning of room names. The filter's state is static, so each list has to be followed by a
 * reset before the first query.
 */
#include "game/core/profanity_filter.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

struct ProfanityTest : testing::Test {
    void Use(std::optional<std::string> list) {
        // Replacing the source is not enough on its own: Reset makes the filter drop the list it
        // has already read. An empty optional stands for a list that cannot be had.
        GameProfanityFilter::source = [list] { return list; };
        GameProfanityFilter::Reset();
    }
    ~ProfanityTest() override {
        GameProfanityFilter::source = nullptr;
        GameProfanityFilter::Reset();
    }
};

TEST_F(ProfanityTest, FindsWholeWordsOnly) {
    Use("darn\n");
    struct Case {
        const char* text;
        bool found;
    };
    // Punctuation and blanks end a word, but letters and the underscore belong to it, so "-darn!"
    // matches and "darn_x" does not.
    for (auto [text, found] : {Case{"darn", true}, Case{"DARN you", true}, Case{"-darn!", true}, Case{"darned", false},
                               Case{"darn_x", false}, Case{"xdarn", false}, Case{"", false}}) {
        EXPECT_EQ(GameProfanityFilter::ContainsProfanity(text), found) << text;
    }
}

TEST_F(ProfanityTest, ReadsListLinesAsWritten) {
    Use("# comment\nfirst, second\n#third\n  Dup \ndup\r\n");
    // The three words are "first", "#third" and "dup". A hash followed by a blank starts a
    // comment, text after a comma is ignored, and "Dup" and "dup" become one after trimming and
    // lowering.
    EXPECT_EQ(GameProfanityFilter::WordCount(), 3u);
    EXPECT_TRUE(GameProfanityFilter::ContainsProfanity("first"));
    EXPECT_FALSE(GameProfanityFilter::ContainsProfanity("second"));
    EXPECT_TRUE(GameProfanityFilter::ContainsProfanity("#third"));
}

TEST_F(ProfanityTest, MasksAcrossScriptsAndCleansRoomNames) {
    Use("darn\nкурва\nşerefsiz\n");
    EXPECT_EQ(GameProfanityFilter::FilterProfanity("darn room"), "*** room");
    EXPECT_EQ(GameProfanityFilter::FilterProfanity("ты КУРВА!"), "ты ***!");
    // Lowering must handle Cyrillic and Turkish letters: the dotted capital İ has to match a plain
    // i. The mask is three asterisks whatever the length of the word.
    EXPECT_EQ(GameProfanityFilter::FilterProfanity("ŞEREFSİZ"), "***");
    EXPECT_EQ(GameProfanityFilter::FilterProfanity("Şerefsiz adam"), "*** adam");
    EXPECT_EQ(GameProfanityFilter::SanitizeRoomName("darn"), "***");
    for (const char* name : {"", "x"}) {
        std::string room = GameProfanityFilter::SanitizeRoomName(name);
        // Names this short are replaced by "Room " and five further characters, ten in all.
        ASSERT_EQ(room.size(), 10u) << room;
        EXPECT_EQ(room.rfind("Room ", 0), 0u);
    }
}

TEST_F(ProfanityTest, WithoutAListNothingIsFound) {
    Use(std::nullopt);
    EXPECT_FALSE(GameProfanityFilter::ContainsProfanity("darn"));
    EXPECT_EQ(GameProfanityFilter::FilterProfanity("  darn  "), "  darn  ");
}

}  // namespace
}  // namespace fv
