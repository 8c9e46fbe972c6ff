/*
 * Saves and loads the game in numbered slots, each a pair of files: a byte image of GameState
 * moved field by field, and a packed picture of the map page. A save writes both files under
 * temporary names, and replace_pair then swaps them in behind backup names. settle_slot runs
 * before every listing, read or write, to finish or undo a swap left part way. Loading reads both
 * files into staging, checks the image, and copies it into game_state and the map page only after
 * both files pass. load_game and save_game wrap this in the screens held in g_screens, and any
 * empty entry is skipped.
 */
#include "game/flow/save_game.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dos/file_names.h"
#include "dos/file_services.h"
#include "game/affairs/palace.h"
#include "game/affairs/spaceship.h"
#include "game/world/world_generation.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/world/world_generation.h"
#include "video/pages.h"
#include "video/picture_files.h"
#include "video/picture_reader.h"
#include "video/picture_writer.h"

namespace game {

int16_t drive_index = 0;
int16_t last_slot = -1;
int16_t slots_present = 0;
int16_t save_error = 0;
int16_t loading_flag = 0;

namespace {

// Written as the first byte of the choice list text, ahead of its heading.
constexpr uint8_t kListColour = 0x8C;
// Twelve characters such as "a:DOMIN0.SVE" plus the terminating zero.
constexpr size_t kNameSize = 13;

// Filled at static initialisation. save_screens() hands out a reference, so callers can replace
// single entries.
SaveScreens g_screens = game_save_screens();

// The fields of the saved image in their order: each is read or written as
// one piece.
#define FIELD(name) offsetof(GameState, name)
// A field's size is the next offset minus its own, so any padding after a field travels with it.
// The offsets must rise in this order, and the closing sizeof(GameState) ends the last field.
// Example: turn at 0 and human_player at 2 make turn 2 bytes.
constexpr size_t kFieldOffsets[] = {FIELD(turn),
                                    FIELD(human_player),
                                    FIELD(human_player_mask),
                                    FIELD(world_seed),
                                    FIELD(year),
                                    FIELD(difficulty),
                                    FIELD(active_player_mask),
                                    FIELD(human_research),
                                    FIELD(leader_names),
                                    FIELD(people_plural_names),
                                    FIELD(people_adjectives),
                                    FIELD(treasury),
                                    FIELD(research_progress),
                                    FIELD(units_active),
                                    FIELD(units_in_production),
                                    FIELD(advance_count),
                                    FIELD(advance_bits),
                                    FIELD(government),
                                    FIELD(continent_policy),
                                    FIELD(diplomacy),
                                    FIELD(city_count),
                                    FIELD(military_unit_count),
                                    FIELD(territory_blocks),
                                    FIELD(settlers_count),
                                    FIELD(citizen_count),
                                    FIELD(military_power),
                                    FIELD(power_rank),
                                    FIELD(tax_rate),
                                    FIELD(score_tally),
                                    FIELD(last_contact_turn),
                                    FIELD(capital_x),
                                    FIELD(nation_of_player),
                                    FIELD(continent_defence),
                                    FIELD(continent_attack),
                                    FIELD(continent_cities),
                                    FIELD(body_sizes),
                                    FIELD(site_counts),
                                    FIELD(power_history),
                                    FIELD(war_history),
                                    FIELD(cities),
                                    FIELD(unit_types),
                                    FIELD(units),
                                    FIELD(visibility_map),
                                    FIELD(goal_kind),
                                    FIELD(goal_priority),
                                    FIELD(goal_x),
                                    FIELD(goal_y),
                                    FIELD(advance_first_learner),
                                    FIELD(unit_kills),
                                    FIELD(city_names),
                                    FIELD(replay_length),
                                    FIELD(replay_log),
                                    FIELD(wonder_city),
                                    FIELD(units_lost),
                                    FIELD(advance_source),
                                    FIELD(polluted_squares),
                                    FIELD(warming_level),
                                    FIELD(warming_events),
                                    FIELD(game_options),
                                    FIELD(block_links),
                                    FIELD(max_advance_count),
                                    FIELD(future_tech_count),
                                    FIELD(rule_flags),
                                    FIELD(science_rate),
                                    FIELD(next_history_turn),
                                    FIELD(historian_points),
                                    FIELD(spaceships),
                                    FIELD(game_flags),
                                    FIELD(spaceship_success),
                                    FIELD(spaceship_flight_value),
                                    FIELD(spaceship_arrival_year),
                                    FIELD(palace_levels),
                                    FIELD(palace_styles),
                                    FIELD(name_site_x),
                                    FIELD(name_site_y),
                                    FIELD(palace_progress),
                                    FIELD(peace_turns),
                                    FIELD(competition),
                                    FIELD(spaceship_colonists),
                                    FIELD(spaceship_launch_year),
                                    FIELD(alternate_nation_mask),
                                    sizeof(GameState)};
#undef FIELD
// One less than the entries, because the last entry only closes the final field.
constexpr size_t kFieldCount = sizeof kFieldOffsets / sizeof kFieldOffsets[0] - 1;

// A loaded image waits here until both files have passed their checks.
GameState g_staged;
// Pixels of one page, with row y starting at y * kPageWidth.
uint8_t g_staged_map[kPageSize];

// Returns the bytes moved. A read stops at its first error or short field, because the rest of the
// file is missing. A write goes on through every field and keeps only the first error in
// save_error. Example: 100 of 200 bytes written without an error records kErrNoSpace.
uint16_t transfer_fields(int16_t handle, GameState& state, bool reading) {
    uint8_t* bytes = game_state_bytes(state);
    uint16_t total = 0;
    for (size_t i = 0; i < kFieldCount; ++i) {
        uint8_t* field = bytes + kFieldOffsets[i];
        auto size = uint16_t(kFieldOffsets[i + 1] - kFieldOffsets[i]);
        int16_t done = reading ? dos::read(handle, field, size) : dos::write(handle, field, size);
        if (done < 0 && reading) return total;
        // A short write without an error is a full disk, as DOS reports it.
        if (!reading && done != size && save_error == 0)
            save_error = done < 0 ? dos::game_errno : int16_t(dos::kErrNoSpace);
        // A failed transfer adds nothing to the count.
        if (done < 0) continue;
        total = uint16_t(total + done);
        if (reading && done != size) return total;
    }
    return total;
}

// Example: drive_index 2, slot 3 and "SVE" give "c:DOMIN3.SVE". The clamps keep the letter within
// a..f and the digit within 0..9.
void make_name(int16_t slot, const char* extension, char* out) {
    // "a:DOMIN0." and a three-letter extension.
    std::memcpy(out, "a:DOMIN0.", 9);
    out[0] = char('a' + std::clamp<int16_t>(drive_index, 0, 5));
    out[7] = char('0' + std::clamp<int16_t>(slot, 0, 9));
    std::memcpy(out + 9, extension, 3);
    out[12] = 0;
}

void show_saved(const char* text) {
    if (g_screens.message_box_saved) g_screens.message_box_saved(text, 100, 80);
}

// Gives -1 when no box is set, which the commands treat as no choice made.
int16_t show_box(const char* text, int16_t x, int16_t y) {
    return g_screens.message_box ? g_screens.message_box(text, x, y) : -1;
}

void message_only(const char* text, int16_t x, int16_t y, bool at_once) {
    if (g_screens.message_only) g_screens.message_only(text, x, y, at_once);
}

void call(void (*f)()) {
    if (f) f();
}

// Uses the screen-preserving box, so the screen behind it comes back.
void file_error_message(const char* name) {
    std::string text = std::string("File Error: ") + name + "\n";
    show_saved(text.c_str());
}

// The files of one slot: the pair, the new pair while it is written, and
// the old pair while the new one takes its place.
struct SlotNames {
    // The six names of the slot are built once and share its drive letter and digit.
    explicit SlotNames(int16_t slot) {
        make_name(slot, "SVE", image);
        make_name(slot, "map", map);
        make_name(slot, "$SV", new_image);
        make_name(slot, "$MP", new_map);
        make_name(slot, "~SV", old_image);
        make_name(slot, "~MP", old_map);
    }
    char image[kNameSize], map[kNameSize], new_image[kNameSize], new_map[kNameSize],
        old_image[kNameSize], old_map[kNameSize];
};

// Only whether the name resolves counts; the path itself is dropped.
bool in_save_directory(const char* name) {
    return existing_save_path(name).has_value();
}

// Leaves the slot with one whole pair after a replacement that stopped
// part way (a failure, or the program ending): the image arriving under its
// own name is the moment the new pair counts; before it the old pair comes
// back from its backup names. Leftover temporaries go.
void settle_slot(const SlotNames& n) {
    // An old image present means a replacement was under way when it stopped.
    if (in_save_directory(n.old_image)) {
        // The new image already took its place, so the pair counts as replaced; the leftover old
        // map is removed below once the old image is gone.
        if (in_save_directory(n.image)) {
            dos::unlink(n.old_image);
        } else {
            // The map back first: without it the old image stays aside.
            bool map_back = true;
            if (in_save_directory(n.old_map))
                map_back = dos::rename(n.old_map, n.map) == 0;
            else if (!in_save_directory(n.new_map) && in_save_directory(n.map))
                // The old pair had no map, and the new one is in place.
                map_back = dos::unlink(n.map) == 0;
            // If the map could not come back, the old image keeps its backup name, so the next
            // settle tries again.
            if (map_back) dos::rename(n.old_image, n.image);
        }
    }
    // An old map without its old image belongs to no pair.
    if (!in_save_directory(n.old_image) && in_save_directory(n.old_map)) dos::unlink(n.old_map);
    // Temporaries are never part of a pair, so a half-written new pair simply disappears.
    if (in_save_directory(n.new_image)) dos::unlink(n.new_image);
    if (in_save_directory(n.new_map)) dos::unlink(n.new_map);
}

// The new pair takes the place of the old one.
bool replace_pair(const SlotNames& n) {
    // The image is moved aside first, so until the new image arrives under its own name,
    // settle_slot sees a backup image without an image and restores the old pair. Any failed
    // rename returns false and leaves that work to settle_slot.
    if (in_save_directory(n.image) && dos::rename(n.image, n.old_image) != 0) return false;
    if (in_save_directory(n.map) && dos::rename(n.map, n.old_map) != 0) return false;
    if (dos::rename(n.new_map, n.map) != 0 || dos::rename(n.new_image, n.image) != 0) return false;
    // Reached only after the new image is in place, so the backups belong to no pair.
    dos::unlink(n.old_image);
    dos::unlink(n.old_map);
    return true;
}

// Why a save failed, for the report.
const char* save_error_cause(int16_t error) {
    // Any other number, including 1 from a failed map write, reads as a write error.
    switch (error) {
        case dos::kErrAccess:
            return " Write access denied.\n";
        case dos::kErrNoSpace:
            return " Disk Full.\n";
        case dos::kErrNoEntry:
            return " Save directory not found.\n";
        case kSaveNotReplaced:
            return " Old save not replaced.\n";
        default:
            return " Write error.\n";
    }
}

// Collects a 320 x 200 picture; anything else is damage.
class StagedMapSink : public PictureSink {
  public:
    std::span<uint8_t> chunk_buffer() override { return chunk_; }
    // Refuses any picture whose size differs from the page before a single row is stored.
    bool begin_image(uint16_t width, uint16_t height, const char** error) override {
        if (width != kPageWidth || height != kPageHeight) {
            *error = "not a 320 x 200 picture";
            return false;
        }
        return true;
    }
    // Rows outside the page are ignored. `rows` ends one past the highest row delivered, so a
    // picture that stops early stays below kPageHeight.
    void row(uint16_t y, const uint8_t* pixels) override {
        if (y >= kPageHeight) return;
        std::memcpy(g_staged_map + size_t(y) * kPageWidth, pixels, kPageWidth);
        rows = uint16_t(std::max<int>(rows, y + 1));
    }
    uint16_t rows = 0;

