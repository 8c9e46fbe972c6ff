// The four advisor portraits of the map page and the new cabinet screen.
#pragma once

#include <cstdint>

// "govt0a.pic" for the human player's government and era: the fifth
// character is government / 2 (3 under Communism), the sixth "m" once
// Invention is known (not under Communism). `out` holds 13 bytes.
void advisor_portrait_name(char* out);
// Loads the portraits into the map page at (160, 140).
void load_advisor_portraits();
// After the human player's government changed (nothing under Anarchy).
void cabinet_announcement();
