/*
 * Captures the presented window picture, then tries vorrin-0001.png upward in the save directory.
 * It writes the PNG under the first name that does not exist yet. Every outcome is reported
 * through log_warning.
 */
#include "host/screenshot.h"

#include <SDL3/SDL_error.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "host/png_file.h"
#include "host/process.h"
#include "host/video.h"

namespace {

constexpr int kLastNumber = 9999;

}  // namespace

void save_screenshot() {
    WindowPicture shown;
    if (!read_window_picture(&shown)) {
        log_warning("screenshot failed: %s", SDL_GetError());
        return;
    }
    // The pixels are moved, not copied, into the picture handed to write_png.
    PngPicture picture{shown.width, shown.height, std::move(shown.pixels)};
    for (int number = 1; number <= kLastNumber; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "vorrin-%04d.png", number);
        const std::filesystem::path path = std::filesystem::path(save_directory()) / name;
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) continue;
        // An error from exists stops the search instead of being taken as a free name.
        if (ec) {
            log_warning("screenshot failed: %s: %s", path.c_str(), ec.message().c_str());
            return;
        }
        std::string error;
        if (write_png(path.string(), picture, &error))
            log_warning("screenshot saved as %s", path.c_str());
        else
            log_warning("screenshot %s failed: %s", path.c_str(), error.c_str());
        // One write is attempted, at the first free number, whether or not it succeeds.
        return;
    }
    log_warning("screenshot failed: no free file name in %s", save_directory());
}
