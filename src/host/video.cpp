#include "host/video.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>

#include "host/cga_palette.h"
#include "host/frame_conversion.h"
#include "host/frame_geometry.h"
#include "host/host_clock.h"
#include "host/host_window.h"
#include "host/hq4x.h"
#include "host/pc_memory.h"
#include "host/process.h"
#include "host/text_screen.h"

namespace {

constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 720;
constexpr uint64_t kPresentIntervalNs = 14'000'000;
constexpr uint8_t kTextMode = 3;
constexpr uint8_t kGraphicsMode = 0x13;
constexpr uint16_t kKeepVideoMemory = 0x80;
constexpr uint32_t kVideoMemoryBytes = 0x10000;
constexpr int kDebugGlyphSize = 8;  // SDL's built-in debug font is 8 x 8
constexpr char kFirstGlyph = 33, kLastGlyph = 126;
constexpr float kCursorTop = 0.8f;  // of a cell's height
constexpr float kCursorHeight = 1.0f / 8;

FilterSettings g_filters;
uint8_t g_mode = kTextMode;
uint8_t g_dac[256][3];
uint8_t g_graphics_layer[kFramePixels];
uint8_t g_text_mask[kFramePixels];
bool g_graphics_fallback = false;
bool g_sharp_text_fallback = false;
bool g_presented_once = false;
uint64_t g_last_present_ns = 0;
uint32_t g_presented_frames = 0;

// Per-frame scratch, kept for the whole run so presenting never allocates.
uint32_t g_palette_words[256];
uint32_t g_frame_words[kFramePixels];
uint32_t g_text_words[kFramePixels];

struct WindowObjects {
    bool sdl_up = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr;
    SDL_Texture* text = nullptr;
    SDL_BlendMode text_blend = SDL_BLENDMODE_NONE;
    std::unique_ptr<uint32_t[]> hq4x_buffer;
    int hq4x_factor = 0;
    SDL_Texture* hq4x = nullptr;
    SDL_Texture* sharp_graphics = nullptr;
    int sharp_graphics_factor = 0;
    bool sharp_graphics_current = false;  // holds the frame texture as it is
    SDL_Texture* sharp_text = nullptr;
    int sharp_text_factor = 0;
    bool sharp_text_current = false;
};
WindowObjects g_window;

// The part of the screen (in screen pixels) that differs from what the
// textures hold; empty when x1 <= x0.
struct ScreenRect {
    int x0 = kScreenWidth, y0 = kScreenHeight, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0; }
    void take(int left, int top, int right, int bottom) {
        x0 = std::min(x0, left);
        y0 = std::min(y0, top);
        x1 = std::max(x1, right);
        y1 = std::max(y1, bottom);
    }
    // Widened by `by` pixels on every side, within the screen; empty stays
    // empty.
    ScreenRect widened(int by) const {
        if (empty()) return *this;
        return ScreenRect{std::max(x0 - by, 0), std::max(y0 - by, 0),
                          std::min(x1 + by, kScreenWidth), std::min(y1 + by, kScreenHeight)};
    }
};
constexpr ScreenRect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

// The first and last column of a screen row where `hit` (of a column)
// holds; false when it holds nowhere.
template <typename Hit>
bool row_span(Hit hit, int& first, int& last) {
    first = 0;
    while (first < kScreenWidth && !hit(first)) ++first;
    if (first == kScreenWidth) return false;
    last = kScreenWidth - 1;
    while (!hit(last)) --last;
    return true;
}

// The bands of rows of the text layer that hold text, each over the columns
// its text spans, widened by the reach of the scaling filters: outside them
// the layer is transparent and drawing it changes nothing. Bands closer
// than twice the reach are one, so that no band's edge cuts through what a
// filter blends.
constexpr int kFilterReach = 2;
constexpr int kMaxTextBands = kScreenHeight / (2 * kFilterReach + 1) + 1;
struct TextBands {
    int count = 0;
    ScreenRect band[kMaxTextBands];
};
TextBands g_text_bands;

