// The review copy of the art: every picture as PNG under its palette, a
// contact sheet of them all, and a sheet of every animation's frames.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "mkdata/data_set.h"
#include "mkdata/image.h"

// An animation: the frames the game cuts from one picture, in the order it
// shows them.
struct AnimationFrames {
    std::string name;
    std::string picture;
    std::vector<PieceRect> frames;
};

const std::vector<AnimationFrames>& animation_frames();

// Writes OUTDIR/preview/<name>.png for each picture, contact-sheet.png and
// animation-sheet.png.
void write_previews(const std::vector<PreviewPicture>& pictures, const BitmapFont& label_font,
                    const std::filesystem::path& dir);
