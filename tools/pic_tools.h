// vorrin-tool pic2png and png2pic: pictures to indexed PNG files and back.
#pragma once

inline constexpr const char* kPic2PngUsage =
    "usage: vorrin-tool pic2png IN.pic OUT.png [--palette FILE.pal|FILE.pic]\n";
inline constexpr const char* kPng2PicUsage =
    "usage: vorrin-tool png2pic IN.png OUT.pic [--no-palette]\n";

int run_pic2png(int argc, char** argv);
int run_png2pic(int argc, char** argv);

#include <cstdint>
#include <string>
#include <vector>

// The pixels of a picture file; false with the reason in `error`.
bool read_picture_pixels(const char* path, std::vector<uint8_t>* pixels, uint16_t* width,
                         uint16_t* height, std::string* error);
