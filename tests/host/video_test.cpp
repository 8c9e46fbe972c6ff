/*
 * Tests the host video layer: video modes and the six-bit palette, frame pacing and change
 * detection, filters and letterboxing, the text layer over graphics, text-mode cells, and the F12
 * and F11 keys. The VideoTest helpers write the way a graphics driver does, into video memory, the
 * page 0 graphics layer and the text mask, and then mark the frame changed. The fixture's clock is
 * advanced by hand, and service_host then handles pending input and presents a frame when one is
 * due. shown maps a screen pixel's centre to window coordinates so that a test can read the
 * presented picture.
 */
#include "host/video.h"

#include <SDL3/SDL_video.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "dos/conventional_memory.h"
#include "host/host_window.h"
#include "host/input.h"
#include "host/process.h"
#include "host/timing.h"
#include "support/harness.h"
#include "support/temporary_directory.h"

namespace {

constexpr uint32_t kBlack = 0x000000;

// Mode 0x13 memory is read as one 320-byte row per scan line, so pixel (x, y) sits at y * 320 + x.
uint8_t* video() {
    return far_pointer(kVideoSegment, 0);
}

class VideoTest : public HostTest {
  protected:
    // Mode 0x13 with colour 1 = (63, 0, 0) red, 2 = (0, 63, 0) green,
    // 3 = (0, 0, 63) blue, 4 = (63, 63, 63) white.
    void open_graphics(const FilterSettings& filters) {
        open_window(filters);
        set_video_mode(0x13);
        set_dac_colour(1, 63, 0, 0);
        set_dac_colour(2, 0, 63, 0);
        set_dac_colour(3, 0, 0, 63);
        set_dac_colour(4, 63, 63, 63);
    }
    // Graphics-driver-like writes: pixel, graphics layer and mask.
    static void put(int x, int y, uint8_t colour) {
        // A graphics pixel goes into both video memory and the graphics layer, and its mask byte
        // is cleared so it is not treated as text.
        video()[y * 320 + x] = colour;
        page0_graphics_layer()[y * 320 + x] = colour;
        page0_text_mask()[y * 320 + x] = 0;
    }
    // Text touches only video memory and sets the mask to 1, leaving the graphics layer as it was;
    // text_layer_takes_the_picture_from_the_graphics_layer relies on this.
    static void put_text(int x, int y, uint8_t colour) {
        video()[y * 320 + x] = colour;
        page0_text_mask()[y * 320 + x] = 1;
    }
    static void fill(int x0, int y0, int w, int h, uint8_t colour, bool text = false) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) text ? put_text(x, y, colour) : put(x, y, colour);
        // One mark after the whole block, so a fill counts as a single change.
        mark_frame_changed();
    }
    static void resize(int w, int h) {
        SDL_SetWindowSize(host_window(), w, h);
        // The sync makes the new size take effect before service_host handles it.
        SDL_SyncWindow(host_window());
        service_host();
    }
    // The window pixel at the centre of screen pixel (x, y).
    static uint32_t shown(const PngPicture& p, int x, int y) {
        float wx, wy;
        // Adding 0.5 targets the pixel's centre, which keeps the sample away from edges that a
        // smoothing filter blends.
        screen_to_window(float(x) + 0.5f, float(y) + 0.5f, &wx, &wy);
        return p.pixels[size_t(wy) * p.width + size_t(wx)];
    }
};

TEST_F(VideoTest, dac_keeps_six_bits_and_wraps_its_index) {
    // Each component keeps only its low six bits: 64 becomes 0, 65 becomes 1 and 127 becomes 63.
    set_dac_colour(9, 64, 65, 127);
    uint8_t rgb[3];
    get_dac_range(9, 1, rgb);
    EXPECT_EQ(rgb[0], 0);
    EXPECT_EQ(rgb[1], 1);
    EXPECT_EQ(rgb[2], 63);

    const uint8_t two[6] = {1, 2, 3, 4, 5, 6};
    // Two entries starting at 255 fill entries 255 and 0, so reading entry 0 afterwards gives the
    // second triple's first value, 4.
    set_dac_range(255, 2, two);
    uint8_t out[6];
    get_dac_range(255, 2, out);
    EXPECT_EQ(std::memcmp(out, two, 6), 0);
    get_dac_range(0, 1, rgb);
    EXPECT_EQ(rgb[0], 4);
}