// What the textures hold: the palette and the layers they were filled from.
// A picture that is not complete (start, new mode or filter) is refilled
// whole.
struct ShownFrame {
    bool complete = false;
    uint32_t palette[256];
    uint8_t graphics[kFramePixels];  // the graphics layer, or page 0 without a text layer
    uint8_t video[kFramePixels];     // page 0 under the text layer
    uint8_t mask[kFramePixels];
};
ShownFrame g_shown;

// Widens `rect` over the pixels where `now` differs from `shown`, and
// brings `shown` up to date.
void take_changes(const uint8_t* now, uint8_t* shown, ScreenRect& rect) {
    for (int y = 0; y < kScreenHeight; ++y) {
        const uint8_t* a = now + y * kScreenWidth;
        uint8_t* b = shown + y * kScreenWidth;
        int first = 0, last = 0;
        if (std::memcmp(a, b, kScreenWidth) == 0 ||
            !row_span([&](int x) { return a[x] != b[x]; }, first, last))
            continue;
        rect.take(first, y, last + 1, y + 1);
        std::memcpy(b + first, a + first, size_t(last + 1 - first));
    }
}

uint8_t* video_memory() {
    return pc_memory() + kPcVideoMemory;
}

void destroy_texture(SDL_Texture*& texture) {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
}

SDL_ScaleMode scale_mode(bool linear) {
    return linear ? SDL_SCALEMODE_LINEAR : SDL_SCALEMODE_NEAREST;
}

// Premultiplied alpha: colour = source + destination x (1 - source alpha),
// alpha likewise.
SDL_BlendMode premultiplied_blend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Uploads `changed` (in screen pixels, scaled by `factor`) of a picture of
// `factor` times the screen held in `words`.
bool upload(SDL_Texture* texture, const uint32_t* words, const ScreenRect& changed, int factor) {
    const int pitch = kScreenWidth * factor;
    const SDL_Rect area{changed.x0 * factor, changed.y0 * factor,
                        (changed.x1 - changed.x0) * factor, (changed.y1 - changed.y0) * factor};
    return SDL_UpdateTexture(texture, &area, words + ptrdiff_t(area.y) * pitch + area.x,
                             pitch * int(sizeof(uint32_t)));
}

void create_text_texture() {
    WindowObjects& w = g_window;
    w.text_blend = premultiplied_blend();
    w.text = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kScreenWidth, kScreenHeight);
    // The texture always holds what g_text_words holds: layers are
    // uploaded only where their words changed.
    std::memset(g_text_words, 0, sizeof g_text_words);
    g_text_bands = TextBands{};
    if (w.text && SDL_SetTextureBlendMode(w.text, w.text_blend) &&
        SDL_SetTextureScaleMode(w.text, scale_mode(g_filters.text == TextFilter::bilinear)) &&
        upload(w.text, g_text_words, kWholeScreen, 1))
        return;
    log_warning("text layer unavailable; filtering the complete image: %s", SDL_GetError());
    destroy_texture(w.text);
    g_filters.text_layer = false;
}

void create_hq4x_objects() {
    WindowObjects& w = g_window;
    w.hq4x_factor = hq4x_available(g_filters.graphics);
    if (w.hq4x_factor <= 0) return;
    const int width = kScreenWidth * w.hq4x_factor, height = kScreenHeight * w.hq4x_factor;
    w.hq4x_buffer.reset(new (std::nothrow) uint32_t[size_t(width) * height]);
    hq4x_reset();  // the scaler redraws only what changed: a new buffer starts from nothing
    if (w.hq4x_buffer) {
        w.hq4x = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_XRGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, width, height);
        if (w.hq4x && SDL_SetTextureScaleMode(w.hq4x, SDL_SCALEMODE_LINEAR)) return;
    }
    log_warning("graphics filter allocation failed; using nearest pixels");
    destroy_texture(w.hq4x);
    w.hq4x_buffer.reset();
    g_graphics_fallback = true;
}

void restore_window_target() {
    if (!SDL_SetRenderTarget(g_window.renderer, nullptr))
        fatal_error("restore window render target: %s", SDL_GetError());
}

