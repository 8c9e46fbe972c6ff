/*
 * Turns page 0 of video memory into a 320 x 200 picture by reading the whole DAC, converting it to
 * a palette of XRGB words and mapping each byte of the video segment through that palette. The
 * picture can be written as a PNG, checked at listed pixels, or compared in full with an expected
 * PNG. On a difference the actual page is written under VORRIN_ACTUAL_DIR so it can be looked at
 * beside the expected file. window_picture reads back the renderer's presented picture in the same
 * form, so the same pixel checks serve both.
 */
#include "support/frame_capture.h"

#include <filesystem>
#include <system_error>

#include "dos/conventional_memory.h"
#include "host/frame_conversion.h"

PngPicture page0_picture() {
    uint8_t dac[256][3];
    // All 256 entries are read so that every colour index page 0 can hold has a palette word.
    get_dac_range(0, 256, &dac[0][0]);
    uint32_t palette[256];
    convert_dac(dac, palette);
    PngPicture picture{320, 200, std::vector<uint32_t>(kFramePixels)};
    fill_graphics_words(far_pointer(kVideoSegment, 0), palette, picture.pixels.data());
    return picture;
}

bool save_page0_png(const std::string& path) {
    std::string error;
    if (write_png(path, page0_picture(), &error)) return true;
    // ADD_FAILURE records a non-fatal failure, so the test carries on and the caller still sees
    // false.
    ADD_FAILURE() << "writing " << path << ": " << error;
    return false;
}

::testing::AssertionResult pixels_match(const PngPicture& picture,
                                        std::span<const ExpectedPixel> expected) {
    for (const ExpectedPixel& p : expected) {
        if (p.x < 0 || p.y < 0 || p.x >= picture.width || p.y >= picture.height)
            return ::testing::AssertionFailure()
                   << "pixel (" << p.x << ", " << p.y << ") is outside the " << picture.width
                   << " x " << picture.height << " picture";
        // Pixels are stored row by row: pixel (3, 2) of a 320-wide picture is index 2 * 320 + 3 =
        // 643.
        const uint32_t actual = picture.pixels[size_t(p.y) * picture.width + p.x];
        if (actual != p.rgb)
            return ::testing::AssertionFailure() << "pixel (" << p.x << ", " << p.y << ") is 0x"
                                                 << std::hex << actual << ", expected 0x" << p.rgb;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult page0_matches_png(const std::string& expected_path) {
    PngPicture expected;
    std::string error;
    if (!read_png(expected_path, &expected, &error))
        return ::testing::AssertionFailure() << "reading " << expected_path << ": " << error;
    const PngPicture actual = page0_picture();
    if (expected.width != actual.width || expected.height != actual.height)
        return ::testing::AssertionFailure() << expected_path << " is " << expected.width << " x "
                                             << expected.height << ", page 0 is 320 x 200";
    size_t differences = 0, first = 0;
    for (size_t i = 0; i < actual.pixels.size(); ++i) {
        if (actual.pixels[i] == expected.pixels[i]) continue;
        if (!differences++) first = i;
    }
    if (!differences) return ::testing::AssertionSuccess();
    // Beside the build, never in the source tree.
    const std::filesystem::path actual_path =
        std::filesystem::path(VORRIN_ACTUAL_DIR) /
        (std::filesystem::path(expected_path).stem().string() + ".actual.png");
    std::error_code ignored;
    // Errors from making the directory and writing the PNG are not checked; the failure message is
    // returned either way.
    std::filesystem::create_directories(VORRIN_ACTUAL_DIR, ignored);
    write_png(actual_path.string(), actual, &error);
    return ::testing::AssertionFailure()
           << differences << " pixels differ from " << expected_path << " (page 0 written to "
           << actual_path.string() << "); first at (" << first % 320 << ", " << first / 320
           << "): 0x" << std::hex << actual.pixels[first] << " instead of 0x"
           << expected.pixels[first];
}

PngPicture window_picture() {
    WindowPicture shown;
    if (!read_window_picture(&shown)) return {};
    return PngPicture{shown.width, shown.height, std::move(shown.pixels)};
}
