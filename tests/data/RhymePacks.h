#pragma once

#include <array>
#include <string_view>

// The pack names of the 23 nursery rhymes, in the order of the rhyme table; the first comes with
// the app.
namespace testsupport {

inline constexpr std::array<std::string_view, 23> kRhymePacks{
    "twinkle_twinkle_little_star",
    "abcd_song",
    "humpty_dumpty",
    "five_little_ducks",
    "the_wheels_on_the_bus",
    "rain_rain_go_away",
    "hickory_dickory_dock",
    "the_muffin_man",
    "miss_polly_had_a_dolly",
    "mary_had_a_little_lamb",
    "three_blind_mice",
    "this_old_man_he_played_one",
    "london_bridge_is_falling_down",
    "itsy_bitsy_spider",
    "old_macdonald_had_a_farm",
    "five_little_monkeys_jumping",
    "row_row_row_your_boat",
    "hush_little_baby",
    "bingo",
    "five_little_speckled_frogs",
    "alphabet_song",
    "johny_johny_yes_papa",
    "head_shoulders_knees_and_toes",
};

}  // namespace testsupport
