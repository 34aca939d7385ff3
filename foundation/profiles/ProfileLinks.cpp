/*
 * Starts from the header's default counts, adjusting one for debug.
 */
#include "foundation/profiles/ProfileLinks.h"

ReviewCounts ReviewCounts::forBuild(bool debugBuild) {
    ReviewCounts counts;
    // Lowers 10 to 3; the other counts keep their defaults.
    if (debugBuild) counts.AutoLaunchStarRatingLaunchCountIncrement_OldUser = 3;
    return counts;
}
