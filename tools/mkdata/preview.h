// The review copy of the art: every picture as PNG under its palette, and a
// contact sheet of them all.
#pragma once

#include <filesystem>
#include <vector>

#include "mkdata/data_set.h"

// Writes OUTDIR/preview/<name>.png for each picture and contact-sheet.png.
void write_previews(const std::vector<PreviewPicture>& pictures, const BitmapFont& label_font,
                    const std::filesystem::path& dir);
