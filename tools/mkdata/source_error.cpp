/*
 * Turns a problem in an art or text source into a thrown SourceError whose message reads
 * "file:line: what". A line of 0 or less omits the number, so a file that fails to open reports
 * "file: cannot open". split_lines accepts both LF and CRLF endings.
 */
#include "mkdata/source_error.h"

#include <fstream>
#include <sstream>

void source_error(const std::filesystem::path& file, int line, const std::string& what) {
    std::string message = file.string();
    if (line > 0) {
        message += ':';
        message += std::to_string(line);
    }
    message += ": ";
    message += what;
    throw SourceError(message);
}

std::string read_source_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) source_error(file, 0, "cannot open");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == '\n') {
            // Only a CR right before the LF is dropped; a CR anywhere else stays in the line.
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // A trailing newline adds no empty last line, but blank lines in between are kept: "a\r\nb"
    // gives {"a", "b"}, and "a\n\nb" gives {"a", "", "b"}.
    if (!cur.empty()) {
        if (cur.back() == '\r') cur.pop_back();
        lines.push_back(cur);
    }
    return lines;
}
