/*
 * Collects every labelled start address the driver uses, from the sound command table, the jingle
 * and piece tables and a few fixed addresses. It then sorts them by address and gives each one the
 * bytes up to the next start, or up to the instrument table for the highest.
 */
#include "music_entry_points.h"

#include <algorithm>

#include "sound/sound_command_table.h"

namespace {

constexpr uint16_t kStop = 24'234;
constexpr uint16_t kInstrumentTable = 26'970;

}  // namespace

std::vector<MusicEntryPoint> music_entry_points() {
    std::vector<MusicEntryPoint> points;
    auto add = [&points](std::string label, uint16_t address) {
        points.push_back({std::move(label), address, 0});
    };
    for (int command = 0; command < kSoundCommandCount; ++command) {
        const SoundCommand& entry = kSoundCommands[command];
        for (int i = 0; i < entry.count; ++i)
            add(std::to_string(command) + "/" + std::to_string(entry.channels[i].channel),
                entry.channels[i].start);
    }
    for (int i = 0; i < 7; ++i) add("jingle " + std::to_string(i), kJingleStarts[i]);
    for (int c = 0; c < 7; ++c) add("35a/" + std::to_string(c), kPieceOneStarts[c]);
    for (int c = 0; c < 5; ++c) add("35b/" + std::to_string(c), kPieceTwoStarts[c]);
    add("38/1", 26'776);
    add("39/0", 26'788);
    add("39/1", 26'764);
    // 44/0 to 44/2 start six bytes apart, at 26,874, 26,880 and 26,886.
    for (int c = 0; c < 3; ++c) add("44/" + std::to_string(c), uint16_t(26'874 + 6 * c));
    add("44/3", 26'892);
    add("stop", kStop);
    std::sort(points.begin(), points.end(), [](const MusicEntryPoint& a, const MusicEntryPoint& b) {
        return a.address < b.address;
    });
    for (size_t i = 0; i < points.size(); ++i) {
        // Room is the distance to the following address after sorting, so two labels on one
        // address give one of them a room of 0.
        const uint16_t next = i + 1 < points.size() ? points[i + 1].address : kInstrumentTable;
        points[i].room = uint16_t(next - points[i].address);
    }
    return points;
}
