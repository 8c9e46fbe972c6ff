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

// Names of the game's items as the rule tables store them.
extern const char* const kUnitNames[28];
extern const char* const kImprovementNames[46];  // 0 "NONE", 1..24 buildings, 25..45 wonders
extern const char* const kAdvanceNames[67];
extern const char* const kTerrainNames[12];
extern const char* const kConceptNames[21];