  private:
    uint8_t chunk_[kPaletteChunkSize];
};

// A file opened with the game's POSIX-style calls; a read error ends it.
class DosFileSource : public PictureSource {
  public:
    explicit DosFileSource(int16_t handle) : handle_(handle) {}
    // Each request is capped at 0x4000 bytes to fit the 16-bit count. An error and end of file
    // both return 0, which ends the picture.
    size_t read(uint8_t* out, size_t size) override {
        int16_t got = dos::read(handle_, out, uint16_t(std::min<size_t>(size, 0x4000)));
        return got > 0 ? size_t(got) : 0;
    }

  private:
    int16_t handle_;
};

// Fills g_staged_map only, and succeeds only with no reader error and the last row reached.
bool read_map_file(const char* name) {
    int16_t handle = dos::open(name, dos::kOpenReadOnly | dos::kOpenBinary);
    if (handle < 0) return false;
    DosFileSource source(handle);
    StagedMapSink sink;
    const char* error = read_picture(source, sink);
    dos::close(handle);
    return !error && sink.rows == kPageHeight;
}

// The size is measured by seeking to the end (whence 2) and back to the start (whence 0). A file
// even one byte off kSavedGameSize is refused before any field is read.
bool read_image_file(const char* name) {
    int16_t handle = dos::open(name, dos::kOpenReadOnly | dos::kOpenBinary);
    if (handle < 0) return false;
    bool ok = dos::lseek(handle, 0, 2) == int32_t(kSavedGameSize) && dos::lseek(handle, 0, 0) == 0;
    if (ok) ok = transfer_fields(handle, g_staged, true) == kSavedGameSize;
    dos::close(handle);
    return ok;
}

bool in_range(int v, int low, int high) {
    return v >= low && v <= high;
}

}  // namespace

// The checks of a loaded image: a value the game uses to address one of its
// tables must stay inside it. Values of a game the program saved itself are
// never changed.
bool check_saved_image(GameState& g) {
    // Out-of-range indexes refuse the file; a few fields below are repaired in place instead.
    if (!in_range(g.human_player, 0, kSlotCount - 1)) return false;
    if (!in_range(g.difficulty, 0, kDifficultyCount - 1)) return false;
    // -1 is a slot without a nation: the barbarians and the slots nobody
    // played since the game began.
    for (int16_t nation : g.nation_of_player)
        if (!in_range(nation, -1, kNationCount - 1)) return false;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!in_range(g.government[slot], 0, kGovernmentCount - 1)) return false;
        // Both rates are 0..10 and together at most 10: tax 6 with science 5 is refused.
        if (!in_range(g.tax_rate[slot], 0, 10) || !in_range(g.science_rate[slot], 0, 10) ||
            g.tax_rate[slot] + g.science_rate[slot] > 10)
            return false;
    }
    if (!palace_entries_valid(g.palace_levels, g.palace_styles)) return false;
    for (CityRecord& city : g.cities) {
        // Status -1 marks an empty city record, whose other fields are not checked.
        if (city.status == -1) continue;
        if (!in_range(city.owner, 0, kSlotCount - 1)) return false;
        if (!in_range(city.x, 0, kMapWidth - 1) || !in_range(city.y, 0, kMapHeight - 1)) return false;
        if (city.size < 1) return false;
        if (!in_range(city.production, -(kImprovementCount - 1), kUnitTypeCount - 1)) return false;
        for (uint8_t stored : city.stored_defenders)
            if (stored != kNoneByte && (stored & 0x3F) >= kUnitTypeCount) return false;
        // A trade partner outside the city table is cut rather than refusing the file.
        for (uint8_t& partner : city.trade_routes)
            if (partner != kNoneByte && partner >= kCityCount) partner = kNoneByte;
    }
    for (auto& slot_units : g.units)
        for (UnitRecord& unit : slot_units) {
            if (unit.type == -1) continue;
            // Type bytes 128..254 mean no unit; 28..127 read as Militia.
            if (unit.type < 0) {
                unit.type = -1;
                continue;
            }
            if (!in_range(unit.type, 0, kUnitTypeCount - 1)) unit.type = kMilitia;
            // A unit off the map would address other layers of the map page.
            if (unit.x >= kMapWidth || unit.y >= kMapHeight) return false;
            if (unit.home_city != kNoneByte && unit.home_city >= kCityCount)
                unit.home_city = kNoneByte;
            if (unit.next_in_stack != kNoneByte && unit.next_in_stack >= kUnitsPerSlot)
                unit.next_in_stack = kNoneByte;
        }
    // Any other value becomes -1.
    for (int16_t& city : g.wonder_city)
        if (!in_range(city, -1, kCityCount)) city = -1;
    // Keeps the log length within 0..kReplayLogSize.
    g.replay_length = std::clamp<int16_t>(g.replay_length, 0, kReplayLogSize);
    // Only the low eight bits of the options survive.
    g.game_options &= 0xFF;
    return true;
}

