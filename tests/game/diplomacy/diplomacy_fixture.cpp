/*
 * Installs recording screens for the audiences and for the game-state message box: each call is
 * appended to TurnFixture::calls as a kind, a text and up to two numbers, and answered from the
 * scripted TurnFixture::answers queue in order. SetUp resets the diplomacy session before the
 * screens go in. TearDown puts back empty screen and link sets and then resets the session again,
 * so no recording lambda outlives its test. keys and word read back the keyed texts that were
 * shown and a single relation word.
 */
#include "diplomacy_fixture.h"

#include <set>
#include <string>

#include "game/diplomacy/audience.h"
#include "game/diplomacy/diplomacy_links.h"
#include "game/diplomacy/diplomacy_session.h"
#include "game/state/game_links.h"
#include "game/ui/message_box.h"
#include "game/units/city_capture.h"
#include "game/units/unit_creation.h"

namespace game {

namespace {

// Each scripted answer is used once, front first; an empty script answers -1.
int16_t answer() {
    if (TurnFixture::answers.empty()) return -1;
    const int16_t a = TurnFixture::answers.front();
    TurnFixture::answers.pop_front();
    return a;
}

// A null text is recorded as an empty string, so later comparisons never meet a null pointer.
void note(const char* kind, const char* text, int16_t a = 0, int16_t b = 0) {
    TurnFixture::calls.push_back({kind, text ? text : "", a, b, 0});
}

AudienceScreens recording_audience() {
    AudienceScreens s;
    s.ask = [](const char* text) -> int16_t {
        note("ask", text);
        return answer();
    };
    s.open = [](int16_t a) { note("open", "", a); };
    s.close = [] { note("close", ""); };
    // The disabled mask is kept in the record's first number, cut to int16_t.
    s.keyed = [](const char* key, uint32_t disabled) -> int16_t {
        note("keyed", key, int16_t(disabled));
        // Only the texts with choices take an answer of the script.
        static const std::set<std::string> kChoices = {
            "*EXCHANGE", "*CANCEL", "*TRIBUTE",   "*TAKEDOM", "*PEACE",  "*GIVEDOM",
            "*GIVECASH", "*GROVEL", "*MERCENARY", "*THREAT",  "*HELPME", "*CRUSADE"};
        return kChoices.count(key) ? answer() : int16_t(-1);
    };
    s.say = [](const char* text) -> int16_t {
        note("say", text);
        return -1;
    };
    s.note = [](const char* key) { note("note", key); };
    s.help_box = [](const char* key) { note("help_box", key); };
    return s;
}

}  // namespace

void DiplomacyFixture::SetUp() {
    TurnFixture::SetUp();
    reset_diplomacy_session();
    audience_screens() = recording_audience();
    // The box's own two numbers are ignored; the record keeps dialog_advisor instead, which is
    // what the tests check as the advisor.
    game_links().message_box = [](const char* text, int16_t, int16_t) -> int16_t {
        note("box", text, dialog_advisor);
        return answer();
    };
    diplomacy_links().take_advance = take_advance;
    diplomacy_links().delete_unit = delete_unit;
    diplomacy_links().set_up_civilization = nullptr;
    game_state.rule_flags = 15;
    // Every slot starts with no recorded meeting, so tests that check last_contact_turn see only
    // what the code under test wrote.
    for (int16_t s = 0; s < kSlotCount; ++s) game_state.last_contact_turn[s] = -1;
}

void DiplomacyFixture::TearDown() {
    audience_screens() = AudienceScreens{};
    diplomacy_links() = DiplomacyLinks{};
    reset_diplomacy_session();
    TurnFixture::TearDown();
}

std::vector<std::string> DiplomacyFixture::keys() const {
    std::vector<std::string> out;
    for (const ScreenCall& c : calls)
        if (c.kind == "keyed") out.push_back(c.text);
    return out;
}

int16_t DiplomacyFixture::word(int16_t c, int16_t d) const {
    return game_state.diplomacy[c][d];
}

}  // namespace game
