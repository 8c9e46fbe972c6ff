// The first text screen: the lines of "intro.txt" and the audio and input
// questions.
#pragma once

namespace game {

// Sets `sound_driver_letter` and `mouse_in_use` from the player's answers.
void show_start_screen();

}  // namespace game