namespace {

// Called only after the staged picture is complete, so the map page never receives part of a file.
void commit_map_page() {
    for (int16_t y = 0; y < kPageHeight; ++y)
        write_pixel_row(g_staged_map + size_t(y) * kPageWidth, kMapPage, 0, y, kPageWidth);
}

}  // namespace

// Shares the staging buffer with read_map_file and leaves the page untouched on failure.
bool load_map_picture(PictureSource& source) {
    StagedMapSink sink;
    const char* error = read_picture(source, sink);
    if (error || sink.rows != kPageHeight) return false;
    commit_map_page();
    return true;
}

SaveScreens& save_screens() {
    return g_screens;
}

void saved_game_name(int16_t slot, bool map_file, char* out) {
    make_name(slot, map_file ? "map" : "SVE", out);
}

// The direction follows loading_flag, which the commands set before calling.
uint16_t transfer_game_state(int16_t handle) {
    return transfer_fields(handle, game_state, loading_flag != 0);
}

// An open error returns at once. Otherwise the rows are copied out, the buffer is trimmed to
// exactly kPageSize, run-length coded and written byte by byte, and the result of closing is
// returned.
uint16_t write_page_picture(uint16_t page, const char* name) {
    uint16_t result = open_packed_writer(name, kPageWidth, kPageHeight);
    if (result != 0) return result;
    std::vector<uint8_t> pixels(kPageSize + 1);
    for (int16_t y = 0; y < kPageHeight; ++y)
        read_pixel_row(pixels.data() + size_t(y) * kPageWidth, page, 0, y, kPageWidth);
    pixels.resize(kPageSize);
    std::vector<uint8_t> coded;
    run_length_code(pixels, coded);
    for (uint8_t b : coded) write_packed_byte(b);
    return close_packed_writer();
}

