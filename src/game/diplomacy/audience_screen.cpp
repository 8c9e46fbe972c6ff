#include "game/diplomacy/audience_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/affairs/advances.h"
#include "game/affairs/government.h"
#include "game/diplomacy/audience.h"
#include "game/diplomacy/relations.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/keyed_text.h"
#include "game/ui/main_screen.h"
#include "game/ui/map_squares.h"
#include "game/ui/map_view.h"
#include "game/ui/message_box.h"
#include "game/ui/message_buffer.h"
#include "game/ui/notes.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "video/draw_port.h"
#include "video/mouse_pointer.h"
#include "video/pages.h"
#include "video/picture_files.h"

namespace game {

namespace {

constexpr uint16_t kScratchPage = 1;
// The chamber of the government picture below its advisors' row.
constexpr int16_t kChamberY = 60, kChamberHeight = 140;
// The leader's figure in the portrait picture and where it stands.
constexpr int16_t kFigureX = 181, kFigureY = 67, kFigureWidth = 139, kFigureHeight = 133;
constexpr int16_t kFigureScreenX = 90, kFigureScreenY = 0;
// The two face pieces: the face at rest and the face speaking.
constexpr int16_t kFaceX = 1, kRestFaceY = 51, kSpeakingFaceY = 151;
constexpr int16_t kFaceWidth = 59, kFaceHeight = 49;
constexpr int kLeaderColoursFirst = 64, kLeaderColoursLast = 143;
// The conversation's box over the lower part of the screen.
constexpr int16_t kTalkX = 8, kTalkY = 136;
constexpr int16_t kPlainX = 80, kPlainY = 64;
constexpr int16_t kHelpBoxX = 20, kHelpBoxY = 138;
constexpr uint16_t kFaceTicks = 8;


bool animations_on() {
    return (game_state.game_options & kOptionAnimations) != 0;
}

int16_t portrait_of(int16_t a) {
    return leader_portrait(game_state.nation_of_player[a & 7]);
}

void background_name(int16_t a, char* out, size_t size) {
    const int16_t g = game_state.government[a & 7];
    const int era = g == kGovernmentCommunism ? 3 : g / 2;
    const bool modern = has_advance(a, kInvention);
    std::snprintf(out, size, "govt%d%c.pic", std::clamp(era, 0, 3), modern ? 'm' : 'a');
}

void take_leader_colours(const char* palette_name) {
    if (!full_colour) return;
    uint8_t palette[kPaletteChunkSize] = {};
    load_palette_into(palette_name, palette, sizeof palette);
    const int first = palette[4], last = palette[5];
    for (int i = kLeaderColoursFirst; i <= kLeaderColoursLast; ++i) {
        if (i < first || i > last) continue;
        const uint8_t* rgb = palette + 6 + 3 * (i - first);
        set_palette_entry(int16_t(i), rgb[0], rgb[1], rgb[2]);
    }
}

void draw_face(int16_t a, int16_t piece_y) {
    const int16_t p = portrait_of(a);
    const LeaderFace spot = kLeaderFaces[p];
    copy_rect(page_port(kScratchPage), kFaceX, piece_y, kFaceWidth, kFaceHeight, page_port(0),
              int16_t(kFigureScreenX + spot.x), int16_t(kFigureScreenY + spot.y));
}

void draw_portrait(int16_t a) {
    char name[16];
    background_name(a, name, sizeof name);
    load_picture_only(kScratchPage, name);
    copy_rect(page_port(kScratchPage), 0, kChamberY, 320, kChamberHeight, page_port(0), 0, 0);
    copy_rect(page_port(kScratchPage), 0, kChamberY, 320, 200 - kChamberHeight, page_port(0), 0,
              kChamberHeight);
    std::snprintf(name, sizeof name, "king%02d.pic", portrait_of(a));
    load_picture_only(kScratchPage, name);
    copy_rect(page_port(kScratchPage), kFigureX, kFigureY, kFigureWidth, kFigureHeight, page_port(0),
              kFigureScreenX, kFigureScreenY);
    std::snprintf(name, sizeof name, "king%02d.pal", portrait_of(a));
    take_leader_colours(name);
    // The leader looks up as the audience begins.
    draw_face(a, kSpeakingFaceY);
    wait_ticks(kFaceTicks);
    draw_face(a, kRestFaceY);
}

void draw_text_header(int16_t a) {
    fill_box(0, 0, 319, 199, 0);
    const std::string header = civ_leader(a) + ": " + leader_title(a) + " of the " + civ_plural(a) + ".";
    draw_centred_text(header.c_str(), 160, 40, kSlotLightColours[a & 7]);
}

void open_audience(int16_t a) {
    pointer_off();
    if (animations_on())
        draw_portrait(a);
    else
        draw_text_header(a);
    leader_portrait_shown = true;
    pointer_on();
}

void close_audience_screen() {
    leader_portrait_shown = false;
    redraw_main_screen();
}

int16_t show_talk(const char* text, uint32_t disabled) {
    dialog_disabled_mask = disabled;
    if (audience_open) return message_box(text, kTalkX, kTalkY);
    return message_box_saved(text, kPlainX, kPlainY);
}

int16_t keyed_talk(const char* key, uint32_t disabled) {
    clear_message();
    if (king_text(key) < 0) return -1;
    return show_talk(message_buffer, disabled);
}

int16_t say(const char* text) {
    clear_message();
    append_message(text);
    return show_talk(message_buffer, 0);
}

int16_t ask(const char* text) {
    clear_message();
    append_message(text);
    return message_box_saved(message_buffer, kPlainX, kPlainY);
}

void help_box(const char* key) {
    clear_message();
    if (read_keyed_text("help.txt", key) < 0) return;
    substitute_values();
    message_box_lower(message_buffer, kHelpBoxX, kHelpBoxY);
}

void recentre(int16_t x, int16_t y) {
    view_x = int16_t(x - 7);
    view_y = int16_t(y - 6);
    draw_map_view(game_state.human_player, view_x, view_y);
}

void redraw_square(int16_t x, int16_t y) {
    if (is_on_map(x, y)) draw_square_and_unit(x, y);
}

}  // namespace

void install_audience_screens() {
    AudienceScreens& s = audience_screens();
    s.ask = ask;
    s.open = open_audience;
    s.close = close_audience_screen;
    s.keyed = keyed_talk;
    s.say = say;
    s.note = show_note;
    s.help_box = help_box;
    s.recentre = recentre;
    s.redraw_square = redraw_square;
}

}  // namespace game
