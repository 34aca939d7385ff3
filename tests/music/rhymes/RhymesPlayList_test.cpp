// The rhymes player's play list: what plays next for every switch, the rebuilds after a download
// or a deletion, and the edges a child meets (one rhyme, none, a lost position).
#include "music/rhymes/RhymesPlayList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "music/rhymes/RhymesModeGameplay.h"

namespace {

using Ids = std::vector<std::int32_t>;
using End = RhymesPlayList::End;

// Writes the two fields directly, so a test can begin from states a normal build would not give,
// such as position -1.
RhymesPlayList listOf(Ids ids, int position) {
    RhymesPlayList l;
    l.ids = std::move(ids);
    l.position = position;
    return l;
}

// A keep rule that drops nothing, for the rebuild where each stored rhyme is still wanted.
auto keepAll = [](std::int32_t) { return true; };

// Repeat one wins over repeat all: with both set, position 1 answers Again and stays at 1. With no
// switch, the end of the last clip answers Stopped and leaves the position on that last rhyme.
TEST(RhymesPlayList, TheEndOfAClipFollowsTheSwitches) {
    struct Case {
        const char* what;
        int from;
        bool repeatOne, repeatAll, shuffle;
        End end;
        int to;
    };
    const Case cases[] = {
        {"no switch moves on", 1, false, false, false, End::Moved, 2},
        {"no switch stops after the last", 2, false, false, false, End::Stopped, 2},
        {"repeat all starts again", 2, false, true, false, End::Moved, 0},
        {"repeat one plays the last again", 2, true, false, false, End::Again, 2},
        {"repeat one plays a middle one again", 1, true, true, false, End::Again, 1},
        {"shuffle never ends", 2, false, false, true, End::Moved, 0},
    };
    engine::Random random(7);
    for (const Case& c : cases) {
        RhymesPlayList l = listOf({1, 3, 5}, c.from);
        EXPECT_EQ(l.atClipEnd(c.repeatOne, c.repeatAll, c.shuffle, random), c.end) << c.what;
        EXPECT_EQ(l.position, c.to) << c.what;
        // Compared as sets because the shuffle row may leave the ids in another order; the end of
        // a clip must neither lose a rhyme nor bring in a new one.
        EXPECT_EQ(std::set<std::int32_t>(l.ids.begin(), l.ids.end()),
                  (std::set<std::int32_t>{1, 3, 5}))
            << c.what;
    }
}

TEST(RhymesPlayList, NextAndPreviousWrapAround) {
    engine::Random random(1);
    // Position 2 holds id 5. Next wraps to index 0 (id 1), previous wraps back to index 2 (id 5),
    // and one more previous gives index 1 (id 3).
    RhymesPlayList l = listOf({1, 3, 5}, 2);
    l.next(false, random);
    EXPECT_EQ(l.currentId(), 1) << "next on the last plays the first, repeat all or not";
    l.previous(false, random);
    EXPECT_EQ(l.currentId(), 5) << "previous on the first plays the last";
    l.previous(false, random);
    EXPECT_EQ(l.currentId(), 3);

    // The favourites source after the current rhyme lost its mark and shuffle went off.
    RhymesPlayList lost = listOf({1, 3, 5}, -1);
    lost.previous(false, random);
    EXPECT_EQ(lost.position, 2) << "a lost position counts as the first and wraps to the last";
    RhymesPlayList lostNext = listOf({1, 3, 5}, -1);
    // From -1, next lands on index 0, so the first rhyme is not skipped after the position was
    // lost.
    lostNext.next(false, random);
    EXPECT_EQ(lostNext.position, 0);
}

TEST(RhymesPlayList, ShuffleLeadsWithTheCurrentRhymeAndOffRestoresTheOrder) {
    // With the playing rhyme fixed at the head, three ids leave only two possible orders, so one
    // seed could pass by luck; twenty seeds make that unlikely.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random random(seed);
        RhymesPlayList l = listOf({1, 3, 5}, 1);
        l.shuffleOn(random);
        ASSERT_EQ(l.position, 0);
        EXPECT_EQ(l.ids.front(), 3) << "the playing rhyme keeps playing at the head";
        EXPECT_EQ(std::set<std::int32_t>(l.ids.begin(), l.ids.end()).size(), 3u) << "each once";
        // The source arrives unsorted as 5, 1, 3 and the list must come out as 1, 3, 5. The
        // position is then looked up by id: rhyme 3 is at index 1.
        l.shuffleOff({5, 1, 3}, 3);
        EXPECT_EQ(l.ids, (Ids{1, 3, 5}));
        EXPECT_EQ(l.position, 1);
    }
    RhymesPlayList gone = listOf({1, 3, 5}, 0);
    // Rhyme 3 is not in the source 1, 5, so the position becomes -1, the lost state that next and
    // previous must cope with.
    gone.shuffleOff({1, 5}, 3);
    EXPECT_EQ(gone.position, -1) << "the source no longer holds the current rhyme";
}

