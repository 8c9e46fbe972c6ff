/*
 * Runs the creation story while a world is built. start opens "story.txt", advance is called
 * between generation steps and shows the next line once the retrace count reaches next_due_, and
 * finish plays out the rest before end_story closes the stream and restores font 1. A line shorter
 * than four characters changes the picture, with a fade and colour cycles in full colour. A longer
 * line is drawn in the text band and sets next_due_ by its length. If the story runs out before
 * the world is done, advance blinks "BUILDING NEW WORLD..." instead.
 */
#include "game/world/creation_story_screen.h"

#include <cstring>

#include "game/ui/message_buffer.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "game/state/game_links.h"
#include "game/state/game_utilities.h"
#include "host/input.h"
#include "host/timing.h"
#include "video/pages.h"
#include "video/palette_effects.h"
#include "video/picture_files.h"

namespace game {

namespace {

// Pictures are loaded into this page and copied to page 0 in bands, so the picture under the text
// can be restored at any time.
constexpr uint16_t kStoryPage = 2;
constexpr uint16_t kStoryFont = 7;
constexpr int16_t kTextX = 160;
constexpr int16_t kTextY = 160;
// Rows 152..175 hold the text, which is drawn at row 160.
constexpr int16_t kTextBandY = 152;
constexpr int16_t kTextBandHeight = 24;
constexpr uint16_t kFadeSteps = 8;
constexpr uint32_t kEndWait = 180;
constexpr uint32_t kBlinkPeriod = 20;
// A line stays for a base time plus a little per character, in retraces.
constexpr uint32_t kLineBase = 70;
// For example, a 20-character line stays 70 + 3 * 20 = 130 retraces.
constexpr uint32_t kLinePerCharacter = 3;
constexpr int16_t kSoundFadeOut = 1;
constexpr int16_t kSoundStoryMusic = 4;

struct CycleRange {
    uint16_t first;
    uint16_t last;
    uint16_t speed;  // 0 ends the table
};
// The colour-cycling ranges of the story pictures: the sea and the sky.
constexpr CycleRange kStoryCycles[] = {
    {224, 231, 20},
    {232, 239, 30},
    {0, 0, 0},
};

// A full 320x200 port on the given page, using the story font.
DrawPort story_port(uint16_t page) {
    return DrawPort{page, 0, 0, 319, 199, 1, 15, 0, kStoryFont};
}

void copy_story_band(int16_t y, uint16_t height) {
    copy_rect(story_port(kStoryPage), 0, y, 320, height, story_port(0), 0, y);
}

// Cycle numbers start at 1 and follow table order, the same numbering switch_picture uses when it
// defines them.
void stop_story_cycles() {
    uint16_t cycle = 1;
    for (const CycleRange* range = kStoryCycles; range->speed != 0; ++range, ++cycle)
        stop_colour_cycle(cycle);
}

}  // namespace

void CreationStoryDisplay::start() {
    started_ = true;
    stream_ = dos::fopen("story.txt", "r");
    clear_message();
    set_font(kStoryFont);
    // With no story file the display goes straight to its ended state, so advance only blinks the
    // building message.
    ended_ = stream_ == nullptr;
    // Zero makes the first line due at the first advance.
    next_due_ = 0;
}

void CreationStoryDisplay::advance() {
    if (!started_) return;
    service_host();
    if (ended_) {
        if (!generation_finished_) blink_building();
        return;
    }
    // The current line or picture stays until its time has come.
    if (retrace_count() < next_due_) return;
    next_line();
}

bool CreationStoryDisplay::next_line() {
    char line[128];
    int16_t got = dos::fscanf(stream_, "%[^\n]\n", line, sizeof line);
    // A negative result is the end of the file; the last line stays up for kEndWait retraces
    // before finish ends the story.
    if (got < 0) {
        ended_ = true;
        next_due_ = retrace_count() + kEndWait;
        return false;
    }
    if (got == 0) {
        // An empty line: its line feed is still waiting.
        char skipped;
        dos::fread(&skipped, 1, 1, stream_);
        line[0] = 0;
    }
    // Short and empty lines mark a picture change rather than text.
    if (std::strlen(line) < 4)
        switch_picture();
    else
        show_text(line);
    return true;
}

void CreationStoryDisplay::switch_picture() {
    char name[] = "birth0.pic";
    // The digit comes from the count of pictures shown, so the third change loads "birth2.pic".
    name[5] = char('0' + pictures_shown_ % 10);
    ++pictures_shown_;
    // Fading to black first keeps the new picture from showing under the old palette.
    if (game_links().full_colour) fade_to_colour(kFadeSteps, 0, 0, 0);
    load_picture_only(kStoryPage, name);
    pointer_off();
    copy_story_band(0, 200);
    pointer_on();
    if (game_links().full_colour) {
        static uint8_t palette[kPaletteChunkSize];
        load_palette_into(name, palette, sizeof palette);
        fade_to_palette(kFadeSteps, palette);
        uint16_t cycle = 1;
        for (const CycleRange* range = kStoryCycles; range->speed != 0; ++range, ++cycle)
            define_colour_cycle(cycle, uint16_t(300 / range->speed), range->first, range->last);
        for (uint16_t c = 1; c < cycle; ++c) start_colour_cycle(int16_t(c));
    }
}

void CreationStoryDisplay::show_text(const char* line) {
    // The music starts with the first line of text, not when the story opens.
    if (!music_started_) {
        music_started_ = true;
        take_vblank_count();
        play_game_sound(kSoundFadeOut, 0);
        play_game_sound(kSoundStoryMusic, 0);
    }
    pointer_off();
    copy_story_band(kTextBandY, kTextBandHeight);
    // The line is drawn in colour 3, then in colour 11 over it four ticks later.
    draw_centred_text(line, kTextX, kTextY, 3);
    wait_ticks(4);
    draw_centred_text(line, kTextX, kTextY, 11);
    pointer_on();
    next_due_ = retrace_count() + kLineBase + kLinePerCharacter * uint32_t(std::strlen(line));
}

void CreationStoryDisplay::blink_building() {
    // The message toggles every 20 retraces between colour 15 and colour 3.
    if (retrace_count() < next_blink_) return;
    next_blink_ = retrace_count() + kBlinkPeriod;
    blink_on_ = !blink_on_;
    pointer_off();
    copy_story_band(kTextBandY, kTextBandHeight);
    draw_centred_text("BUILDING NEW WORLD...", kTextX, kTextY, blink_on_ ? 15 : 3);
    pointer_on();
}

void CreationStoryDisplay::finish() {
    generation_finished_ = true;
    // World creation skips start for the Earth map, and in that case only the font is restored.
    if (!started_) {
        set_font(1);
        return;
    }
    // The rest of the story, until its end or a key.
    while (!ended_) {
        if (key_available()) {
            // The key is consumed and ends the story early; ended_ stays false, so the closing
            // wait below is skipped.
            read_game_key();
            break;
        }
        if (retrace_count() >= next_due_) next_line();
        service_and_sleep();
    }
    if (ended_) {
        while (retrace_count() < next_due_ && !key_available()) service_and_sleep();
    }
    end_story();
}

void CreationStoryDisplay::end_story() {
    play_game_sound(kSoundFadeOut, 0);
    // Cycles are defined only in full colour, so they are only stopped then.
    if (game_links().full_colour) stop_story_cycles();
    if (stream_) dos::fclose(stream_);
    stream_ = nullptr;
    ended_ = true;
    set_font(1);
}

WorldSummary create_world_with_story(const WorldParameters& parameters, bool earth) {
    CreationStoryDisplay story;
    return create_world(parameters, earth, &story);
}

}  // namespace game
