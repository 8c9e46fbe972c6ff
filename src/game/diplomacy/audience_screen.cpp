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
#include "host/timing.h"
#include "video/draw_port.h"
#include "video/mouse_pointer.h"
#include "video/pages.h"
#include "video/picture_files.h"
#include "video/sprites.h"

namespace game {

namespace {

constexpr uint16_t kScratchPage = 1;
// The chamber of the government picture below its advisors' row.
constexpr int16_t kChamberY = 60, kChamberHeight = 140;
// The leader's figure in the portrait picture and where it stands.
constexpr int16_t kFigureX = 181, kFigureY = 67, kFigureWidth = 139, kFigureHeight = 133;
constexpr int16_t kFigureScreenX = 90, kFigureScreenY = 0;
// The two face pieces beside the figure: the face at rest and the face
// speaking (mouth open). Each goes on the figure at its leader's face place.
constexpr int16_t kFaceX = 1, kRestFaceY = 51, kSpeakingFaceY = 151;
constexpr int16_t kFaceWidth = 59, kFaceHeight = 49;
constexpr int kLeaderColoursFirst = 64, kLeaderColoursLast = 143;
// The conversation's box over the lower part of the screen.
constexpr int16_t kTalkX = 8, kTalkY = 136;
constexpr int16_t kPlainX = 80, kPlainY = 64;
constexpr int16_t kHelpBoxX = 20, kHelpBoxY = 138;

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

// The leader's face while the portrait is up. The two pieces are kept as
// sprites, so the face can change while other boxes borrow the scratch page.
struct Face {
    bool shown = false;
    uint16_t heap = 0;
    uint16_t pieces[kFacePieceCount] = {};
    int16_t x = 0, y = 0;      // the face's corner on the screen
    int16_t drawn = -1;        // the piece on the screen
    uint32_t talk_start = 0;   // retrace count when the leader began to speak
    uint32_t talk_ticks = 0;   // how long the leader speaks
};
Face face;

void put_face(int16_t piece) {
    if (piece == face.drawn || face.pieces[piece] == 0) return;
    pointer_off();
    // Colour 0 is the sprites' transparent colour: the place is cleared to
    // it first, so the piece lands whole, as its picture holds it.
    fill_box(face.x, face.y, int16_t(face.x + kFaceWidth - 1), int16_t(face.y + kFaceHeight - 1), 0);
    draw_sprite_clipped(screen_port, face.x, face.y, face.pieces[piece]);
    pointer_on();
    face.drawn = piece;
}

// Called while a box waits for the player's answer: the face the moment asks
// for goes on the screen.
void animate_face() {
    if (!face.shown) return;
    put_face(face_piece_at(retrace_count() - face.talk_start, face.talk_ticks));
}

void release_face() {
    if (face.heap != 0) release_far(face.heap, "leader face");
    face = Face{};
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
    release_face();
    const LeaderFace spot = kLeaderFaces[portrait_of(a)];
    face.x = int16_t(kFigureScreenX + spot.x);
    face.y = int16_t(kFigureScreenY + spot.y);
    begin_sprite_heap();
    face.pieces[kFaceAtRest] = capture_sprite(kScratchPage, kFaceX, kRestFaceY, kFaceWidth, kFaceHeight);
    face.pieces[kFaceSpeaking] =
        capture_sprite(kScratchPage, kFaceX, kSpeakingFaceY, kFaceWidth, kFaceHeight);
    face.heap = end_sprite_heap();
    face.shown = true;
    put_face(kFaceAtRest);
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
    release_face();
    leader_portrait_shown = false;
    redraw_main_screen();
}

// On the audience screen the leader speaks the text while it waits for the
// answer, and listens at rest afterwards.
int16_t show_talk(const char* text, uint32_t disabled) {
    dialog_disabled_mask = disabled;
    if (!audience_open) return message_box_saved(text, kPlainX, kPlainY);
    if (!face.shown) return message_box(text, kTalkX, kTalkY);
    face.talk_start = retrace_count();
    face.talk_ticks = talk_ticks(text);
    dialog_idle = animate_face;
    const int16_t answer = message_box(text, kTalkX, kTalkY);
    put_face(kFaceAtRest);
    return answer;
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

uint32_t talk_ticks(const char* text) {
    uint32_t letters = 0;
    bool option = false, line_start = true;
    for (const char* p = text; *p != '\0'; ++p) {
        if (line_start) option = *p == ' ' || *p == '_';
        line_start = *p == '\n';
        if (!option && *p != '\n' && *p != ' ') ++letters;
    }
    return std::min(letters * kTicksPerLetter, kLongestTalk);
}

int16_t face_piece_at(uint32_t ticks, uint32_t talk) {
    if (ticks >= talk) return kFaceAtRest;
    return (ticks / kMouthTicks) % 2 == 0 ? kFaceSpeaking : kFaceAtRest;
}

void reset_audience_screen() {
    // The sprite heap goes with the machine's reset: only forgotten here.
    face = Face{};
}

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
