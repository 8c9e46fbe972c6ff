/*
 * Applies changes of government to the shared game state through set_government. That function
 * sends players played by a person to a menu and computer civilizations to a direct change. When
 * the government really changes, it logs a replay event and clears the betrayed bit of every
 * relation of the owner. A pending Anarchy step is tracked in kAnarchyFlag of the owner's relation
 * word toward civilization 0, which anarchy_step and change_for_computer both read and flip.
 * Screens are reached only through affairs_screens, and each entry is tested before use.
 */
#include "game/affairs/government.h"

#include <cstring>

#include "game/affairs/advances.h"
#include "game/affairs/affairs_links.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/replay_log.h"
#include "game/state/rule_tables.h"

namespace game {

namespace {

// This is the replay event code for a change of government.
constexpr int16_t kReplayGovernment = 8;
// These are relation-word bits: the embassy bit decides whether a computer's change is announced,
// and the betrayed bit is cleared on every change.
constexpr int16_t kRelationEmbassy = 0x40;
constexpr int16_t kRelationBetrayed = 0x08;
// The advance each government needs (Despotism none).
constexpr int16_t kGovernmentAdvance[kGovernmentCount] = {kNoAdvance, kNoAdvance,   kMonarchy,
                                                          kCommunism, kTheRepublic, kDemocracy};

bool is_slot(int16_t owner) {
    return owner >= 0 && owner < kSlotCount;
}

int16_t show_message(const char* text, int16_t advisor, int16_t x, int16_t y) {
    // Without a message screen the box is skipped, and the result reads as Escape.
    if (affairs_screens().message) return affairs_screens().message(text, advisor, x, y);
    return -1;
}
bool anarchy_flag(int16_t owner) {
    return (game_state.diplomacy[owner][0] & kAnarchyFlag) != 0;
}
void set_anarchy_flag(int16_t owner, bool on) {
    int16_t& word = game_state.diplomacy[owner][0];
    word = int16_t(on ? (word | kAnarchyFlag) : (word & ~kAnarchyFlag));
}

void choose_for_person(int16_t owner, int16_t g) {
    // Anarchy is set without asking; for any other g the value is ignored, and the person picks
    // from the offered list.
    if (g == kGovernmentAnarchy) {
        game_state.government[owner] = kGovernmentAnarchy;
    } else {
        int16_t offered[kGovernmentCount];
        const int16_t count = governments_offered(owner, offered);
        start_text("Select type of\nGovernment...\n ");
        for (int16_t i = 0; i < count; ++i) {
            append_text(kGovernments[offered[i]].name);
            append_text("\n ");
        }
        // Each option ends in a newline and a space, so cutting the last character leaves the menu
        // ending on the last government's line.
        message_text()[std::strlen(message_text()) - 1] = 0;
        // Escape does not leave the question; a box that cannot ask (no
        // screen) takes the first line.
        int16_t choice = -1;
        if (affairs_screens().message) {
            do choice = affairs_screens().message(message_text(), -1, 100, 64);
            while (choice < 0 || choice >= count);
        } else {
            choice = 0;
        }
        game_state.government[owner] = offered[choice];
    }
    // Only the human player's change reloads the portraits, redraws the map and shows the cabinet;
    // any other player played by a person chooses without those screens.
    if (owner != game_state.human_player) return;
    if (affairs_screens().reload_portraits) affairs_screens().reload_portraits();
    if (affairs_screens().redraw_map) affairs_screens().redraw_map();
    if (affairs_screens().cabinet_announcement) affairs_screens().cabinet_announcement();
}

void change_for_computer(int16_t owner, int16_t g) {
    // The mask keeps the row index in 0..7.
    const int16_t human = game_state.human_player & 7;
    const bool embassy = (game_state.diplomacy[human][owner] & kRelationEmbassy) != 0;
    // News reaches the human player only with an embassy, and only when g differs or an Anarchy is
    // pending. With the flag clear, the overthrow is announced and the flag is set; with the flag
    // set, the new government is announced and the flag is cleared.
    if (embassy && (g != game_state.government[owner] || anarchy_flag(owner))) {
        start_text("");
        if (anarchy_flag(owner)) {
            append_name_field(game_state.people_adjectives[owner],
                              sizeof game_state.people_adjectives[owner]);
            append_text(" government\nchanged to ");
            append_text(kGovernments[g].name);
            append_text("!\n");
            set_anarchy_flag(owner, false);
        } else {
            append_text("The ");
            append_name_field(game_state.people_adjectives[owner],
                              sizeof game_state.people_adjectives[owner]);
            append_text(" government\nhas been overthrown!\n");
            set_anarchy_flag(owner, true);
        }
        show_message(message_text(), 1, 80, 64);
    }
    game_state.government[owner] = g;
    // The tax rate falls with the government index as 4 - g/2: Anarchy and Despotism get 4,
    // Monarchy and Communism 3, Republic and Democracy 2.
    game_state.tax_rate[owner] = int16_t(4 - g / 2);
}

}  // namespace

int16_t governments_offered(int16_t owner, int16_t* out) {
    // With the Pyramids in effect every government from Despotism up is offered; otherwise each is
    // offered by its advance. Either way, out needs room for kGovernmentCount - 1 entries.
    const bool all = wonder_in_effect(owner, kWonderPyramids);
    int16_t count = 0;
    for (int16_t g = kGovernmentDespotism; g < kGovernmentCount; ++g)
        if (all || has_advance(owner, kGovernmentAdvance[g])) out[count++] = g;
    return count;
}

void set_government(int16_t owner, int16_t g) {
    // An out-of-range owner or government is ignored and nothing changes.
    if (!is_slot(owner) || g < 0 || g >= kGovernmentCount) return;
    const int16_t before = game_state.government[owner];
    // The choice of path comes from human_player_mask, not human_player, so every player played by
    // a person gets the menu.
    if ((game_state.human_player_mask >> owner) & 1)
        choose_for_person(owner, g);
    else
        change_for_computer(owner, g);
    const int16_t after = game_state.government[owner];
    // Choosing the same government again logs nothing and leaves the betrayed bits alone.
    if (after == before) return;
    add_replay_event(kReplayGovernment, 2, owner, after, 0, 0);
    for (int16_t d = 0; d < kSlotCount; ++d)
        game_state.diplomacy[owner][d] =
            int16_t(game_state.diplomacy[owner][d] & ~kRelationBetrayed);
}

void anarchy_step(int16_t owner) {
    if (!is_slot(owner) || game_state.government[owner] != kGovernmentAnarchy) return;
    const bool human = owner == game_state.human_player;
    // Anarchy ends only on turns divisible by 4, such as turn 12. At the human player's first such
    // turn with the flag set, only the flag is cleared, so the Anarchy lasts until the next
    // boundary.
    const bool boundary = game_state.turn % 4 == 0;
    if (human && boundary) {
        if (anarchy_flag(owner))
            set_anarchy_flag(owner, false);
        else
            set_government(owner, kGovernmentDespotism);
        return;
    }
    // Any civilization other than the human player returns to Despotism at a boundary. The human
    // player reaches this line only off a boundary, so for it this branch acts only with the
    // Pyramids.
    if (boundary || wonder_in_effect(owner, kWonderPyramids)) {
        set_government(owner, kGovernmentDespotism);
        // The person's choice in choose_for_person does not touch the flag, so it is cleared here.
        if (human) set_anarchy_flag(owner, false);
    }
}

void fall_into_anarchy(int16_t owner) {
    set_government(owner, kGovernmentAnarchy);
}

bool start_revolution() {
    const int16_t human = game_state.human_player & 7;
    // Only option 1 of the help box confirms, and an absent help screen means no revolution.
    if (!affairs_screens().show_help || affairs_screens().show_help("*REV") != 1) return false;
    // For the human player, Anarchy goes through choose_for_person, which sets it without opening
    // a dialog.
    set_government(human, kGovernmentAnarchy);
    start_text("The ");
    append_name_field(game_state.people_plural_names[human],
                      sizeof game_state.people_plural_names[human]);
    append_text(" are\nrevolting! Citizens\ndemand new govt.\n");
    if (affairs_screens().newspaper) affairs_screens().newspaper();
    return true;
}

}  // namespace game