// A render-target texture of k times the screen, remade when k changes
// (and then no longer `current`).
bool ensure_target(SDL_Texture*& target, int& factor, bool& current, int k, SDL_PixelFormat format,
                   SDL_BlendMode blend) {
    if (target && factor == k) return true;
    destroy_texture(target);
    current = false;
    target = SDL_CreateTexture(g_window.renderer, format, SDL_TEXTUREACCESS_TARGET,
                               k * kScreenWidth, k * kScreenHeight);
    factor = k;
    return target && SDL_SetTextureScaleMode(target, SDL_SCALEMODE_LINEAR) &&
           SDL_SetTextureBlendMode(target, blend);
}

// Renders the frame texture at an integer factor; the renderer's linear
// scaling of the target then does the last, non-integer step.
SDL_Texture* sharp_graphics(const FrameRect& rect) {
    WindowObjects& w = g_window;
    bool ok = ensure_target(w.sharp_graphics, w.sharp_graphics_factor, w.sharp_graphics_current,
                            sharp_factor(rect), SDL_PIXELFORMAT_XRGB8888, SDL_BLENDMODE_NONE);
    if (ok && w.sharp_graphics_current) return w.sharp_graphics;
    if (ok && SDL_SetRenderTarget(w.renderer, w.sharp_graphics)) {
        ok = SDL_RenderTexture(w.renderer, w.frame, nullptr, nullptr);
        restore_window_target();
        w.sharp_graphics_current = ok;
        if (ok) return w.sharp_graphics;
    }
    log_warning("graphics filter unavailable; using nearest pixels: %s", SDL_GetError());
    destroy_texture(w.sharp_graphics);
    g_graphics_fallback = true;
    return w.frame;
}

SDL_Texture* sharp_text(const FrameRect& rect) {
    WindowObjects& w = g_window;
    bool ok = ensure_target(w.sharp_text, w.sharp_text_factor, w.sharp_text_current,
                            sharp_factor(rect), SDL_PIXELFORMAT_ARGB8888, w.text_blend);
    if (ok && w.sharp_text_current) return w.sharp_text;
    if (ok && SDL_SetRenderTarget(w.renderer, w.sharp_text)) {
        ok = SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 0) && SDL_RenderClear(w.renderer) &&
             SDL_SetTextureBlendMode(w.text, SDL_BLENDMODE_NONE) &&
             SDL_RenderTexture(w.renderer, w.text, nullptr, nullptr);
        SDL_SetTextureBlendMode(w.text, w.text_blend);
        restore_window_target();
        w.sharp_text_current = ok;
        if (ok) return w.sharp_text;
    }
    log_warning("sharp text filter unavailable; using nearest pixels: %s", SDL_GetError());
    destroy_texture(w.sharp_text);
    g_sharp_text_fallback = true;
    return w.text;
}

const uint8_t* graphics_indices() {
    return g_filters.text_layer ? g_graphics_layer : video_memory();
}

bool text_layer_shown() {
    return g_filters.text_layer && g_window.text;
}

// Widens `rect` over the pixels of `indices` whose colour is `recoloured`.
void take_recoloured(const uint8_t* indices, const bool (&recoloured)[256], ScreenRect& rect) {
    for (int y = 0; y < kScreenHeight; ++y) {
        const uint8_t* row = indices + y * kScreenWidth;
        int first = 0, last = 0;
        if (!row_span([&](int x) { return recoloured[row[x]]; }, first, last)) continue;
        rect.take(first, y, last + 1, y + 1);
    }
}

// The part of the screen that changed since the textures were filled: the
// pixels drawn since and those whose palette colour changed; `g_shown`
// takes the new state.
ScreenRect take_screen_changes() {
    ScreenRect rect;
    if (!g_shown.complete) rect = kWholeScreen;
    bool recoloured[256];
    bool any_recoloured = false;
    for (int c = 0; c < 256; ++c) {
        recoloured[c] = g_shown.palette[c] != g_palette_words[c];
        any_recoloured = any_recoloured || recoloured[c];
    }
    // Pixels kept in a changed colour; pixels drawn anew come below.
    if (any_recoloured && g_shown.complete) {
        take_recoloured(g_shown.graphics, recoloured, rect);
        if (text_layer_shown()) take_recoloured(g_shown.video, recoloured, rect);
    }
    std::memcpy(g_shown.palette, g_palette_words, sizeof g_palette_words);
    take_changes(graphics_indices(), g_shown.graphics, rect);
    if (text_layer_shown()) {
        take_changes(video_memory(), g_shown.video, rect);
        take_changes(g_text_mask, g_shown.mask, rect);
    }
    g_shown.complete = true;
    return rect;
}

