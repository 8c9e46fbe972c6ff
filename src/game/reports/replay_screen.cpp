/*
 * Runs the end-of-game replay. replay_offer asks which replay to show and reads the recorded log
 * through play_record, which builds each record's line, shows it with replay_line, updates the
 * replay's city owners and repaints the miniature map around a changed city with
 * paint_replay_area. In write mode the same lines go through write_bytes into a temporary file,
 * which becomes replay.txt only after every write, the close and the rename succeed. In the
 * conquest review nothing is drawn or written, and destroyed_leader_screen adds each leader the
 * human destroyed to a gallery of 14 portraits. replay_file and replay_write_failed are shared by
 * these calls. Once a write fails, later writes are skipped and the reading stops.
 */
#include "game/reports/replay_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "dos/file_services.h"
#include "game/reports/replay.h"
#include "game/state/game_links.h"
#include "game/state/field_text.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/disk_check.h"
#include "game/ui/main_screen.h"
#include "game/ui/message_box.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "host/timing.h"
#include "video/drawing.h"
#include "video/pages.h"
#include "video/palette_effects.h"
#include "video/picture_files.h"
#include "video/picture_reader.h"
#include "video/sprites.h"

namespace game {

namespace {

// The first line is the question. The chosen option's result is stored directly as replay_mode, so
// the option order must match the replay mode values, and a result of 0 or less ends the offer.
constexpr const char* kReplayQuestion =
    "See Replay?\n No replay\n Quick Replay\n Complete Replay\n Write Replay to Disk\n";
constexpr const char* kReplayFile = "replay.txt";
// The text is written whole under this name and only then replaces the old
// file.
constexpr const char* kReplayTemporary = "replay.$$$";
// Compared with the low byte of read_game_key only.
constexpr uint16_t kKeyEscape = 27;
// While the handle holds this value, write_bytes refuses to write.
constexpr int16_t kNoFile = -1;

// Handle from dos::open, set only in write mode and reset to kNoFile after the close.
int16_t replay_file = kNoFile;
// Sticky failure flag. It is cleared at each choice in replay_offer and by reset_replay_screen,
// and it stops both write_bytes and play_record.
bool replay_write_failed = false;

// Returns false without writing if no file is open or an earlier write failed. A write that
// reports a different byte count sets the failure flag. The size is passed to dos::write as a
// 16-bit count.
bool write_bytes(const char* bytes, size_t size) {
    if (replay_file == kNoFile || replay_write_failed) return false;
    const uint16_t count = static_cast<uint16_t>(size);
    if (dos::write(replay_file, bytes, count) != static_cast<int16_t>(count)) replay_write_failed = true;
    return !replay_write_failed;
}

// Paints each map cell as a 4x4 block, colour 1 for ocean and 8 for land. The map starts at pixel
// row 8, leaving the top 8-pixel strip for replay_line. The first and last map rows are not drawn.
void draw_miniature_world() {
    fill_rect(screen_port, 0, 0, 320, 200, 0);
    for (int16_t y = 1; y < kMapHeight - 1; ++y)
        for (int16_t x = 0; x < kMapWidth; ++x)
            fill_rect(screen_port, static_cast<int16_t>(4 * x), static_cast<int16_t>(4 * y + 4), 4, 4,
                      terrain_at(x, y) == kOcean ? 1 : 8);
}

// One record acted out; false when the reading ends (Escape in the
// complete replay, a failed write).
bool play_record(const ReplayRecord& record) {
    const uint8_t* d = record.data;
    // Masked to a slot 0..7.
    const int16_t human = static_cast<int16_t>(game_state.human_player & 7);
    replay_record_text(record);
    // Set before replay_line runs, so that a record of the human's own slot is printed in
    // uppercase.
    replay_slot = replay_record_slot(record);
    // For founded and captured records, d[0] is given to replay_add_city or replay_set_owner with
    // the map position d[2], d[3]. A kRecordCityRemoved marker in d[0] instead clears the owner at
    // 76, after the line has been shown.
    const bool city_change = record.kind == kRecordFounded || record.kind == kRecordCaptured;
    if (city_change && d[0] != kRecordCityRemoved)
        (record.kind == kRecordFounded ? replay_add_city : replay_set_owner)(d[0], d[2], d[3]);
    // Only in the conquest review, and only when d[1] is the human's slot, is d[0] shown as a
    // destroyed leader with the record's year.
    if (record.kind == kRecordDestroyed && replay_mode == kReplayConquest && d[1] == human)
        destroyed_leader_screen(d[0], turn_to_year(record.turn));
    // Ranking records produce a line only when writing to disk.
    if (record.kind != kRecordRanking || replay_mode == kReplayWrite) replay_line();
    if (city_change) {
        if (d[0] == kRecordCityRemoved) replay_set_owner(-1, d[2], d[3]);
        paint_replay_area(d[2], d[3]);
        // The quick replay pauses 30 ticks after each city change so the change can be seen.
        if (replay_mode == kReplayQuick) wait_ticks(30);
    }
    if (record.kind == kRecordDestroyed) switch_destroyed_nation(d[0]);
    return !replay_write_failed;
}

// Leaves "File Error" as the whole message buffer. Callers then show it with message_box_saved.
void show_file_error() {
    message_text()[0] = 0;
    append_text("File Error\n");
}

// The whole log, record by record. Returns false when a write failed.
bool read_log() {
    // next_replay_record advances offset itself. Records that fail replay_record_valid are skipped
    // without being played.
    int16_t offset = 0;
    ReplayRecord record;
    while (next_replay_record(offset, record)) {
        if (!replay_record_valid(record)) continue;
        if (!play_record(record)) return false;
        // Escape is polled only in the complete replay, after each played record. It ends the
        // reading early but still counts as success.
        if (replay_mode == kReplayComplete && (read_game_key() & 0xFF) == kKeyEscape) break;
    }
    return true;
}

}  // namespace

void reset_replay_screen() {
    replay_file = kNoFile;
    replay_write_failed = false;
}

// In the conquest review nothing is printed or written. Uppercasing is done in the message buffer
// itself, so the file receives the uppercase text as well, and each written line ends in CR LF.
// The screen copy is fitted to 312 pixels and drawn at (4, 1) over an 8-pixel strip filled with
// colour 15.
void replay_line() {
    if (replay_mode == kReplayConquest) return;
    char* text = message_text();
    if (replay_slot == game_state.human_player)
        for (char* p = text; *p; ++p)
            if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
    if (replay_mode == kReplayWrite) {
        write_bytes(text, std::strlen(text));
        write_bytes("\r\n", 2);
    }
    char fitted[128];
    fit_text(text, 312, fitted, sizeof fitted);
    fill_rect(screen_port, 0, 0, 320, 8, 15);
    draw_text_transparent(fitted, 4, 1, 0);
}

// Repaints a window of up to 10x10 cells. Rows are clamped to 2..49 and columns to 0..80, and the
// bottom and right bounds are exclusive. For example, x 3 and y 10 cover columns 0..7 and rows
// 5..14.
void paint_replay_area(int16_t x, int16_t y) {
    if (replay_mode == kReplayConquest) return;
    const int16_t top = std::clamp<int16_t>(static_cast<int16_t>(y - 5), 2, 49);
    const int16_t bottom = std::clamp<int16_t>(static_cast<int16_t>(y + 5), 2, 49);
    const int16_t left = std::clamp<int16_t>(static_cast<int16_t>(x - 5), 0, 80);
    const int16_t right = std::clamp<int16_t>(static_cast<int16_t>(x + 5), 0, 80);
    for (int16_t row = top; row < bottom; ++row)
        for (int16_t column = left; column < right; ++column) {
            // Ocean cells keep their colour from draw_miniature_world.
            if (terrain_at(column, row) == kOcean) continue;
            const ReplayCity& city = replay_cities[replay_nearest_city(column, row)];
            uint8_t colour = 8;
            // replay_nearest_distance is read right after the call that picks the nearest city. A
            // land cell takes a city's colour only if that city is closer than 6 and on the same
            // landmass. Otherwise it stays colour 8.
            if (replay_nearest_distance < 6 && landmass_at(column, row) == landmass_at(city.x, city.y)) {
                // Distance 0 is the city's own cell, drawn in colour 15. Slot 1 cities use colour
                // 7, and other owners use their light slot colour.
                if (replay_nearest_distance == 0)
                    colour = 15;
                else if (city.owner == 1)
                    colour = 7;
                else
                    colour = kSlotLightColours[city.owner & 7];
            }
            fill_rect(screen_port, static_cast<int16_t>(4 * column), static_cast<int16_t>(4 * row + 4), 4, 4, colour);
        }
}

// In the conquest review the mode is set without asking. A quick or complete replay loops back to
// the question. Write and conquest return their mode once done, and a choice of 0 or less returns
// at once. A file error returns whatever the error box yields.
int16_t replay_offer() {
    for (;;) {
        if (conquest_review) {
            replay_mode = kReplayConquest;
        } else {
            replay_mode = message_box_saved(kReplayQuestion, 100, 80);
            if (replay_mode <= 0) return replay_mode;
        }
        // Cleared before the map text is written, so a failure from an earlier run cannot stop
        // this one.
        replay_write_failed = false;
        if (replay_mode == kReplayWrite) {
            replay_file = dos::open(kReplayTemporary,
                                    dos::kOpenWriteOnly | dos::kOpenCreate | dos::kOpenTruncate | dos::kOpenBinary);
            if (replay_file < 0) {
                replay_file = kNoFile;
                show_file_error();
                return message_box_saved(message_text(), 100, 80);
            }
            const std::string map = replay_map_text();
            write_bytes(map.data(), map.size());
        }
        pointer_off();
        save_screen();
        // Every replay city starts without an owner, and the log's records assign owners as it is
        // read.
        for (ReplayCity& city : replay_cities) city.owner = -1;
        // The nation names are restored once the reading ends, so whatever the replay's nation
        // switching changes does not outlast the replay.
        const NationNames kept = keep_nation_names();
        start_nation_switch();
        if (replay_mode != kReplayConquest) draw_miniature_world();
        // If writing the map text already failed, the log is not read at all.
        const bool written = !replay_write_failed && read_log();
        restore_nation_names(kept);
        restore_screen();
        pointer_on();
        if (replay_mode == kReplayWrite) {
            // A failed close counts as a failed write.
            if (dos::close(replay_file) != 0) replay_write_failed = true;
            replay_file = kNoFile;
            // The temporary file is renamed to replay.txt only when every step succeeded.
            // Otherwise it is deleted and the error is shown.
            if (!written || replay_write_failed || dos::rename(kReplayTemporary, kReplayFile) != 0) {
                dos::unlink(kReplayTemporary);
                show_file_error();
                return message_box_saved(message_text(), 100, 80);
            }
        }
        if (replay_mode == kReplayWrite || replay_mode == kReplayConquest) return replay_mode;
    }
}

namespace {

// Two rows of seven portraits.
constexpr int16_t kGallerySlots = 14;
// The y at which slam2.pic is loaded onto page 1, where the strip of head portraits lies.
constexpr int16_t kHeadStripY = 133;

// Copies the head of each filled slot from page 1. Portrait q sits at column q%7 and row q/7 of
// 28x34 cells starting at y 133. Slot v is drawn at x 8 + 46·(v%7), with the first row at y 49 and
// the second at y 7. For example, q 9 in slot 8 is copied from (57, 167) to (54, 7). A slot
// holding 0xFF is empty.
void draw_gallery(const DrawPort& port) {
    for (int16_t v = 0; v < kGallerySlots; ++v) {
        const uint8_t q = conquest_gallery[v];
        if (q == 0xFF) continue;
        copy_rect(page_port(1), static_cast<int16_t>((q % 7) * 28 + 1), static_cast<int16_t>((q / 7) * 34 + kHeadStripY),
                  27, 33, port, static_cast<int16_t>((v % 7) * 46 + 8), static_cast<int16_t>(49 - (v / 7) * 42));
    }
}

// Page 1 gets slam1.pic whole, then slam2.pic at the head strip's y.
void load_slam_pictures() {
    load_picture_only(1, "slam1.pic");
    load_picture(1, 0, kHeadStripY, "slam2.pic", PaletteDestination{});
}

// Draws the text in colour 20, then again one pixel higher in 23 (full colour) or 15, which gives
// it a shadow.
void centred_twice(const char* text, int16_t y) {
    draw_centred_text(text, 160, y, 20);
    draw_centred_text(text, 160, static_cast<int16_t>(y - 1), full_colour ? 23 : 15);
}


}  // namespace

void destroyed_leader_screen(int16_t slot, int16_t year) {
    stop_cycling();
    // Clamped so that kNations and leader_portrait stay within range.
    const int16_t nation = std::clamp<int16_t>(game_state.nation_of_player[slot & 7], 0, kNationCount - 1);
    const int16_t p = leader_portrait(nation);
    char name[16];
    // Two-digit portrait number; for example, portrait 3 gives "king03.pic".
    std::snprintf(name, sizeof name, "king%02d.pic", p);
    // Asks for disk p/7 + 4; for example, portrait 9 asks for disk 5.
    ensure_disk(static_cast<int16_t>(p / 7 + 4), 1);
    pointer_off();
    load_picture_only(1, name);
    // Three sprites are taken from the leader picture on page 1 into one heap. A zero handle is
    // never drawn, and the heap is released after the last draw.
    begin_sprite_heap();
    const uint16_t leader = capture_sprite(1, 181, 67, 139, 133);
    const uint16_t face = capture_sprite(1, 1, 51, 59, 49);
    const uint16_t second_face = capture_sprite(1, 1, 151, 59, 49);
    const uint16_t heap = end_sprite_heap();

    if (full_colour) fade_to_colour(5, 0, 0, 0);
    load_slam_pictures();
    copy_rect(page_port(1), 0, 0, 320, 200, screen_port, 0, 0);
    draw_gallery(screen_port);
    // The leader's figure at (90, 0), its face on it.
    const LeaderFace& f = kLeaderFaces[p];
    const int16_t fx = static_cast<int16_t>(90 + f.x), fy = static_cast<int16_t>(f.y + 2);
    if (leader) draw_sprite(screen_port, 90, 0, leader);
    if (face) draw_sprite(screen_port, fx, static_cast<int16_t>(fy - 2), face);
    play_game_sound(kNations[nation].anthem_tune, 3);
    // Copies the leader's colours at indices 64..143 into the slam palette wherever both palettes
    // cover the index. Bytes 4 and 5 of each chunk hold its first and last index, and colours
    // start at byte 6, three bytes each. For example, with lf 64 and sf 32, index 70 copies leader
    // bytes 24..26 to slam bytes 120..122.
    if (full_colour) {
        uint8_t leader_palette[kPaletteChunkSize] = {};
        uint8_t slam_palette[kPaletteChunkSize] = {};
        std::snprintf(name, sizeof name, "king%02d.pal", p);
        load_palette_into(name, leader_palette);
        load_palette_into("slam1.pal", slam_palette);
        const int16_t lf = leader_palette[4], ll = leader_palette[5];
        const int16_t sf = slam_palette[4], sl = slam_palette[5];
        for (int16_t i = 64; i < 144; ++i)
            if (i >= lf && i <= ll && i >= sf && i <= sl)
                std::memcpy(slam_palette + 6 + 3 * (i - sf), leader_palette + 6 + 3 * (i - lf), 3);
        fade_to_palette(8, slam_palette);
    }

    // Each row of seven fills from both ends inward: counts 0..6 take positions 0, 6, 1, 5, 2, 4,
    // 3. Counts from 7 up add 7 to use the second row.
    const int16_t c = conquest_gallery_count;
    const int16_t u = static_cast<int16_t>(c % 7);
    int16_t position = static_cast<int16_t>(u % 2 ? 6 - u / 2 : u / 2);
    if (c >= 7) position = static_cast<int16_t>(position + 7);
    conquest_gallery_count = static_cast<int8_t>(conquest_gallery_count + 1);
    if (position < kGallerySlots) conquest_gallery[position] = static_cast<uint8_t>(p);

    take_vblank_count();
    load_slam_pictures();
    // Page 1 gets the gallery with the new head. The dissolve at 283 reveals it.
    draw_gallery(page_port(1));
    wait_ticks(240);

    // Negative years are shown by their size with BC; for example, -2500 reads "2500 BC".
    const int32_t shown_year = year < 0 ? -int32_t{year} : year;
    const int16_t human = static_cast<int16_t>(game_state.human_player & 7);
    std::string line = std::to_string(shown_year) + (year < 0 ? " BC" : " AD") + ": " +
                       field_text(game_state.people_plural_names[human], 12) + " destroy";
    centred_twice(line.c_str(), 152);
    line = "the " + field_text(game_state.people_adjectives[slot & 7], 11) + " civilization!";
    centred_twice(line.c_str(), 168);

    // The text strip (rows 133..199) is copied onto page 1 so the dissolve keeps it. The second
    // face is drawn there at the same spot as the first, so the face changes during the dissolve.
    copy_rect(screen_port, 0, 133, 320, 67, page_port(1), 0, 133);
    if (second_face) draw_sprite(page_port(1), fx, static_cast<int16_t>(fy - 2), second_face);
    if (heap != 0) release_far(heap, "leader");
    play_game_sound(1, 0);
    wait_ticks(60);
    const int16_t human_nation = std::clamp<int16_t>(game_state.nation_of_player[human], 0, kNationCount - 1);
    play_game_sound(kNations[human_nation].anthem_tune, 3);
    dissolve_page(1, 30);
    copy_rect(page_port(1), 0, 0, 320, 200, screen_port, 0, 0);
    play_game_sound(1, 0);
    pointer_on();
}

// Sets conquest_review so replay_offer runs the silent conquest pass, starting from an empty
// gallery (all 0xFF, count 0) for destroyed_leader_screen to fill. After the tribute and a key or
// click, it restores font 1, asks for disk 0, redraws the main screen and clears the flag.
void conquest_celebration() {
    conquest_review = true;
    stop_cycling();
    pointer_off();
    conquest_gallery_count = 0;
    std::memset(conquest_gallery, 0xFF, sizeof conquest_gallery);
    fill_rect(screen_port, 0, 0, 320, 200, 0);
    set_font(6);
    replay_offer();
    const int16_t human = static_cast<int16_t>(game_state.human_player & 7);
    const int16_t nation = std::clamp<int16_t>(game_state.nation_of_player[human], 0, kNationCount - 1);
    play_game_sound(kNations[nation].anthem_tune, 3);
    fill_rect(screen_port, 18, 150, 284, 32, full_colour ? 34 : 7);
    centred_twice("The entire world hails", 152);
    const std::string line = field_text(game_state.leader_names[human], 14) + " the CONQUEROR!";
    centred_twice(line.c_str(), 168);
    pointer_on();
    flush_input();
    wait_for_key_or_click();
    play_game_sound(1, 0);
    set_font(1);
    ensure_disk(0, 1);
    redraw_main_screen();
    conquest_review = false;
}

}  // namespace game
