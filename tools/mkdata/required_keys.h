// Every key the game looks up in each keyed text file, spelled as the game
// spells it (the spelling decides the index slot).
#pragma once

#include <string>
#include <vector>

struct KeyedTextFile {
    const char* name;  // output file name, also the source name under assets/text/
    std::vector<std::string> keys;
};

const std::vector<KeyedTextFile>& keyed_text_files();

// Names of the game's items, taken from the game's rule tables.
std::vector<const char*> unit_names();
std::vector<const char*> improvement_names();  // 0 "NONE", 1..24 buildings, 25..45 wonders
std::vector<const char*> advance_names();
std::vector<const char*> terrain_names();
extern const char* const kConceptNames[21];
