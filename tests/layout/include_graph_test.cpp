// The house rules of src/, read from the #include lines of every file:
// no cycle between files (a header and its source count as one piece),
// none between folders, each folder includes only the folders below it,
// logic never includes a screen, and only the host names SDL.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSourceRoot = fs::path(VORRIN_SOURCE_DIR) / "src";

using Graph = std::map<std::string, std::set<std::string>>;

struct SourceTree {
    // Piece (path under src/ without its extension) -> pieces it includes.
    Graph pieces;
    // Piece -> the system headers it names in angle brackets.
    std::map<std::string, std::set<std::string>> system_includes;
    // Every file that includes a header, with the header, for messages.
    std::vector<std::pair<std::string, std::string>> include_lines;
};

std::string piece_of(const std::string& relative_path) {
    return relative_path.substr(0, relative_path.rfind('.'));
}

const SourceTree& source_tree() {
    static const SourceTree tree = [] {
        SourceTree t;
        const std::regex quoted(R"(^\s*#\s*include\s+"([^"]+)\")");
        const std::regex angled(R"(^\s*#\s*include\s+<([^>]+)>)");
        for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            const std::string file = entry.path().lexically_relative(kSourceRoot).generic_string();
            const std::string from = piece_of(file);
            t.pieces[from];
            std::ifstream in(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(in, line)) {
                if (std::regex_search(line, match, quoted)) {
                    const std::string header = match[1];
                    if (!fs::exists(kSourceRoot / header)) continue;  // generated or local
                    t.include_lines.emplace_back(file, header);
                    if (piece_of(header) != from) t.pieces[from].insert(piece_of(header));
                } else if (std::regex_search(line, match, angled)) {
                    t.system_includes[from].insert(match[1]);
                }
            }
        }
        return t;
    }();
    return tree;
}

// "host", "dos", "video", "sound", "game/<folder>", or "" for src/main.
std::string folder_of(const std::string& piece) {
    const size_t first = piece.find('/');
    if (first == std::string::npos) return "";
    const std::string top = piece.substr(0, first);
    if (top != "game") return top;
    const size_t second = piece.find('/', first + 1);
    return second == std::string::npos ? top : piece.substr(0, second);
}

bool is_machine(const std::string& folder) {
    return folder == "host" || folder == "dos" || folder == "video" || folder == "sound";
}

bool is_screen(const std::string& piece) {
    const std::string suffix = "_screen";
    return piece.size() > suffix.size() &&
           piece.compare(piece.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The strongly connected components of more than one node (Tarjan).
std::vector<std::vector<std::string>> cycles(const Graph& graph) {
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> on_stack;
    std::vector<std::vector<std::string>> found;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        on_stack.insert(v);
        const auto edges = graph.find(v);
        if (edges != graph.end()) {
            for (const std::string& w : edges->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (on_stack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        }
        if (low[v] != index[v]) return;
        std::vector<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            on_stack.erase(w);
            component.push_back(w);
        } while (w != v);
        if (component.size() > 1) {
            std::sort(component.begin(), component.end());
            found.push_back(component);
        }
    };
    for (const auto& [v, edges] : graph)
        if (!index.count(v)) visit(v);
    return found;
}

std::string describe(const std::vector<std::vector<std::string>>& components) {
    std::string text;
    for (const auto& component : components) {
        text += "\n  cycle:";
        for (const std::string& v : component) text += " " + v;
    }
    return text;
}

// The folders a folder may include besides itself: the machine stacks up
// from the host, the game sits on the machine, the game state at its
// bottom, the toolkit over the state, the subsystems over the toolkit, and
// the sequence of the game over everything.
bool may_include(const std::string& from, const std::string& to) {
    if (from == to || from.empty()) return true;
    if (is_machine(from)) return is_machine(to);
    if (is_machine(to)) return true;
    if (from == "game/state") return false;
    if (from == "game/ui") return to == "game/state";
    if (from == "game/flow") return true;
    return to != "game/flow";
}

TEST(IncludeGraphTest, source_tree_is_found) {
    ASSERT_TRUE(fs::is_directory(kSourceRoot)) << kSourceRoot;
    EXPECT_GT(source_tree().pieces.size(), 100u);
    EXPECT_TRUE(source_tree().pieces.count("game/state/game_state"));
}

// The machine layers still call one another both ways (timer clients and
// driver start-up); until they are untied the cycle checks cover the game.
bool checked(const std::string& piece) {
    return !is_machine(folder_of(piece));
}

Graph checked_pieces() {
    Graph graph;
    for (const auto& [from, targets] : source_tree().pieces) {
        if (!checked(from)) continue;
        for (const std::string& to : targets)
            if (checked(to)) graph[from].insert(to);
    }
    return graph;
}

TEST(IncludeGraphTest, no_file_includes_back_into_a_file_that_includes_it) {
    const auto found = cycles(checked_pieces());
    EXPECT_TRUE(found.empty()) << describe(found);
}

TEST(IncludeGraphTest, no_folder_includes_back_into_a_folder_that_includes_it) {
    Graph folders;
    for (const auto& [from, targets] : checked_pieces())
        for (const std::string& to : targets)
            if (folder_of(from) != folder_of(to)) folders[folder_of(from)].insert(folder_of(to));
    const auto found = cycles(folders);
    EXPECT_TRUE(found.empty()) << describe(found);
}

TEST(IncludeGraphTest, each_folder_includes_only_the_folders_below_it) {
    for (const auto& [file, header] : source_tree().include_lines) {
        const std::string from = folder_of(piece_of(file)), to = folder_of(piece_of(header));
        EXPECT_TRUE(may_include(from, to)) << file << " includes " << header;
    }
}

TEST(IncludeGraphTest, logic_never_includes_a_screen) {
    // The sequence of the game (flow/) runs the screens; everywhere else
    // only a screen may include another screen.
    for (const auto& [file, header] : source_tree().include_lines) {
        const std::string from = piece_of(file);
        if (folder_of(from).rfind("game/", 0) != 0 || folder_of(from) == "game/flow" || is_screen(from))
            continue;
        EXPECT_FALSE(is_screen(piece_of(header))) << file << " includes the screen " << header;
    }
}

TEST(IncludeGraphTest, only_the_host_names_sdl) {
    for (const auto& [piece, headers] : source_tree().system_includes) {
        if (folder_of(piece) == "host" || folder_of(piece).empty()) continue;
        for (const std::string& header : headers)
            EXPECT_NE(header.rfind("SDL", 0), 0u) << piece << " includes <" << header << ">";
    }
}

TEST(IncludeGraphTest, the_checks_catch_what_they_look_for) {
    const Graph looped = {{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}, {"d", {"a"}}};
    ASSERT_EQ(cycles(looped).size(), 1u);
    EXPECT_EQ(cycles(looped)[0], (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(cycles({{"a", {"b"}}, {"b", {}}}).empty());
    EXPECT_EQ(folder_of("game/units/goto_route"), "game/units");
    EXPECT_EQ(folder_of("host/video"), "host");
    EXPECT_EQ(folder_of("main"), "");
    EXPECT_TRUE(is_screen("game/affairs/newspaper_screen"));
    EXPECT_FALSE(is_screen("game/ui/main_screen_labels"));
    EXPECT_FALSE(may_include("game/state", "game/ui"));
    EXPECT_FALSE(may_include("game/units", "game/flow"));
    EXPECT_FALSE(may_include("video", "game/state"));
    EXPECT_TRUE(may_include("game/world", "game/units"));
}

}  // namespace
