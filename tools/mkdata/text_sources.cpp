/*
 * Parses the two plain text art formats into Palette and Image values. Every malformed line goes
 * through source_error, which throws, so the caller stops with the file name and the 1-based line
 * number. The numbers count split_lines entries, so they match the file's own lines whether it
 * uses LF or CRLF.
 */
#include "mkdata/text_sources.h"

#include <array>
#include <sstream>

#include "mkdata/source_error.h"

Palette read_gpl(const std::filesystem::path& file) {
    const std::vector<std::string> lines = split_lines(read_source_file(file));
    // The header must be exactly "GIMP Palette"; a trailing space would fail the check.
    if (lines.empty() || lines[0] != "GIMP Palette") source_error(file, 1, "not a GIMP palette");
    Palette p;
    int n = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.empty() || l[0] == '#' || l.rfind("Name:", 0) == 0 || l.rfind("Columns:", 0) == 0)
            continue;
        std::istringstream in(l);
        int r, g, b;
        // Only three numbers are read, so the colour name after them is ignored.
        if (!(in >> r >> g >> b) || r < 0 || g < 0 || b < 0 || r > 255 || g > 255 || b > 255)
            source_error(file, int(i) + 1, "expected three channel values 0..255");
        if (n >= 256) source_error(file, int(i) + 1, "more than 256 colours");
        // Dropping the low two bits gives 6-bit values: 255 becomes 63, and 128 becomes 32.
        // Entries past the last colour line keep whatever Palette starts with.
        p.colours[size_t(n++)] = Rgb{uint8_t(r >> 2), uint8_t(g >> 2), uint8_t(b >> 2)};
    }
    return p;
}

std::map<std::string, Image> read_grids(const std::filesystem::path& file) {
    const std::vector<std::string> lines = split_lines(read_source_file(file));
    std::array<int, 256> legend;
    // The legend lasts for the whole file, so a colour line applies to every picture after it. -1
    // marks a character with no colour.
    legend.fill(-1);
    std::map<std::string, Image> out;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const int line_no = int(i) + 1;
        if (l.empty() || l[0] == '#') continue;
        std::istringstream in(l);
        std::string word;
        in >> word;
        if (word == "colour") {
            // The layout is fixed by column: "colour" in columns 0..5, a single byte C in column
            // 7, and the index from column 9 on. So C can be any byte, even '#' or a space.
            if (l.size() < 10 || l[6] != ' ' || l[8] != ' ')
                source_error(file, line_no, "expected: colour C N");
            const unsigned char c = static_cast<unsigned char>(l[7]);
            int index = -1;
            std::istringstream rest(l.substr(9));
            if (!(rest >> index) || index < 0 || index > 255)
                source_error(file, line_no, "colour index must be 0..255");
            legend[c] = index;
        } else if (word == "picture") {
            std::string name;
            int w = 0, h = 0;
            // Pictures are limited to 320 x 200, and the map keeps them sorted by name.
            if (!(in >> name >> w >> h) || w <= 0 || h <= 0 || w > 320 || h > 200)
                source_error(file, line_no, "expected: picture NAME W H");
            if (out.count(name)) source_error(file, line_no, "picture " + name + " defined twice");
            Image img(w, h);
            for (int y = 0; y < h; ++y) {
                // Rows are taken by advancing the outer loop's own index, so parsing resumes after
                // the picture. Rows are not checked for comments, which means a row starting with
                // '#' is picture data.
                if (++i >= lines.size())
                    source_error(file, line_no, "picture " + name + " cut short");
                const std::string& row = lines[i];
                if (int(row.size()) != w)
                    source_error(file, int(i) + 1,
                                 "row must be " + std::to_string(w) + " characters");
                for (int x = 0; x < w; ++x) {
                    const int c = legend[static_cast<unsigned char>(row[size_t(x)])];
                    if (c < 0)
                        source_error(
                            file, int(i) + 1,
                            std::string("character '") + row[size_t(x)] + "' has no colour");
                    img.set(x, y, uint8_t(c));
                }
            }
            out.emplace(name, std::move(img));
        } else {
            source_error(file, line_no, "unknown line");
        }
    }
    return out;
}
