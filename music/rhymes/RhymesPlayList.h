#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Random;
}

// The rhymes player's play list: rhyme ids in play order and the play position. It is the
// player's own list, apart from the library's playable list, and lives as long as the player.
// Every operation keeps the position inside the list, or -1 when the current rhyme is not in
// it; an empty list is the stopped state and has no current rhyme.
class RhymesPlayList {
  public:
    std::vector<std::int32_t> ids;
    int position = 0;

    // The rebuild when the player is shown or comes back: new ids of the source join (sorted in
    // with shuffle off, at the end with it on), ids that `keep` refuses leave. Returns the
    // rhyme to play: `currentId` when the list still holds it, else the rhyme at the old
    // position (the first when the old position was the last or beyond); 0 for an empty list.
    std::int32_t rebuild(const std::vector<std::int32_t>& source,
                         const std::function<bool(std::int32_t)>& keep, std::int32_t currentId,
                         bool shuffle);

    enum class End { Again, Moved, Stopped };
    // The end of a clip: repeat one plays it again; otherwise the position moves on, or after
    // the last entry a new random order starts (shuffle), playback stops (no repeat all) or
    // the first entry follows (repeat all).
    End atClipEnd(bool repeatOne, bool repeatAll, bool shuffle, engine::Random& random);
    // Next wraps to the first entry (a new random order with shuffle on); previous before the
    // first goes to the last. A position of -1 counts as 0.
    void next(bool shuffle, engine::Random& random);
    void previous(bool shuffle, engine::Random& random);

    // Shuffle switched on: the current rhyme leads, the others follow in a random order.
    void shuffleOn(engine::Random& random);
    // Shuffle switched off: the source again, ascending; the position follows `currentId`
    // (-1 when the source no longer holds it).
    void shuffleOff(const std::vector<std::int32_t>& source, std::int32_t currentId);

    // The id at the position; 0 when the list is empty.
    std::int32_t currentId() const;
    int indexOf(std::int32_t id) const;
    bool holds(std::int32_t id) const { return indexOf(id) >= 0; }
    int lastIndex() const { return static_cast<int>(ids.size()) - 1; }

  private:
    // A uniform shuffle, then `lead` first and every other id once in the shuffled order.
    void reorder(std::int32_t lead, std::vector<std::int32_t> shuffled);
    // The order after the last entry: a fresh random order (its lead is the entry the shuffle
    // placed second; a list of one keeps its only entry).
    void reshuffleAtEnd(engine::Random& random);
    static std::vector<std::int32_t> shuffled(std::vector<std::int32_t> list,
                                              engine::Random& random);
};
