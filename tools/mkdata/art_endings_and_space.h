// The pictures of endings and of space: arch.pic, adscreen.pic,
// settlers.pic, nuke1.pic, docker.pic, planet1.pic, planet2.pic and
// spacest.pic.
#pragma once

#include "mkdata/data_set.h"

void add_endings_and_space_art(const ArtContext& art, DataSet& out);
