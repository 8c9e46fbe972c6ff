// The audience screen: the leader's portrait before the chamber of its
// government (or a text header without the Animations option), the
// conversation in a box below it, and the emissary's questions over the map.
//
// The portrait is alive: while a text of the leader waits for the player's
// answer, the leader speaks it, the face changing between the piece at rest
// and the piece speaking every few retraces for a time that grows with the
// text's letters; then the face rests until the answer. The text header
// shows no face and never changes.
#pragma once

#include <cstdint>

namespace game {

// The face pieces of a leader picture.
inline constexpr int16_t kFaceAtRest = 0;
inline constexpr int16_t kFaceSpeaking = 1;
inline constexpr int16_t kFacePieceCount = 2;
// Retraces the mouth stays open, then shut; retraces of speech per letter,
// and the longest speech.
inline constexpr uint32_t kMouthTicks = 7;
inline constexpr uint32_t kTicksPerLetter = 3;
inline constexpr uint32_t kLongestTalk = 420;

// How long the leader speaks a box's text: its letters, not counting the
// spaces and the lines the player chooses from, held to the longest speech.
uint32_t talk_ticks(const char* text);
// The face `ticks` retraces after the leader began a speech of `talk`
// retraces: speaking and at rest in turn, beginning with the open mouth,
// then at rest.
int16_t face_piece_at(uint32_t ticks, uint32_t talk);

// Points the audiences at the game's own screens (start-up calls it once).
void install_audience_screens();
// Forgets the face of a portrait (the session's reset).
void reset_audience_screen();

}  // namespace game
