/*
 * Finds the data set installed beside the executable and the per-user save directory, taking the
 * environment values as arguments rather than reading them itself.
 */
#include "host/installed_paths.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::optional<std::string> installed_data_directory(const std::string& program_dir) {
    if (program_dir.empty()) return std::nullopt;
    const fs::path data = (fs::path(program_dir) / VORRIN_INSTALLED_DATA).lexically_normal();
    std::error_code error;
    // The error_code overload turns a missing or unreadable path into nothing instead of an
    // exception.
    if (!fs::is_directory(data, error)) return std::nullopt;
    return data.string();
}

std::optional<std::string> user_save_directory(const char* xdg_data_home, const char* home) {
    // A relative XDG_DATA_HOME is ignored, as desktops do.
    if (xdg_data_home && fs::path(xdg_data_home).is_absolute())
        return (fs::path(xdg_data_home) / "vorrin").string();
    if (home && *home) return (fs::path(home) / ".local" / "share" / "vorrin").string();
    return std::nullopt;
}