// Fills and uploads the changed part of the graphics layer; returns the
// texture that shows it.
SDL_Texture* prepare_graphics_layer(const FrameRect& rect, const ScreenRect& changed) {
    WindowObjects& w = g_window;
    const uint8_t* indices = graphics_indices();
    if (g_filters.graphics == GraphicsFilter::hq4x && !g_graphics_fallback) {
        // A block of the magnified picture depends on its pixel's neighbours.
        const ScreenRect reach = changed.widened(1);
        if (w.hq4x_buffer && hq4x_scale_indexed(indices, g_palette_words, w.hq4x_buffer.get()) &&
            (reach.empty() || upload(w.hq4x, w.hq4x_buffer.get(), reach, w.hq4x_factor)))
            return w.hq4x;
        log_warning("graphics filter failed; using nearest pixels");
        g_graphics_fallback = true;
        g_shown.complete = false;
        fill_graphics_words(indices, g_palette_words, g_frame_words);
        upload(w.frame, g_frame_words, kWholeScreen, 1);
        return w.frame;
    }
    if (!changed.empty()) {
        fill_graphics_words(indices, g_palette_words, g_frame_words, changed.x0, changed.y0,
                            changed.x1, changed.y1);
        upload(w.frame, g_frame_words, changed, 1);
        w.sharp_graphics_current = false;
    }
    if (g_filters.graphics == GraphicsFilter::sharp && !g_graphics_fallback)
        return sharp_graphics(rect);
    return w.frame;
}

// The text layer's bands, read from the mask.
TextBands text_bands() {
    TextBands bands;
    ScreenRect* open = nullptr;
    for (int y = 0; y < kScreenHeight; ++y) {
        const uint8_t* row = g_text_mask + y * kScreenWidth;
        int first = 0, last = 0;
        if (!row_span([&](int x) { return row[x] != 0; }, first, last)) continue;
        if (!open || y - open->y1 >= 2 * kFilterReach) open = &bands.band[bands.count++];
        open->take(first, y, last + 1, y + 1);
    }
    for (int i = 0; i < bands.count; ++i) bands.band[i] = bands.band[i].widened(kFilterReach);
    return bands;
}

// Draws the bands of the text layer that hold text onto their place in
// `target`; `texture` is a whole multiple of the screen.
void draw_text_layer(SDL_Texture* texture, const FrameRect& target) {
    float width = 0, height = 0;
    SDL_GetTextureSize(texture, &width, &height);
    const float fx = width / kScreenWidth, fy = height / kScreenHeight;
    const float sx = target.w / kScreenWidth, sy = target.h / kScreenHeight;
    for (int i = 0; i < g_text_bands.count; ++i) {
        const ScreenRect& b = g_text_bands.band[i];
        const SDL_FRect source{float(b.x0) * fx, float(b.y0) * fy, float(b.x1 - b.x0) * fx,
                               float(b.y1 - b.y0) * fy};
        const SDL_FRect place{target.x + float(b.x0) * sx, target.y + float(b.y0) * sy,
                              float(b.x1 - b.x0) * sx, float(b.y1 - b.y0) * sy};
        SDL_RenderTexture(g_window.renderer, texture, &source, &place);
    }
}

SDL_Texture* prepare_text_layer(const FrameRect& rect, const ScreenRect& changed) {
    WindowObjects& w = g_window;
    // Most changes are to the picture beneath: the layer, and the sharp
    // copy of it, are redone only when a word of it changed.
    if (!changed.empty() &&
        refresh_text_words(video_memory(), g_text_mask, g_palette_words, g_text_words, changed.x0,
                           changed.y0, changed.x1, changed.y1)) {
        upload(w.text, g_text_words, changed, 1);
        w.sharp_text_current = false;
        g_text_bands = text_bands();
    }
    if (g_filters.text == TextFilter::sharp && !g_sharp_text_fallback) return sharp_text(rect);
    return w.text;
}