TEST_F(VideoTest, graphics_mode_clears_video_memory_unless_bit_7_is_set) {
    open_window(FilterSettings{});
    video()[100] = 9;
    page0_text_mask()[100] = 1;
    // 0x93 is mode 0x13 with bit 7 set: the reported mode drops the bit and video memory keeps its
    // 9.
    set_video_mode(0x93);
    EXPECT_EQ(video_mode(), 0x13);
    EXPECT_EQ(video()[100], 9);
    set_video_mode(0x13);
    EXPECT_EQ(video()[100], 0);
    // Clearing covers the whole segment up to offset 0xFFFF, and the text mask as well.
    EXPECT_EQ(video()[0xFFFF], 0);
    EXPECT_EQ(page0_text_mask()[100], 0);
}

TEST_F(VideoTest, two_changes_within_14_ms_give_one_frame_after_the_limit) {
    open_window(FilterSettings{});
    present_frame();
    const uint32_t first = presented_frame_count();
    // Nothing changed, so presenting again does not count a frame.
    present_frame();  // nothing changed
    EXPECT_EQ(presented_frame_count(), first);

    clock->advance(1'000'000);
    set_dac_colour(1, 1, 1, 1);
    service_host();
    // The two palette changes come 1 ms and 10 ms after the last frame; neither may present before
    // 14 ms have passed.
    clock->advance(9'000'000);
    set_dac_colour(2, 1, 1, 1);
    service_host();
    EXPECT_EQ(presented_frame_count(), first);
    clock->advance(3'999'999);  // 13.999999 ms after the last frame
    service_host();
    EXPECT_EQ(presented_frame_count(), first);
    // At exactly 14 ms a single frame shows both changes, and the later 20 ms with no change adds
    // none.
    clock->advance(1);
    service_host();
    EXPECT_EQ(presented_frame_count(), first + 1);
    clock->advance(20'000'000);
    service_host();
    EXPECT_EQ(presented_frame_count(), first + 1);
}

TEST_F(VideoTest, a_frame_is_presented_only_when_the_screen_or_the_palette_changed) {
    open_graphics({GraphicsFilter::nearest, TextFilter::nearest, true});
    fill(0, 0, 320, 200, 1);
    service_host();
    const uint32_t first = presented_frame_count();
    struct Step {
        const char* what;
        void (*change)();
        bool presents;
    };
    // Colour 3 is used by no pixel here, since only colours 1, 2 and 4 are drawn, so changing it
    // presents nothing, while colour 2 is shown by the pixel at (300, 190).
    const Step steps[] = {
        {"the same colour set again", [] { set_dac_colour(1, 63, 0, 0); }, false},
        {"the same pixel drawn again", [] { fill(10, 10, 1, 1, 1); }, false},
        {"text", [] { fill(5, 5, 2, 2, 4, true); }, true},
        {"the same text again", [] { fill(5, 5, 2, 2, 4, true); }, false},
        {"one pixel", [] { fill(300, 190, 1, 1, 2); }, true},
        {"a colour no pixel shows", [] { set_dac_colour(3, 1, 2, 3); }, false},
        {"the colour of that pixel", [] { set_dac_colour(2, 1, 2, 3); }, true},
    };
    uint32_t expected = first;
    for (const Step& step : steps) {
        // Each step waits 20 ms, longer than the 14 ms limit, so pacing never holds back a frame
        // that a change should present.
        clock->advance(20'000'000);
        step.change();
        service_host();
        if (step.presents) ++expected;
        EXPECT_EQ(presented_frame_count(), expected) << step.what;
        EXPECT_FALSE(frame_changed()) << step.what;
    }
}

TEST_F(VideoTest, resizing_the_window_presents_a_new_frame) {
    open_window(FilterSettings{});
    service_host();
    const uint32_t shown = presented_frame_count();
    // Waiting with no change first shows that only the resize triggers the new frame.
    clock->advance(20'000'000);
    service_host();
    EXPECT_EQ(presented_frame_count(), shown);
    resize(1000, 600);
    EXPECT_EQ(presented_frame_count(), shown + 1);
    EXPECT_FALSE(frame_changed());
}

