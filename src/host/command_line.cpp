/*
 * Turns argv into a CommandLine in one left-to-right pass. Directory and filter options set
 * fields, --version and help stop at once, and any other word goes to the game's arguments. A bad
 * or missing filter name stops parsing with the usage flag set and the reason in problem. After
 * the pass, an unset save directory takes the game directory, and over-long directories are
 * refused.
 */
#include "host/command_line.h"

#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace {

// Only exact, case-sensitive names match; any other name gives nullopt so the caller can report
// it.
std::optional<GraphicsFilter> graphics_filter_named(const char* name) {
    if (!std::strcmp(name, "nearest")) return GraphicsFilter::nearest;
    if (!std::strcmp(name, "sharp")) return GraphicsFilter::sharp;
    if (!std::strcmp(name, "bilinear")) return GraphicsFilter::bilinear;
    if (!std::strcmp(name, "hq4x")) return GraphicsFilter::hq4x;
    return std::nullopt;
}

// Applies a text filter name; "same" turns the text layer off.
bool choose_text_filter(FilterSettings& filters, const char* name) {
    if (!std::strcmp(name, "same")) {
        filters.text_layer = false;
        return true;
    }
    // An unknown name leaves both fields unchanged and returns false.
    if (!std::strcmp(name, "nearest"))
        filters.text = TextFilter::nearest;
    else if (!std::strcmp(name, "sharp"))
        filters.text = TextFilter::sharp;
    else if (!std::strcmp(name, "bilinear"))
        filters.text = TextFilter::bilinear;
    else
        return false;
    filters.text_layer = true;
    return true;
}

bool choose_graphics_filter(FilterSettings& filters, const char* name) {
    auto filter = graphics_filter_named(name);
    if (!filter) return false;
    filters.graphics = *filter;
    return true;
}

// The usage text with the reason in front.
void refuse(CommandLine& cl, std::string problem) {
    // With usage set, run_host prints the problem, then the usage text, and exits with 1.
    cl.usage = true;
    cl.problem = std::move(problem);
}

std::string unknown_filter(const char* option, const char* name, const char* choices) {
    // For example, --filter with foo gives: --filter: unknown filter "foo" (choose hq4x, nearest,
    // sharp or bilinear).
    return std::string(option) + ": unknown filter \"" + name + "\" (choose " + choices + ")";
}

constexpr const char* kGraphicsFilters = "hq4x, nearest, sharp or bilinear";
constexpr const char* kTextFilters = "sharp, nearest, bilinear or same";

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
    CommandLine cl;
    // The lengths match the literals compared with strncmp, so arg plus the length points at the
    // name: --filter=sharp yields "sharp".
    constexpr size_t kFilterPrefix = 9;       // "--filter="
    constexpr size_t kTextFilterPrefix = 14;  // "--text-filter="
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // -d and -s take the next argument only when one exists; otherwise they fall through to
        // the pass-through branch below.
        bool has_next = i + 1 < argc;
        if (!std::strcmp(arg, "-d") && has_next) {
            cl.game_dir = argv[++i];
            cl.game_dir_given = true;
        } else if (!std::strcmp(arg, "-s") && has_next) {
            cl.save_dir = argv[++i];
            cl.save_dir_given = true;
        } else if (!std::strcmp(arg, "--filter")) {
            if (!has_next) {
                refuse(cl, std::string("--filter needs a name (") + kGraphicsFilters + ")");
                return cl;
            }
            if (!choose_graphics_filter(cl.filters, argv[i + 1])) {
                refuse(cl, unknown_filter("--filter", argv[i + 1], kGraphicsFilters));
                return cl;
            }
            // Skips the filter name just consumed.
            ++i;
        } else if (!std::strncmp(arg, "--filter=", kFilterPrefix)) {
            if (!choose_graphics_filter(cl.filters, arg + kFilterPrefix)) {
                refuse(cl, unknown_filter("--filter", arg + kFilterPrefix, kGraphicsFilters));
                return cl;
            }
        } else if (!std::strcmp(arg, "--text-filter")) {
            if (!has_next) {
                refuse(cl, std::string("--text-filter needs a name (") + kTextFilters + ")");
                return cl;
            }
            if (!choose_text_filter(cl.filters, argv[i + 1])) {
                refuse(cl, unknown_filter("--text-filter", argv[i + 1], kTextFilters));
                return cl;
            }
            ++i;
        } else if (!std::strncmp(arg, "--text-filter=", kTextFilterPrefix)) {
            if (!choose_text_filter(cl.filters, arg + kTextFilterPrefix)) {
                refuse(cl, unknown_filter("--text-filter", arg + kTextFilterPrefix, kTextFilters));
                return cl;
            }
        } else if (!std::strcmp(arg, "--no-filter")) {
            // Only the graphics filter changes; the text filter keeps whatever was set.
            cl.filters.graphics = GraphicsFilter::nearest;
        } else if (!std::strcmp(arg, "--version")) {
            cl.version = true;
            return cl;
        } else if (!std::strcmp(arg, "-h") || !std::strcmp(arg, "--help")) {
            cl.usage = true;
            return cl;
        } else {
            // "-d" or "-s" as the last argument goes to the game like any
            // other word; the user most likely forgot the directory.
            if (!std::strcmp(arg, "-d") || !std::strcmp(arg, "-s"))
                cl.notes.push_back(std::string(arg) +
                                   " without a directory: passed to the game, the " +
                                   (arg[1] == 'd' ? "game" : "save") + " directory is unchanged");
            // Arguments beyond the fourteenth pass-through word are dropped without a note.
            if (cl.game_args.size() < kMaxPassThroughArgs) cl.game_args.emplace_back(arg);
        }
    }
    // Filled after the loop so -s counts wherever it appears, and -d alone moves both directories.
    if (cl.save_dir.empty()) cl.save_dir = cl.game_dir;
    // A cut directory name would point somewhere else: refuse it instead.
    if (cl.game_dir.size() > kMaxDirectoryLength || cl.save_dir.size() > kMaxDirectoryLength)
        refuse(cl, "a directory name longer than 1023 characters");
    return cl;
}