// Reads only the header, zero-filled, so a short file shows zeros. Layout: human_player at byte 2,
// year at 8, difficulty at 10, 14-byte leader names from 16, and 12-byte plural names from 128.
// Example: player 3 puts the leader at 58 and the plural at 164.
bool describe_slot(int16_t slot) {
    const SlotNames n(slot);
    settle_slot(n);
    int16_t handle = dos::open(n.image, dos::kOpenReadOnly | dos::kOpenBinary);
    if (handle < 0) {
        append_text(" (EMPTY)\n");
        return false;
    }
    // The header up to the plural names; what the file lacks reads as zero.
    uint8_t header[offsetof(GameState, people_adjectives)] = {};
    dos::read(handle, header, sizeof header);
    dos::close(handle);
    auto word = [&](size_t at) { return int16_t(header[at] | header[at + 1] << 8); };
    const int16_t player = std::clamp<int16_t>(word(2), 0, kSlotCount - 1);
    const int16_t year = word(8);
    const int16_t difficulty = std::clamp<int16_t>(word(10), 0, kDifficultyCount - 1);
    // One byte more than each name, so a name filling its field still ends in a zero.
    char leader[15] = {}, plural[13] = {};
    std::memcpy(leader, header + 16 + 14 * player, 14);
    std::memcpy(plural, header + 128 + 12 * player, 12);
    append_text(" ");
    append_text(kDifficultyTitles[difficulty]);
    append_text(" ");
    append_text(leader);
    append_text(", ");
    append_text(plural);
    append_text("/");
    // A negative year is shown with "BC": -3000 gives "3000 BC".
    append_number(year < 0 ? int16_t(-year) : year);
    append_text(year < 0 ? " BC\n" : " AD\n");
    return true;
}