struct FilterCase {
    const char* name;
    FilterSettings filters;
};

class VideoFilterTest : public VideoTest, public ::testing::WithParamInterface<FilterCase> {};

// Large single-colour blocks show their exact colour inside, whatever the
// filter; text on its own layer covers the picture; the bars stay black.
TEST_P(VideoFilterTest, blocks_and_text_show_their_colours_inside_the_letterbox) {
    open_graphics(GetParam().filters);
    // Worked example: 800 / 320 gives 2.5 and 600 / 200 gives 3 window pixels a screen pixel, so
    // screen (10, 150) is sampled at about (226, 454).
    resize(1200, 600);  // picture (200, 0, 800, 600)
    fill(0, 0, 160, 200, 1);
    fill(160, 0, 160, 200, 2);
    fill(40, 40, 80, 80, 4, true);  // text over the red half
    const PngPicture p = window_picture();
    ASSERT_EQ(p.width, 1200);
    ASSERT_EQ(p.height, 600);
    // The sampled points lie far inside single-colour areas, so even bilinear blending at block
    // edges cannot reach them.
    EXPECT_EQ(shown(p, 10, 150), 0xFF0000u);
    EXPECT_EQ(shown(p, 300, 100), 0x00FF00u);
    EXPECT_EQ(shown(p, 80, 80), 0xFFFFFFu);
    // (199, 599) and (1000, 0) are the last pixel of the left bar and the first of the right one,
    // and (200, 0) is the first picture pixel.
    EXPECT_TRUE(pixels_match(p, std::vector<ExpectedPixel>{{0, 0, kBlack},
                                                           {199, 599, kBlack},
                                                           {1000, 0, kBlack},
                                                           {1199, 300, kBlack},
                                                           {200, 0, 0xFF0000}}));
}

