// vorrin-tool pic2png and png2pic: pictures to indexed PNG files and back.
#pragma once

int run_pic2png(int argc, char** argv);
int run_png2pic(int argc, char** argv);
