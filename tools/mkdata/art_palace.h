// The palace: five castle pictures (one per building level, three
// architectural variants in their quadrants), the sky behind it, the sad
// sky of a lost space race, the three courtyards and the garden pieces.
#pragma once

#include "mkdata/data_set.h"

// castle0..castle4, cback, sad (with its palette), cbacks1..cbacks3,
// cbrush0..cbrush5.
void add_palace_art(const ArtContext& art, DataSet& out);
