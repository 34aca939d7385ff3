#pragma once

#include <functional>
#include <string>

#include "engine/core/ClassWide.h"

// The review counts that the child profiles use in the review patch; the rating service owns
// them.
struct ReviewCounts {
    int AutoLaunchStarRatingLaunchCount = 2;
    int AutoLaunchStarRatingLaunchCountIncrement_OldUser = 10;
    int NewReviewFlowIntegratedVersionCode = 17;

    // The counts of a release build, or of a debug build (which tests the rating rules sooner).
    static ReviewCounts forBuild(bool debugBuild);
};

// What the child profiles call in later subsystems. Each provider sets its entry when its types
// are registered; an entry left empty is skipped (or its stated fallback is used).
struct ProfileLinks {
    // The picture catalogue: loads the named child's category file, creating it from its
    // template when missing.
    static inline engine::ClassWide<std::function<void(const std::string& childName)>>
        loadChildCategories;
    // The audio service: takes the sound and music status from the current child's values.
    static inline engine::ClassWide<std::function<void()>> initAudioStatus;
    // The audio service: announces both statuses after a child change.
    static inline engine::ClassWide<std::function<void()>> initPlayAudioFirstTime;
    // The first-run help: this launch's number; when empty, the stored launch counter.
    static inline engine::ClassWide<std::function<int()>> launchCountForInitalHelp;
    // The rating service's counts; when empty, ReviewCounts::forBuild of this build.
    static inline engine::ClassWide<std::function<ReviewCounts()>> reviewCounts;
};
