/*
 * Keeps the play order as a vector of ids plus an index into it, and moves that index at a clip's
 * end, on next and on previous. With shuffle on, running off either end of the list builds a new
 * order through reshuffleAtEnd before the index is set. Random orders are built by shuffling a
 * copy and handing it to reorder, which drops duplicates. Membership is a linear search, and -1
 * stands for an id that is absent.
 */
#include "music/rhymes/RhymesPlayList.h"

#include <algorithm>
#include <utility>

#include "engine/core/Random.h"

std::int32_t RhymesPlayList::currentId() const {
    if (ids.empty()) return 0;
    // The clamp turns a position of -1 into the first entry: ids {4, 8} at -1 give 4.
    return ids[std::clamp(position, 0, lastIndex())];
}

int RhymesPlayList::indexOf(std::int32_t id) const {
    auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

std::int32_t RhymesPlayList::rebuild(const std::vector<std::int32_t>& source,
                                     const std::function<bool(std::int32_t)>& keep,
                                     std::int32_t currentId, bool shuffle) {
    // New ids are gathered before the refused ones leave, so an id that `keep` has just removed
    // does not rejoin from the source. The new ids themselves are not put to `keep`.
    std::vector<std::int32_t> added;
    for (std::int32_t id : source)
        if (!holds(id) && std::find(added.begin(), added.end(), id) == added.end())
            added.push_back(id);
    std::erase_if(ids, [&](std::int32_t id) { return !keep(id); });
    ids.insert(ids.end(), added.begin(), added.end());
    if (!shuffle) std::sort(ids.begin(), ids.end());
    if (ids.empty()) {
        position = 0;
        return 0;
    }
    // With {2, 5, 9, 11} at position 1, losing 5 leaves {2, 9, 11} and 9 follows. With {2, 5, 9}
    // at position 1, losing 5 leaves {2, 9}; position 1 is now the last, so 2 follows.
    if (!holds(currentId)) {
        // The rhyme now at the old position follows; from the last place on, the first.
        if (position >= lastIndex()) position = 0;
        currentId = ids[std::max(position, 0)];
    }
    position = indexOf(currentId);
    return currentId;
}

RhymesPlayList::End RhymesPlayList::atClipEnd(bool repeatOne, bool repeatAll, bool shuffle,
                                              engine::Random& random) {
    if (ids.empty()) return End::Stopped;
    if (repeatOne) return End::Again;
    if (position < lastIndex()) {
        ++position;
    } else if (shuffle) {
        reshuffleAtEnd(random);
        position = 0;
    } else if (!repeatAll) {
        return End::Stopped;
    } else {
        position = 0;
    }
    return End::Moved;
}

void RhymesPlayList::next(bool shuffle, engine::Random& random) {
    if (ids.empty()) return;
    if (position < lastIndex()) {
        ++position;
    } else {
        if (shuffle) reshuffleAtEnd(random);
        position = 0;
    }
}

void RhymesPlayList::previous(bool shuffle, engine::Random& random) {
    if (ids.empty()) return;
    if (position <= 0) {
        if (shuffle) reshuffleAtEnd(random);
        position = lastIndex();
    } else {
        --position;
    }
}

void RhymesPlayList::shuffleOn(engine::Random& random) {
    if (ids.empty()) return;
    // The lead is read first because reorder clears the list.
    const std::int32_t lead = currentId();
    reorder(lead, shuffled(ids, random));
    position = 0;
}

void RhymesPlayList::shuffleOff(const std::vector<std::int32_t>& source, std::int32_t currentId) {
    ids.clear();
    for (std::int32_t id : source)
        if (!holds(id)) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    position = indexOf(currentId);
}

std::vector<std::int32_t> RhymesPlayList::shuffled(std::vector<std::int32_t> list,
                                                   engine::Random& random) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) std::swap(list[i], list[random.range(i, n)]);
    return list;
}

void RhymesPlayList::reorder(std::int32_t lead, std::vector<std::int32_t> order) {
    ids.clear();
    ids.push_back(lead);
    for (std::int32_t id : order)
        if (!holds(id)) ids.push_back(id);
}

void RhymesPlayList::reshuffleAtEnd(engine::Random& random) {
    std::vector<std::int32_t> order = shuffled(ids, random);
    // Needs a non-empty list, which the callers check. If {1, 2, 3} shuffles to {3, 1, 2}, the
    // lead is 1 and the new order is {1, 3, 2}.
    const std::int32_t lead = order.size() > 1 ? order[1] : order[0];
    reorder(lead, std::move(order));
}
