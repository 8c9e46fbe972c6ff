// The leaders' and the palace's pictures read back as the game cuts them:
// the face pieces fit the figure they animate, the gallery keeps out of the
// leader's colours, every palace piece has something in it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data_file_readers.h"
#include "game/state/rule_tables.h"

namespace {

const std::filesystem::path kData = VORRIN_DATA_DIR;

DecodedPicture read_picture(const std::string& name) {
    std::string error;
    auto p = decode_picture(read_file_bytes(kData / name), error);
    EXPECT_TRUE(p.has_value()) << name << ": " << error;
    return p.value_or(DecodedPicture{});
}

uint8_t at(const DecodedPicture& p, int x, int y) {
    return p.pixels[size_t(y) * size_t(p.width) + size_t(x)];
}

std::string king(int p, const char* extension) {
    char name[16];
    std::snprintf(name, sizeof name, "king%02d.%s", p, extension);
    return name;
}

// Pixels of the rectangle that are not 0.
int drawn(const DecodedPicture& p, int x, int y, int w, int h) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) n += at(p, i, j) != 0;
    return n;
}

}  // namespace

TEST(GeneratedData, LeaderFacesFitTheirFigures) {
    for (int p = 0; p < game::kLeaderPictureCount; ++p) {
        const DecodedPicture pic = read_picture(king(p, "pic"));
        ASSERT_EQ(pic.width, 320) << p;
        ASSERT_EQ(pic.height, 200) << p;
        const game::LeaderFace spot = game::kLeaderFaces[p];
        // The face at rest is the figure's own face: drawn over it (the
        // audience's last frame), it leaves no seam.
        int mismatches = 0, speaking_differs = 0;
        for (int y = 0; y < 49; ++y)
            for (int x = 0; x < 59; ++x) {
                const uint8_t figure = at(pic, 181 + spot.x + x, 67 + spot.y + y);
                mismatches += at(pic, 1 + x, 51 + y) != figure;
                speaking_differs += at(pic, 1 + x, 151 + y) != figure;
            }
        EXPECT_EQ(mismatches, 0) << king(p, "pic");
        EXPECT_GT(speaking_differs, 10) << king(p, "pic") << ": the speaking face moves";
        EXPECT_LT(speaking_differs, 200) << king(p, "pic") << ": only the face moves";
        EXPECT_GT(drawn(pic, 181, 67, 139, 133), 139 * 133 / 3) << king(p, "pic");

        // The figure keeps out of the colours cycled on the map (the
        // audience opens over the running map); the leader's own colours
        // are 64..95 and 128..143.
        std::set<int> stray;
        for (int y = 67; y < 200; ++y)
            for (int x = 181; x < 320; ++x)
                if (at(pic, x, y) >= 96 && at(pic, x, y) < 128) stray.insert(at(pic, x, y));
        EXPECT_TRUE(stray.empty()) << king(p, "pic") << " uses cycled colour " << *stray.begin();

        // The palette: the game's colours but for the leader's.
        const DecodedPicture pal = read_picture(king(p, "pal"));
        const DecodedPicture game_palette = read_picture("sp256.pal");
        ASSERT_EQ(pal.palette.size(), 768u);
        for (int c = 0; c < 256; ++c) {
            if ((c >= 64 && c < 96) || (c >= 128 && c < 144)) continue;
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(pal.palette[size_t(3 * c + k)], game_palette.palette[size_t(3 * c + k)])
                    << king(p, "pal") << " colour " << c;
        }
    }
}

TEST(GeneratedData, GalleryKeepsOutOfTheLeadersColours) {
    // The gallery shows under slam1.pal with colours 64..143 of the leader
    // being shown: the hall and the strip of heads use none of them.
    for (const char* name : {"slam1.pic", "slam2.pic"}) {
        const DecodedPicture pic = read_picture(name);
        int inside = 0;
        for (uint8_t c : pic.pixels) inside += c >= 64 && c < 144;
        EXPECT_EQ(inside, 0) << name;
    }
    // Fourteen heads, each drawn and each its own.
    const DecodedPicture strip = read_picture("slam2.pic");
    std::set<std::vector<uint8_t>> heads;
    for (int q = 0; q < 14; ++q) {
        const int x = (q % 7) * 28 + 1, y = (q / 7) * 34;
        EXPECT_GT(drawn(strip, x, y, 27, 33), 27 * 33 / 4) << "head " << q;
        std::vector<uint8_t> head;
        for (int j = 0; j < 33; ++j)
            for (int i = 0; i < 27; ++i) head.push_back(at(strip, x + i, y + j));
        heads.insert(head);
    }
    EXPECT_EQ(heads.size(), 14u);
    // The frames are dark inside so that the heads, copied whole, fill them.
    const DecodedPicture hall = read_picture("slam1.pic");
    for (int v = 0; v < 14; ++v)
        EXPECT_EQ(drawn(hall, (v % 7) * 46 + 8, 49 - (v / 7) * 42, 27, 33), 0) << "frame " << v;
}

TEST(GeneratedData, EveryPalacePieceHasItsBuilding) {
    const int piece_x[5] = {0, 53, 78, 103, 132}, piece_w[5] = {52, 24, 24, 28, 27};
    for (int level = 0; level < 5; ++level) {
        const std::string name = "castle" + std::to_string(level) + ".pic";
        const DecodedPicture pic = read_picture(name);
        for (int v = 0; v < 3; ++v) {
            const int qx = (v & 1) * 160, qy = (v & 2) * 50 + 1;
            for (int k = 0; k < 5; ++k) {
                // Standing on the ground: the bottom row is built across
                // most of the piece, so neighbouring pieces join.
                const int bottom = qy + 98;
                EXPECT_GE(drawn(pic, qx + piece_x[k], bottom, piece_w[k], 1), piece_w[k] - 4)
                    << name << " variant " << v << " piece " << k;
                EXPECT_EQ(drawn(pic, qx + piece_x[k], qy, piece_w[k], 1), 0)
                    << name << " variant " << v << " piece " << k << " touches its top";
            }
        }
        for (int x : {160, 196})
            EXPECT_GE(drawn(pic, x, 199, 35, 1), 31) << name << " wide end at " << x;
        // The palace shows under the game palette while the map's colours
        // may cycle: no colour of 96 and above.
        for (uint8_t c : pic.pixels) ASSERT_LT(c, 96) << name;
    }
    // Higher levels build higher.
    int previous = 0;
    for (int level = 0; level < 5; ++level) {
        const DecodedPicture pic = read_picture("castle" + std::to_string(level) + ".pic");
        int top = 100;
        for (int y = 1; y < 100 && top == 100; ++y)
            if (drawn(pic, 0, y, 52, 1) > 0) top = y;
        EXPECT_GT(100 - top, previous) << "castle" << level;
        previous = 100 - top;
    }
}
