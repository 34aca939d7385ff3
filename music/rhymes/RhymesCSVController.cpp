/*
 * Holds the fixed rhyme catalogue and loads the note rows of a rhyme when they are first asked
 * for. The constructor fills the catalogue and colour tables, start loads rhyme 1, and
 * getRhymesSubCSVData serves later calls from the copy stored in the catalogue row. Ids run from 1
 * and equal the vector position plus one; the lookups rely on that. A failed load is logged and
 * answered with empty rows.
 */
#include "music/rhymes/RhymesCSVController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "music/rhymes/NoteFileReader.h"

namespace {

struct CatalogueRow {
    const char* fileName;
    const char* title;
};

// In id order: the id of a row is its position, counted from 1.
constexpr CatalogueRow kCatalogue[] = {
    {"twinkle_twinkle_little_star", "Twinkle, Twinkle, Little Star"},
    {"the_wheels_on_the_bus", "The Wheels on the Bus"},
    {"rain_rain_go_away", "Rain Rain Go Away"},
    {"humpty_dumpty", "Humpty Dumpty Sat On A Wall"},
    {"hickory_dickory_dock", "Hickory Dickory Dock"},
    {"the_muffin_man", "The Muffin Man"},
    {"mary_had_a_little_lamb", "Mary Had a Little Lamb"},
    {"this_old_man_he_played_one", "This Old Man, He Played One"},
    {"abcd_song", "Alphabet ABC Song"},
    {"five_little_ducks", "Five Little Ducks"},
    {"london_bridge_is_falling_down", "London Bridge Is Falling Down"},
    {"old_macdonald_had_a_farm", "Old MacDonald Had a Farm"},
    {"five_little_monkeys_jumping", "Five Little Monkeys Jumping on the Bed"},
    {"row_row_row_your_boat", "Row Row Row Your Boat"},
    {"head_shoulders_knees_and_toes", "Head, Shoulders, Knees & Toes"},
    {"johny_johny_yes_papa", "Johny Johny Yes Papa"},
    {"are_you_sleeping", "Are You Sleeping, Brother John"},
    {"baa_baa_black_sheep", "Baa, Baa, Black Sheep"},
    {"do_re_mi", "Do-Re-Mi - Kids Song"},
    {"i_love_you", "I Love You, You Love Me"},
    {"if_you_are_happy_and_you_know_it", "If You're Happy And You Know It!"},
    {"jingle_bells_jingle_bells", "Jingle bells, Jingle bells"},
    {"ring_a_ring_a_roses", "Ring Around the Rosie"},
    {"skip_to_my_lou", "Skip to My Lou"},
    {"the_finger_family", "The Finger Family"},
};

// Per key C D E F G A B C: bright, dark shade, light tint.
constexpr const char* kBorder[] = {"#ff1a16", "#fe6200", "#f5d200", "#5dc705",
                                   "#0ec0ee", "#3c6ecf", "#9149c9", "#ff338c"};
// Same order as kBorder: one index picks the shades of one key, so the three tables must keep
// kKeyCount entries each.
constexpr const char* kCenterCircle[] = {"#bf0b07", "#c03b07", "#ba9104", "#3f8703",
                                         "#0788c5", "#1c4aa1", "#642b90", "#c50c67"};
constexpr const char* kLighter[] = {"#ff605d", "#ff9b5c", "#fde44e", "#9bf753",
                                    "#70dffc", "#6c98ea", "#b67ae5", "#fa7fb7"};

}  // namespace

RhymesCSVController::RhymesCSVController()
    : lstOfBorderColor(std::begin(kBorder), std::end(kBorder)),
      lstOfCenterCircleColor(std::begin(kCenterCircle), std::end(kCenterCircle)),
      lstOfLighterColor(std::begin(kLighter), std::end(kLighter)) {
    // Raised before use, so the first row gets id 1. Moving or inserting a catalogue row changes
    // the ids of the rhymes behind it.
    int id = 0;
    for (const CatalogueRow& r : kCatalogue)
        lstRhymesCSVData.emplace_back(++id, r.title, r.fileName);
}

void RhymesCSVController::start() {
    // The first rhyme is ready before anyone asks for it.
    (void)getRhymesSubCSVData(1);
}

const RhymesCSVDetail* RhymesCSVController::row(int id) const {
    // An id outside 1 to the catalogue length gives null, which the name lookups turn into an
    // empty string.
    if (id < 1 || id > learnRhymesListLength()) return nullptr;
    return &lstRhymesCSVData[static_cast<size_t>(id - 1)];
}

// The reference points into the catalogue row, or to the shared empty none_, so it holds only
// while lstRhymesCSVData is not resized.
const SubRhymesCSVDetail& RhymesCSVController::getRhymesSubCSVData(int RhymesID) {
    if (RhymesID < 1 || RhymesID > learnRhymesListLength()) {
        engine::Log::error("learn rhymes: no rhyme " + std::to_string(RhymesID));
        return none_;
    }
    RhymesCSVDetail& rhyme = lstRhymesCSVData[static_cast<size_t>(RhymesID - 1)];
    // Tests whether rows were stored, not whether there are any: a file that parsed to no rows is
    // not read again.
    if (rhyme.subSubRhymesCSVDetail) return *rhyme.subSubRhymesCSVDetail;
    const std::string path = kNoteFolder + rhyme.rhymesFileName;
    auto* resources = engine().service<engine::Resources>();
    if (!resources || !resources->exists(path)) {
        engine::Log::error(path + ": no such note file");
        return none_;
    }
    auto text = resources->text(path);
    if (!text) {
        engine::Log::error(text.error().message);
        return none_;
    }
    // The bare file name goes in, not path, because the reader puts "CSVFile/" in front of its
    // messages itself.
    auto parsed = notefile::read(**text, rhyme.rhymesFileName);
    if (!parsed) {
        engine::Log::error(parsed.error().message);
        return none_;
    }
    // Neither the warning nor an empty result stops the call; the rows are kept and returned all
    // the same.
    if (parsed->warning) engine::Log::error(*parsed->warning);
    if (parsed->rows.empty()) engine::Log::error(path + ": no rows");
    rhyme.subSubRhymesCSVDetail = std::move(parsed->rows);
    return *rhyme.subSubRhymesCSVDetail;
}

std::string RhymesCSVController::getRhymesNameById(int id) const {
    const RhymesCSVDetail* r = row(id);
    return r ? r->rhymesName : std::string();
}

std::string RhymesCSVController::getRhymesFileName(int id) const {
    const RhymesCSVDetail* r = row(id);
    return r ? r->rhymesFileName : std::string();
}

std::vector<std::string> RhymesCSVController::getEnableWordColor(int index) const {
    // An index outside 0 to 7, as for a rest, gives an empty list, so callers must check the index
    // before reading an element. Key 0 gives #bf0b07, then #ff1a16.
    if (index < 0 || index >= kKeyCount) return {};
    return {lstOfCenterCircleColor[static_cast<size_t>(index)],
            lstOfBorderColor[static_cast<size_t>(index)]};
}

std::vector<std::string> RhymesCSVController::getDisableWordColor(int index) const {
    // Key 0 gives #ff605d, then #ff1a16; only the first differs from the colours of a tile still
    // to play.
    if (index < 0 || index >= kKeyCount) return {};
    return {lstOfLighterColor[static_cast<size_t>(index)],
            lstOfBorderColor[static_cast<size_t>(index)]};
}