// The map is written first, then the image, both under temporary names. The image file's own name
// is what replace_pair treats as the moment the new pair counts.
int16_t write_saved_game(int16_t slot) {
    save_error = 0;
    loading_flag = 0;
    const SlotNames n(slot);
    settle_slot(n);
    dos::game_errno = 0;
    if (write_page_picture(kMapPage, n.new_map) != 0) {
        // A map failure with no error number from the library records 1.
        save_error = dos::game_errno != 0 ? dos::game_errno : int16_t(1);
        settle_slot(n);
        show_box("Error writing map file.\n", 4, 64);
        return save_error;
    }
    int16_t handle = dos::open(
        n.new_image, dos::kOpenWriteOnly | dos::kOpenCreate | dos::kOpenTruncate | dos::kOpenBinary);
    if (handle < 0) {
        // A failed open with no error number counts as denied access.
        save_error = dos::game_errno != 0 ? dos::game_errno : int16_t(dos::kErrAccess);
        settle_slot(n);
        file_error_message(n.image);
        return save_error;
    }
    // Write errors land in save_error inside transfer_fields, so the return value is not needed.
    transfer_game_state(handle);
    if (dos::close(handle) != 0 && save_error == 0) save_error = dos::game_errno;
    // Only a complete pair replaces the previous save.
    if (save_error == 0 && !replace_pair(n)) save_error = kSaveNotReplaced;
    // After any failure, the old pair is restored and the temporaries are removed.
    if (save_error != 0) settle_slot(n);
    return save_error;
}

