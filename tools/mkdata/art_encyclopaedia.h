// The encyclopaedia's picture sheets and the two rooms the discovery of an
// advance is announced in.
#pragma once

#include "mkdata/data_set.h"

// iconpg1..8.pic with iconpg1.pal (one picture per advance), iconpga..e.pic
// with iconpga.pal (one scene per unit type), iconpgt1..2.pic (one view per
// terrain type), discovr1.pic and discovr2.pic.
void add_encyclopaedia_art(const ArtContext& art, DataSet& out);

// Where the picture of advance-sheet slot i (0..71) is drawn on its sheet:
// the part of the piece the encyclopaedia and the discovery screen both
// show, clear of the sheet's columns x 0..12 (a third-column piece copied
// in full runs on into them).
struct IconArea {
    int x, y, w, h;
};
IconArea advance_icon_area(int slot);
