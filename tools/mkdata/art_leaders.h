// The leaders' pictures: one ruler per civilization (the figure of the
// audience and the two faces it animates), the conquest gallery and its
// strip of small heads.
#pragma once

#include "mkdata/data_set.h"

// The leader colours of every leader picture's palette: 64..95 and
// 128..143 (the audience and the gallery take 64..143 from the leader's
// palette; 96..127 cycle on the map and stay the game's own).
inline constexpr int kLeaderSkin = 64;     // 64..71 skin, light to dark
inline constexpr int kLeaderHair = 72;     // 72..79 hair and beard
inline constexpr int kLeaderCloth = 80;    // 80..87 the main garment
inline constexpr int kLeaderCloth2 = 88;   // 88..95 the second garment, the headwear
inline constexpr int kLeaderMetal = 128;   // 128..135 gold, bronze or steel
inline constexpr int kLeaderBanner = 136;  // 136..143 the nation's banners

// A small ruler of difficulty level `level` (0 Chieftain .. 4 Emperor),
// 26 x 31 with its top-left at (x, y), in the game palette's colours.
void draw_rank_figure(Image& img, int x, int y, int level);

// king00..king13 (.pic and .pal), slam1.pic/.pal and slam2.pic.
void add_leader_art(const ArtContext& art, DataSet& out);