void set_draw_colour(const uint8_t (&rgb)[3]) {
    SDL_SetRenderDrawColor(g_window.renderer, rgb[0], rgb[1], rgb[2], SDL_ALPHA_OPAQUE);
}

// True when the renderer draws through OpenGL that is itself rasterised on
// the processor (Mesa's llvmpipe, softpipe or swrast, taken where there is
// no graphics card): every frame then costs several passes over the
// window in emulated shaders.
bool draws_through_software_gl(SDL_Renderer* renderer) {
    const char* name = SDL_GetRendererName(renderer);
    if (!name || (std::strcmp(name, "opengl") != 0 && std::strcmp(name, "opengles2") != 0))
        return false;
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* text =
        get_string ? reinterpret_cast<const char*>(get_string(kGlRenderer)) : nullptr;
    if (!text) return false;
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(text, software)) return true;
    return false;
}

// True when the machine plainly has no graphics card to draw with: no
// render node of the kernel's graphics drivers (nor the device of the one
// driver that may work without it), so that any OpenGL would be drawn by
// the processor. Answered without loading OpenGL.
bool without_graphics_card() {
#ifdef __linux__
    std::error_code error;
    if (std::filesystem::exists("/dev/nvidia0", error)) return false;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().starts_with("renderD")) return false;
    return true;
#else
    return false;
#endif
}

SDL_Renderer* create_software_renderer(SDL_Window* window) {
    // Without this SDL would hand the window's image to OpenGL again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, SDL_SOFTWARE_RENDERER);
    if (!renderer) renderer = SDL_CreateRenderer(window, nullptr);
    if (!renderer) fatal_error("SDL_CreateRenderer: %s", SDL_GetError());
    return renderer;
}

// The window's renderer: the first SDL offers, unless that would be OpenGL
// drawn by the processor, where SDL's own software renderer, writing
// straight into the window's shared image, does the same work at a
// fraction of the cost. A renderer named in SDL_RENDER_DRIVER is taken as
// it is.
SDL_Renderer* create_renderer(SDL_Window* window) {
    const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (!chosen && without_graphics_card()) return create_software_renderer(window);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, nullptr);
    if (!renderer) fatal_error("SDL_CreateRenderer: %s", SDL_GetError());
    if (chosen || !draws_through_software_gl(renderer)) return renderer;
    SDL_DestroyRenderer(renderer);
    return create_software_renderer(window);
}

void draw_text_screen(const FrameRect& rect) {
    SDL_Renderer* r = g_window.renderer;
    const float cw = rect.w / kTextColumns, ch = rect.h / kTextRows;
    const float sx = cw / kDebugGlyphSize, sy = ch / kDebugGlyphSize;
    const uint8_t* cells = text_cells();
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < kTextColumns; ++column) {
            const uint8_t glyph = cells[(row * kTextColumns + column) * 2];
            const uint8_t attribute = cells[(row * kTextColumns + column) * 2 + 1];
            const SDL_FRect cell{rect.x + float(column) * cw, rect.y + float(row) * ch, cw, ch};
            set_draw_colour(kCgaColours[(attribute >> 4) & 7]);
            SDL_RenderFillRect(r, &cell);
            if (glyph < kFirstGlyph || glyph > kLastGlyph || !(sx > 0 && sy > 0)) continue;
            const char text[2] = {char(glyph), 0};
            SDL_SetRenderScale(r, sx, sy);
            set_draw_colour(kCgaColours[attribute & 15]);
            SDL_RenderDebugText(r, cell.x / sx, cell.y / sy, text);
            SDL_SetRenderScale(r, 1, 1);
        }
    }
    uint8_t row, column;
    get_cursor(&row, &column);
    if (row < kTextRows && column < kTextColumns) {
        const SDL_FRect cursor{rect.x + column * cw, rect.y + (row + kCursorTop) * ch, cw,
                               ch * kCursorHeight};
        set_draw_colour(kCursorColour);
        SDL_RenderFillRect(r, &cursor);
    }
}

FrameRect window_rect() {
    int width = kWindowWidth, height = kWindowHeight;
    if (g_window.renderer) SDL_GetRenderOutputSize(g_window.renderer, &width, &height);
    return destination_rect(float(width), float(height));
}