bool read_saved_game(int16_t slot, char* failed_name) {
    const SlotNames n(slot);
    settle_slot(n);
    // The image is read and checked before the map is touched, so failed_name names the first file
    // at fault.
    if (!read_image_file(n.image) || !check_saved_image(g_staged)) {
        std::memcpy(failed_name, n.image, kNameSize);
        return false;
    }
    if (!read_map_file(n.map)) {
        std::memcpy(failed_name, n.map, kNameSize);
        return false;
    }
    // Only now, with both files accepted, does the running game change.
    std::memcpy(&game_state, &g_staged, sizeof game_state);
    commit_map_page();
    build_sea_links(nullptr);
    return true;
}

int16_t load_game(int16_t slot) {
    // Set before the drive question, which words its prompt by this flag.
    loading_flag = 1;
    call(g_screens.pointer_off);
    if (g_screens.choose_drive && g_screens.choose_drive() == -1) {
        call(g_screens.pointer_on);
        return -1;
    }
    if (slot == -1) {
        char* text = message_text();
        text[0] = char(kListColour);
        text[1] = 0;
        append_text("Select Load File...\n");
        slots_present = 0;
        for (int16_t n = 0; n < kSaveSlotCount; ++n)
            if (describe_slot(n)) slots_present = int16_t(slots_present | (1 << n));
        call(g_screens.pointer_on);
        if (g_screens.choose_load_slot)
            last_slot = g_screens.choose_load_slot(text, uint16_t(slots_present));
        else
            last_slot = show_box(text, 48, 65);
        call(g_screens.pointer_off);
        // A choice outside 0..9, or of an empty slot, loads nothing.
        if (last_slot < 0 || last_slot >= kSaveSlotCount || !(slots_present & (1 << last_slot))) {
            last_slot = -1;
            call(g_screens.pointer_on);
            return -1;
        }
    } else {
        // A given slot is clamped rather than checked for existence; a missing file fails in
        // read_saved_game.
        last_slot = std::clamp<int16_t>(slot, 0, kSaveSlotCount - 1);
    }
    char failed[kNameSize];
    if (!read_saved_game(last_slot, failed)) {
        file_error_message(failed);
        call(g_screens.pointer_on);
        return -1;
    }
    // Automatic slots 4..9 set 2 and the player's slots set 1.
    resume_kind = last_slot > 3 ? 2 : 1;
    load_marker = -3;
    derive_conquest_won();
    clear_spaceship_masks();
    call(g_screens.pointer_on);
    return last_slot;
}