// Only the changed part of each texture is uploaded: after small changes the
// window shows exactly what a complete redraw shows.
TEST_P(VideoFilterTest, small_changes_show_as_a_complete_redraw_would) {
    open_graphics(GetParam().filters);
    fill(0, 0, 320, 200, 1);
    fill(100, 50, 40, 40, 2);
    service_host();
    clock->advance(20'000'000);
    fill(120, 60, 3, 2, 3);          // inside the green block
    fill(0, 199, 1, 1, 4);           // a corner
    fill(200, 100, 10, 8, 4, true);  // text
    service_host();
    clock->advance(20'000'000);
    fill(121, 60, 1, 1, 2);         // part of it back
    set_dac_colour(3, 20, 40, 10);  // the rest of it in a new colour
    service_host();
    const PngPicture partial = window_picture();
    // Setting the current settings again makes the next frame a complete fill, which serves as the
    // reference for the partially updated picture.
    set_filter_settings(filter_settings());  // the next frame is filled whole
    const PngPicture whole = window_picture();
    ASSERT_EQ(partial.pixels.size(), whole.pixels.size());
    EXPECT_TRUE(partial.pixels == whole.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, VideoFilterTest,
    ::testing::Values(
        FilterCase{"nearest", {GraphicsFilter::nearest, TextFilter::nearest, true}},
        FilterCase{"sharp", {GraphicsFilter::sharp, TextFilter::sharp, true}},
        FilterCase{"bilinear", {GraphicsFilter::bilinear, TextFilter::bilinear, true}},
        FilterCase{"hq4x", {GraphicsFilter::hq4x, TextFilter::sharp, true}},
        FilterCase{"hq4x_same", {GraphicsFilter::hq4x, TextFilter::sharp, false}},
        FilterCase{"sharp_same", {GraphicsFilter::sharp, TextFilter::nearest, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// The text layer is drawn only where it holds text: at a whole factor (5 x 6
// window pixels a screen pixel) its columns land exactly on theirs (rows
// too, but the sharp filter's last step blends them vertically), and text
// moved elsewhere leaves nothing behind.
class VideoTextLayerTest : public VideoTest, public ::testing::WithParamInterface<TextFilter> {};

// At 5 x 6 the text block at (200, 100) sized 10 x 8 covers window columns 1000 to 1049 and rows
// 600 to 647; columns are checked at their exact edges and rows a few pixels inside.
TEST_P(VideoTextLayerTest, text_lands_exactly_on_its_pixels_and_moves_without_a_trace) {
    constexpr uint32_t kRed = 0xFF0000, kWhite = 0xFFFFFF;
    open_graphics({GraphicsFilter::nearest, GetParam(), true});
    resize(1600, 1200);
    fill(0, 0, 320, 200, 1);
    fill(200, 100, 10, 8, 4, true);
    fill(20, 20, 4, 4, 4, true);  // a band of its own
    EXPECT_TRUE(pixels_match(window_picture(), std::vector<ExpectedPixel>{{110, 130, kWhite},
                                                                          {1000, 602, kWhite},
                                                                          {1049, 645, kWhite},
                                                                          {999, 602, kRed},
                                                                          {1050, 645, kRed},
                                                                          {1000, 597, kRed},
                                                                          {1049, 650, kRed}}));
    clock->advance(20'000'000);
    // The old text block is overdrawn as red graphics, clearing its mask, and new text appears at
    // (10, 10), which covers window columns 50 to 59 and rows 60 to 71.
    fill(200, 100, 10, 8, 1);
    fill(10, 10, 2, 2, 4, true);
    EXPECT_TRUE(pixels_match(window_picture(), std::vector<ExpectedPixel>{{1000, 600, kRed},
                                                                          {1049, 647, kRed},
                                                                          {110, 130, kWhite},
                                                                          {50, 62, kWhite},
                                                                          {59, 69, kWhite},
                                                                          {60, 69, kRed},
                                                                          {59, 74, kRed}}));
}

INSTANTIATE_TEST_SUITE_P(TextFilters, VideoTextLayerTest,
                         ::testing::Values(TextFilter::nearest, TextFilter::sharp),
                         [](const auto& info) {
                             return std::string(info.param == TextFilter::sharp ? "sharp"
                                                                                : "nearest");
                         });

TEST_F(VideoTest, text_layer_takes_the_picture_from_the_graphics_layer) {
    open_graphics({GraphicsFilter::nearest, TextFilter::nearest, true});
    fill(0, 0, 320, 200, 3);
    // Only video memory changes here and the mask stays 0, so with the third setting true the
    // pixel shows the graphics layer's blue.
    video()[100 * 320 + 100] = 1;  // video memory differs, no text mask
    mark_frame_changed();
    EXPECT_EQ(shown(window_picture(), 100, 100), 0x0000FFu);

    // With the third setting false, video memory is shown directly, so the same pixel appears red.
    FilterSettings off{GraphicsFilter::nearest, TextFilter::nearest, false};
    shutdown_video();
    open_graphics(off);
    fill(0, 0, 320, 200, 3);
    video()[100 * 320 + 100] = 1;
    EXPECT_EQ(shown(window_picture(), 100, 100), 0xFF0000u);
}

TEST_F(VideoTest, sharp_text_is_crisp_at_its_edges_over_a_smoothed_picture) {
    open_graphics({GraphicsFilter::bilinear, TextFilter::sharp, true});
    fill(0, 0, 320, 200, 3);
    fill(100, 100, 1, 1, 4, true);          // one text pixel
    // The surroundings are one uniform blue, so bilinear smoothing leaves them exactly blue right
    // next to the crisp text pixel.
    const PngPicture p = window_picture();  // 960 x 720: 3 x 3.6 window pixels per pixel
    EXPECT_EQ(shown(p, 100, 100), 0xFFFFFFu);
    EXPECT_EQ(shown(p, 99, 100), 0x0000FFu);
    EXPECT_EQ(shown(p, 101, 101), 0x0000FFu);
}

TEST_F(VideoTest, text_screen_shows_cga_colours_glyphs_and_the_cursor) {
    open_window({GraphicsFilter::nearest, TextFilter::sharp, true});
    // 960 x 720: cells of 12 x 28.8 pixels.
    set_cursor(10, 10);
    // Attribute 0x1F has background 1, which shows as 0x0000AA.
    write_cells(' ', 0x1F, 1);  // blue background at (10, 10)
    set_cursor(0, 1);
    write_cells('A', 0x4E, 1);  // yellow on red at (0, 1)
    set_cursor(0, 2);
    write_cells(200, 0x4E, 1);  // outside 33..126: background only
    set_cursor(5, 5);
    // Cell (10, 10) spans columns 120 to 131 and rows 288 to 316, so (121, 290) shows its
    // background; the cursor cell (5, 5) spans rows 144 to 172, and row 168 shows the cursor while
    // row 158 stays black.
    const PngPicture p = window_picture();
    EXPECT_TRUE(
        pixels_match(p, std::vector<ExpectedPixel>{{121, 290, 0x0000AA},  // cell (10, 10)
                                                   {66, 168, 0xAAAAAA},   // cursor in cell (5, 5)
                                                   {66, 158, kBlack},
                                                   {0, 0, kBlack}}));
    // The loop reads row 0, column 1 (x 12 to 23), so set_cursor takes the row first; attribute
    // 0x4E draws yellow 0xFFFF55 over red 0xAA0000.
    int yellow = 0, red = 0;
    for (int y = 0; y < 28; ++y)
        for (int x = 12; x < 24; ++x) {
            yellow += p.pixels[y * p.width + x] == 0xFFFF55u;
            red += p.pixels[y * p.width + x] == 0xAA0000u;
        }
    EXPECT_GT(yellow, 10);
    EXPECT_GT(red, 10);
    // Character 200 at row 0, column 2 must leave the whole cell in its background red.
    for (int y = 0; y < 28; ++y)
        for (int x = 24; x < 36; ++x) ASSERT_EQ(p.pixels[y * p.width + x], 0xAA0000u);
}

TEST_F(VideoTest, f12_saves_the_presented_picture_under_the_next_free_number) {
    TemporaryDirectory temporary;
    const std::filesystem::path& dir = temporary.path();
    set_directories(".", dir.c_str());
    // Any file already named vorrin-0001.png takes that number, so the screenshot has to use 0002.
    std::filesystem::copy_file(std::filesystem::path(VORRIN_SOURCE_DIR) / "README.md",
                               dir / "vorrin-0001.png");
    open_graphics({GraphicsFilter::nearest, TextFilter::sharp, true});
    fill(0, 0, 320, 200, 2);
    ScriptedInput input;
    input.key(clock->now_ns(), SDL_SCANCODE_F12);
    ::testing::internal::CaptureStderr();
    service_host();
    const std::string err = ::testing::internal::GetCapturedStderr();
    const auto file = dir / "vorrin-0002.png";
    EXPECT_EQ(err, "vorrin: screenshot saved as " + file.string() + "\n");
    PngPicture saved;
    std::string error;
    ASSERT_TRUE(read_png(file.string(), &saved, &error)) << error;
    // The saved picture has the window's 960 x 720 size, and its centre shows the green fill.
    EXPECT_EQ(saved.width, 960);
    EXPECT_EQ(saved.height, 720);
    EXPECT_EQ(saved.pixels[360 * 960 + 480], 0x00FF00u);
    EXPECT_EQ(key_available(), 0);  // the game sees nothing
    // A leftover .tmp file would mean the save did not finish.
    EXPECT_FALSE(std::filesystem::exists(dir / "vorrin-0002.png.tmp"));
}

TEST_F(VideoTest, f11_toggles_fullscreen_and_the_game_sees_no_key) {
    open_window(FilterSettings{});
    ScriptedInput input;
    input.key(clock->now_ns(), SDL_SCANCODE_F11);
    // The second press is queued 1 ms in the future, so the first service_host handles only the
    // first press.
    input.key(clock->now_ns() + 1'000'000, SDL_SCANCODE_F11);
    service_host();
    // Syncing waits for the fullscreen change to take effect before the flags are read.
    SDL_SyncWindow(host_window());
    EXPECT_TRUE(SDL_GetWindowFlags(host_window()) & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(key_available(), 0);
    clock->advance(1'000'000);
    service_host();
    SDL_SyncWindow(host_window());
    EXPECT_FALSE(SDL_GetWindowFlags(host_window()) & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(key_available(), 0);
}

}  // namespace
