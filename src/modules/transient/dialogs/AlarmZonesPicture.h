#pragma once
// The picture beside the level-tracking alarm settings: a well in section with the liquid
// column, the shallow and deep limits drawn across it and the three depth zones they make
// (shallower than the shallow limit, between the limits, deeper than the deep limit), each
// level with the row of alarm and relay choices that belongs to it.

namespace alarmzones {

// The picture's number among the program's pictures.
inline constexpr int kPicture = 354;

// The heights of the two limits as fractions of the picture's height from its top; the
// dialog places the picture so that they meet the limit fields.
inline constexpr double kShallowAt = 22.0 / 64.0;
inline constexpr double kDeepAt = 43.0 / 64.0;

// The colour of the limit lines.
inline constexpr unsigned kLimitRgb = 0xC00000;

// Adds the picture once.
void Register();

} // namespace alarmzones
