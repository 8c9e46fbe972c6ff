// The city view: the picture of a city seen from a hill, shown on the VIEW
// panel, for a new city, for a newly built improvement or wonder, and as the
// stage of the riot, celebration and invaders animations.
#pragma once

#include <cstdint>

namespace game {

// Modes of `city_view` besides an improvement number (2..45).
inline constexpr int16_t kViewPanel = -1;
inline constexpr int16_t kViewStage = -2;
inline constexpr int16_t kViewCeremony = -3;

void city_view(int16_t city, int16_t mode);
// The citizens of the city as large figures from x over `width` pixels.
void draw_citizens(int16_t city, int16_t x, int16_t y, int16_t width);

void riot_animation();
void celebration_animation();
void invaders_animation(int16_t slot);

}  // namespace game