// Blackens the window around the picture's place `rect` (the bars reach a
// pixel into it, which the picture then covers): cheaper than clearing the
// whole window when the renderer draws on the processor.
void clear_around(const FrameRect& rect) {
    int width = 0, height = 0;
    SDL_GetRenderOutputSize(g_window.renderer, &width, &height);
    const float w = float(width), h = float(height);
    const float left = std::floor(rect.x) + 1, top = std::floor(rect.y) + 1;
    const float right = std::ceil(rect.x + rect.w) - 1, bottom = std::ceil(rect.y + rect.h) - 1;
    const SDL_FRect bars[] = {
        {0, 0, w, top}, {0, bottom, w, h - bottom}, {0, 0, left, h}, {right, 0, w - right, h}};
    SDL_RenderFillRects(g_window.renderer, bars, 4);
}

// Draws the current frame into the window's back buffer, the textures
// brought up to date where the screen changed.
void draw_frame(const ScreenRect& changed) {
    SDL_Renderer* r = g_window.renderer;
    const FrameRect rect = window_rect();
    const SDL_FRect target{rect.x, rect.y, rect.w, rect.h};
    SDL_Texture* picture = nullptr;
    SDL_Texture* text = nullptr;
    if (g_mode == kGraphicsMode) {
        picture = prepare_graphics_layer(rect, changed);
        if (text_layer_shown()) text = prepare_text_layer(rect, changed);
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, SDL_ALPHA_OPAQUE);
    if (g_mode == kGraphicsMode) {
        clear_around(rect);
        SDL_RenderTexture(r, picture, nullptr, &target);
        if (text) draw_text_layer(text, rect);
    } else {
        SDL_RenderClear(r);
        draw_text_screen(rect);
    }
}

}  // namespace

void set_filter_settings(const FilterSettings& settings) {
    g_filters = settings;
    g_shown.complete = false;
    mark_frame_stale();
}

const FilterSettings& filter_settings() {
    return g_filters;
}

void init_video() {
    WindowObjects& w = g_window;
    std::memset(g_dac, 0, sizeof g_dac);
    std::memset(g_graphics_layer, 0, sizeof g_graphics_layer);
    std::memset(g_text_mask, 0, sizeof g_text_mask);
    g_mode = kTextMode;
    g_shown.complete = false;
    mark_frame_stale();
    g_graphics_fallback = g_sharp_text_fallback = false;
    g_presented_once = false;
    g_presented_frames = 0;
    reset_text_screen_state();

    if (!SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) fatal_error("SDL_Init: %s", SDL_GetError());
    w.sdl_up = true;
    w.window = SDL_CreateWindow("Dominara", kWindowWidth, kWindowHeight, SDL_WINDOW_RESIZABLE);
    if (!w.window) fatal_error("SDL_CreateWindow: %s", SDL_GetError());
    w.renderer = create_renderer(w.window);
    w.frame = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                kScreenWidth, kScreenHeight);
    if (!w.frame) fatal_error("SDL_CreateTexture: %s", SDL_GetError());
    SDL_SetTextureScaleMode(w.frame, scale_mode(g_filters.graphics == GraphicsFilter::bilinear));
    if (g_filters.text_layer) create_text_texture();
    create_hq4x_objects();
    SDL_HideCursor();
}

void shutdown_video() {
    WindowObjects& w = g_window;
    destroy_texture(w.hq4x);
    w.hq4x_buffer.reset();
    destroy_texture(w.sharp_graphics);
    destroy_texture(w.sharp_text);
    destroy_texture(w.text);
    destroy_texture(w.frame);
    if (w.renderer) SDL_DestroyRenderer(w.renderer);
    w.renderer = nullptr;
    if (w.window) SDL_DestroyWindow(w.window);
    w.window = nullptr;
    if (w.sdl_up) SDL_Quit();
    w = WindowObjects{};
}

