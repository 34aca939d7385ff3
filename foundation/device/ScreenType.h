#pragma once

// The screen's aspect class. NormalTall is part of the stored set of values but is never
// produced by the aspect rule.
enum class ScreenType { Tall = 0, Wide = 1, Normal = 2, NormalTall = 3 };