void save_game(int16_t slot) {
    save_error = 0;
    loading_flag = 0;
    call(g_screens.pointer_off);
    call(g_screens.save_screen);
    // With no drive question set, the drive stands as it is.
    if (!g_screens.choose_drive || g_screens.choose_drive() != -1) {
        char* text = message_text();
        text[0] = char(kListColour);
        text[1] = 0;
        append_text("Select Save File...\n");
        // Only the four player slots are listed for saving.
        for (int16_t n = 0; n < kPlayerSaveSlots; ++n) describe_slot(n);
        if (slot == -1) {
            call(g_screens.pointer_on);
            slot = show_box(text, 48, 33);
            call(g_screens.pointer_off);
        }
        // -1 from the box (or no box) skips the save, but a slot passed in may be any of 0..9.
        if (slot >= 0 && slot < kSaveSlotCount) {
            last_slot = slot;
            char name[kNameSize];
            saved_game_name(slot, false, name);
            // The clamp keeps the name lookups inside the first eight entries.
            const int16_t player = std::clamp<int16_t>(game_state.human_player, 0, 7);
            const int16_t difficulty =
                std::clamp<int16_t>(game_state.difficulty, 0, kDifficultyCount - 1);
            char leader[15] = {}, plural[13] = {};
            std::memcpy(leader, game_state.leader_names[player], 14);
            std::memcpy(plural, game_state.people_plural_names[player], 12);
            text[0] = 0;
            append_text(" ");
            append_text(name);
            append_text("\n ");
            append_text(kDifficultyTitles[difficulty]);
            append_text(" ");
            append_text(leader);
            append_text("\n ");
            append_text(plural);
            append_text("/");
            append_date();
            append_text("\n ... save in progress.\n");
            // `at_once` true draws the progress box without waiting for a key, so the write starts
            // straight away.
            message_only(text, 64, 86, true);
            write_saved_game(slot);

            text[0] = 0;
            if (save_error != 0) {
                call(g_screens.fill_report_panel);
                append_text(" Game NOT saved.\n");
            } else {
                append_text(" Game has been saved.\n");
            }
            if (save_error != 0) append_text(save_error_cause(save_error));
            append_text(" Press key to continue.\n");
            message_only(text, 64, 127, false);
        }
    }
    // Runs on every path, including a cancelled drive question or no slot chosen.
    call(g_screens.restore_screen);
    call(g_screens.pointer_on);
}

}  // namespace game
