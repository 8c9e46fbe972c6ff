// png2pic: a PNG file converted by the tool's own command into a picture.
#include <string>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "pic_tools.h"

namespace fuzz {

namespace {

void convert(Input input) {
    write_scratch_file("in.png", input);
    std::string in = scratch_directory() + "/in.png";
    std::string out = scratch_directory() + "/out.pic";
    std::string command = "png2pic";
    char* argv[] = {command.data(), in.data(), out.data(), nullptr};
    run_png2pic(3, argv);
}

}  // namespace

void feed_png2pic(const uint8_t* data, size_t size) {
    run_guarded(convert, Input(data, size));
}

}  // namespace fuzz