TEST(RhymesPlayList, AReshuffleAtTheEndKeepsEveryRhymeAndAListOfOne) {
    engine::Random random(3);
    // A reshuffle that insists on a different leading rhyme would find none here; the list must
    // stay as it is and still answer Moved, so the single rhyme plays again.
    RhymesPlayList one = listOf({4}, 0);
    EXPECT_EQ(one.atClipEnd(false, false, true, random), End::Moved);
    EXPECT_EQ(one.ids, (Ids{4})) << "a one-rhyme list has no second place to lead with";
    EXPECT_EQ(one.position, 0);

    // Five ids have 120 orders but only 5 rotations, so more than 5 distinct results in 30 rounds
    // cannot come from merely rotating the list. The generator lives outside the loop; seeding it
    // anew in each round would repeat the same order.
    std::set<Ids> orders;
    for (int i = 0; i < 30; ++i) {
        RhymesPlayList l = listOf({1, 2, 3, 4, 5}, 4);
        // Position 4 is the last of five, so next with shuffle on has to start a new round.
        l.next(true, random);
        ASSERT_EQ(l.ids.size(), 5u);
        EXPECT_EQ(std::set<std::int32_t>(l.ids.begin(), l.ids.end()).size(), 5u);
        orders.insert(l.ids);
    }
    EXPECT_GT(orders.size(), 5u) << "a fresh random order each time";
}

TEST(RhymesPlayList, RebuildsAfterADownloadOrADeletion) {
    struct Case {
        const char* what;
        // The list and position before the rebuild, then the ids now available and the id that was
        // playing. The last field is the id rebuild returns, with 0 for an empty list.
        Ids before;
        int position;
        Ids source;
        std::int32_t current;
        bool shuffle;
        Ids after;
        std::int32_t plays;
    };
    // A deleted current rhyme hands over to the one before it: 3 goes from 1, 3, 5 and 1 plays. At
    // the head nothing comes before, so 2 gives way to the new head, 3. Under shuffle the order 5,
    // 1, 3 is kept and the new id 4 is put at the end.
    const Case cases[] = {
        {"the first build", {}, 0, {1, 3, 5}, 3, false, {1, 3, 5}, 3},
        {"a download joins in order", {1, 3, 5}, 1, {1, 3, 4, 5}, 3, false, {1, 3, 4, 5}, 3},
        {"with shuffle at the end", {5, 1, 3}, 2, {1, 3, 4, 5}, 3, true, {5, 1, 3, 4}, 3},
        {"the current one deleted from the middle", {1, 3, 5}, 1, {1, 5}, 3, false, {1, 5}, 1},
        {"the current one deleted from the head", {2, 3, 5}, 0, {3, 5}, 2, false, {3, 5}, 3},
        {"the last favourite gone", {4}, 0, {}, 4, false, {}, 0},
    };
    for (const Case& c : cases) {
        RhymesPlayList l = listOf(c.before, c.position);
        const Ids source = c.source;
        auto keep = [&](std::int32_t id) {
            return std::find(source.begin(), source.end(), id) != source.end();
        };
        EXPECT_EQ(l.rebuild(c.source, keep, c.current, c.shuffle), c.plays) << c.what;
        EXPECT_EQ(l.ids, c.after) << c.what;
        // An empty list has no current rhyme to ask for, so there only the returned 0 is checked.
        if (!l.ids.empty()) {
            EXPECT_EQ(l.currentId(), c.plays) << c.what;
        }
    }
    // Position 0 points at rhyme 1, but the id passed as current is 3, and the id wins.
    RhymesPlayList kept = listOf({1, 3}, 0);
    EXPECT_EQ(kept.rebuild({1, 3}, keepAll, 3, false), 3);
}

TEST(RhymesPlayList, TimesAreRoundedBeforeTheyAreSplit) {
    // 59.6 rounds to 60 and then splits into 01:00; splitting first could show 00:60. The half in
    // 600.5 goes up to 601, which is 10:01.
    const std::pair<double, const char*> cases[] = {
        {0, "00:00"}, {59.4, "00:59"}, {59.6, "01:00"}, {75.2, "01:15"}, {600.5, "10:01"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(RhymesModeGameplay::timeText(seconds), text) << seconds;
}

}  // namespace
