// The improvement and wonder icons of the main sprite sheet: each entry has
// its own drawing, in room no other sprite set of the sheet uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "data_file_readers.h"
#include "game/ui/sprite_sets.h"

namespace {

const std::filesystem::path kData = VORRIN_DATA_DIR;

// Rectangles are half-open, so two that only touch do not overlap, e.g. one ending at x 20 and one
// starting at x 20.
bool overlaps(const game::SheetRect& a, const game::SheetRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every other rectangle the start-up cuts from "sp257.pic" (the unit band
// and the room it is copied to included).
std::vector<game::SheetRect> other_sets() {
    std::vector<game::SheetRect> r;
    for (int16_t d = 1; d <= 8; ++d) {
        r.push_back(game::road_piece_rect(d));
        r.push_back(game::railroad_piece_rect(d));
    }
    for (int16_t set = 0; set < 2; ++set)
        for (int16_t j = 1; j < 16; ++j) r.push_back(game::river_piece_rect(set, j));
    for (int16_t i = 0; i < 4; ++i) r.push_back(game::fog_piece_rect(i));
    for (int16_t i = 0; i < 9; ++i) r.push_back(game::citizen_icon_rect(i));
    for (int16_t s = 0; s < 3; ++s)
        for (int16_t p = 0; p < 20; ++p) r.push_back(game::silhouette_piece_rect(s, p));
    // Game icons with zero width are skipped because they take no room on the sheet.
    for (int16_t i = 0; i < game::kUnitIconBase; ++i)
        if (game::game_icon_rect(i).width) r.push_back(game::game_icon_rect(i));
    r.push_back(game::grassland_resource_rect());
    r.push_back(game::kUnitBand);
    r.push_back({game::kUnitBand.x, game::kUnitBandTargetY, game::kUnitBand.width, game::kUnitBand.height});
    return r;
}

}  // namespace

// Entries 0 and kImprovementIconCount must have zero width, which marks the ends of the checked
// range. Each entry in between must have the set size, lie inside the sheet, clear every other set
// and every earlier entry, have more than 30 drawn pixels and differ from every other entry.
TEST(ImprovementIconsArt, EveryEntryHasItsOwnIconInFreeRoom) {
    std::string error;
    const auto sheet = decode_picture(read_file_bytes(kData / "sp257.pic"), error);
    ASSERT_TRUE(sheet.has_value()) << error;
    EXPECT_EQ(game::improvement_icon_rect(0).width, 0);
    EXPECT_EQ(game::improvement_icon_rect(game::kImprovementIconCount).width, 0);
    const std::vector<game::SheetRect> others = other_sets();
    // insert returns false for a pixel block already in the set, which catches an icon that
    // repeats another.
    std::set<std::vector<uint8_t>> icons;
    for (int16_t m = 1; m < game::kImprovementIconCount; ++m) {
        const game::SheetRect r = game::improvement_icon_rect(m);
        ASSERT_EQ(r.width, game::kImprovementIconWidth) << m;
        ASSERT_EQ(r.height, game::kImprovementIconHeight) << m;
        ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= sheet->width && r.y + r.height <= sheet->height) << m;
        for (const game::SheetRect& o : others) EXPECT_FALSE(overlaps(r, o)) << m << " at " << r.x << "," << r.y;
        // Only earlier entries are checked, so each pair is compared once.
        for (int16_t n = 1; n < m; ++n) EXPECT_FALSE(overlaps(r, game::improvement_icon_rect(n))) << m << "/" << n;
        std::vector<uint8_t> pixels;
        int drawn = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) {
                const uint8_t c = sheet->pixels[size_t(y) * size_t(sheet->width) + size_t(x)];
                pixels.push_back(c);
                drawn += c != 0;
            }
        EXPECT_GT(drawn, 30) << m;
        EXPECT_TRUE(icons.insert(pixels).second) << "entry " << m << " repeats another icon";
    }
}