void set_video_mode(uint16_t mode) {
    g_mode = uint8_t(mode & 0x7F);
    if (g_mode == kGraphicsMode && !(mode & kKeepVideoMemory)) {
        std::memset(video_memory(), 0, kVideoMemoryBytes);
        std::memcpy(g_graphics_layer, video_memory(), sizeof g_graphics_layer);
        std::memset(g_text_mask, 0, sizeof g_text_mask);
    }
    if (g_mode == kTextMode) clear_text_screen();
    g_shown.complete = false;
    mark_frame_stale();
}

uint8_t video_mode() {
    return g_mode;
}

void set_dac_colour(uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
    g_dac[index][0] = r & 63;
    g_dac[index][1] = g & 63;
    g_dac[index][2] = b & 63;
    mark_frame_changed();
}

void set_dac_range(uint16_t first, uint16_t count, const uint8_t* rgb) {
    for (uint16_t i = 0; i < count; ++i)
        set_dac_colour(uint8_t(first + i), rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    mark_frame_changed();
}

void get_dac_range(uint16_t first, uint16_t count, uint8_t* out) {
    for (uint16_t i = 0; i < count; ++i) std::memcpy(out + 3 * i, g_dac[uint8_t(first + i)], 3);
}

uint8_t* page0_graphics_layer() {
    return g_graphics_layer;
}
uint8_t* page0_text_mask() {
    return g_text_mask;
}

// A frame is shown only when what it shows changed: the screen or the
// palette in graphics mode, anything in text mode, or the window itself.
void present_frame() {
    const uint64_t now = host_now_ns();
    if (!frame_changed() || !g_window.renderer) return;
    if (g_presented_once && now - g_last_present_ns < kPresentIntervalNs) return;
    const bool window_stale = frame_stale();
    clear_frame_changed();
    if (window_stale) {
        // A new size, or render targets that lost what they held.
        g_window.sharp_graphics_current = false;
        g_window.sharp_text_current = false;
    }
    ScreenRect changed = kWholeScreen;
    if (g_mode == kGraphicsMode) {
        convert_dac(g_dac, g_palette_words);
        changed = take_screen_changes();
        if (changed.empty() && !window_stale && g_presented_once) return;
    }
    g_presented_once = true;
    g_last_present_ns = now;
    draw_frame(changed);
    SDL_RenderPresent(g_window.renderer);
    ++g_presented_frames;
}

uint32_t presented_frame_count() {
    return g_presented_frames;
}

bool read_window_picture(WindowPicture* picture) {
    if (!g_window.renderer) return false;
    convert_dac(g_dac, g_palette_words);
    draw_frame(g_mode == kGraphicsMode ? take_screen_changes() : kWholeScreen);
    SDL_Surface* read = SDL_RenderReadPixels(g_window.renderer, nullptr);
    if (!read) return false;
    SDL_Surface* xrgb = SDL_ConvertSurface(read, SDL_PIXELFORMAT_XRGB8888);
    SDL_DestroySurface(read);
    if (!xrgb) return false;
    picture->width = xrgb->w;
    picture->height = xrgb->h;
    picture->pixels.resize(size_t(xrgb->w) * xrgb->h);
    for (int y = 0; y < xrgb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(xrgb->pixels) + size_t(y) * xrgb->pitch);
        for (int x = 0; x < xrgb->w; ++x)
            picture->pixels[size_t(y) * xrgb->w + x] = row[x] & 0x00FFFFFFu;
    }
    SDL_DestroySurface(xrgb);
    return true;
}

SDL_Window* host_window() {
    return g_window.window;
}

void toggle_fullscreen() {
    if (!g_window.window) return;
    const bool fullscreen = SDL_GetWindowFlags(g_window.window) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(g_window.window, !fullscreen);
    mark_frame_stale();
}

void window_to_screen(float wx, float wy, int* sx, int* sy) {
    float rx = wx, ry = wy;
    if (g_window.renderer) SDL_RenderCoordinatesFromWindow(g_window.renderer, wx, wy, &rx, &ry);
    render_to_screen(window_rect(), rx, ry, sx, sy);
}

void screen_to_window(float sx, float sy, float* wx, float* wy) {
    float rx, ry;
    screen_to_render(window_rect(), sx, sy, &rx, &ry);
    *wx = rx;
    *wy = ry;
    if (g_window.renderer) SDL_RenderCoordinatesToWindow(g_window.renderer, rx, ry, wx, wy);
}
