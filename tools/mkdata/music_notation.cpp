// The notation, token by token:
//   instrument NAME NUMBER  mod 14 numbers  car 14 numbers  [noise D MASK BASE STEP]  end
//   define NAME tokens... end          ($NAME in a sequence expands to the tokens)
//   piece NAME                         (the following sequences form one piece;
//                                       "piece -" ends it)
//   seq LABEL [runs-on] tokens... end  (LABEL names the entry point: "3/0", "jingle 2";
//                                       runs-on: no end mark, the code fills its room
//                                       exactly and runs into the next sequence)
//   # starts a comment when it begins a word
// Sequence tokens:
//   c4 f#3:2 bb2:4 r:8    note (octave 4 holds middle C) or rest, length in units;
//                         without ":N" the last length; a note lasts at most 255
//                         ticks, a rest any length
//   unit:N transpose:N    ticks per unit; semitones added to later notes
//   i:NAME v:N gap:N tune:N glide:N voff:N poff:N vslide:P,S pslide:P,S raw:B,B,...
//   [ ... ]N              play the section N times (inner loop)
//   { ... }N  { ... }*    the same with the outer loop; * repeats (all but) forever
//   restart               start the sequence over
//   |                     a bar line (ignored)
#include "music_notation.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// A word of the source with its place as "file:line", which every error message starts with.
struct Token {
    std::string text;
    std::string where;
};

using Tokens = std::vector<Token>;

// Every compile error goes through here as a MusicError, so compiling stops at the first one.
[[noreturn]] void fail(const std::string& where, const std::string& message) {
    throw MusicError(where + ": " + message);
}

// Splits the text into whitespace-separated words, each tagged with `name` and its line number
// counted from 1. A '#' counts as a comment only at the start of a line or after whitespace. In
// "f#3 c4 # tune" the '#' at index 1 follows 'f' and is skipped, and the line is cut at the '#'
// after the space.
Tokens tokenize(const std::string& text, const std::string& name) {
    Tokens tokens;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const size_t hash = line.find('#'); hash != std::string::npos) {
            // '#' after a note letter is a sharp; a comment starts at a '#'
            // that begins a word.
            size_t at = hash;
            while (at != std::string::npos && at > 0 && !std::isspace(uint8_t(line[at - 1])))
                at = line.find('#', at + 1);
            if (at != std::string::npos) line.erase(at);
        }
        std::istringstream words(line);
        std::string word;
        while (words >> word) tokens.push_back({word, name + ":" + std::to_string(number)});
    }
    return tokens;
}

// `text` may be just part of the token, such as the value after a colon, and is read with base 0:
// "0x3F" gives 63 and a leading 0 means octal. Trailing characters ("12a"), an empty string or a
// value too large for long all fail as "not a number". `low` and `high` are inclusive.
int parse_number(const Token& token, const std::string& text, int low, int high) {
    size_t used = 0;
    long value = 0;
    try {
        value = std::stol(text, &used, 0);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size()) fail(token.where, "not a number: " + text);
    if (value < low || value > high)
        fail(token.where,
             text + " is outside " + std::to_string(low) + ".." + std::to_string(high));
    return int(value);
}

// Instruments and macros by name, gathered from the whole source before any sequence is compiled.
struct Definitions {
    std::map<std::string, MusicInstrument> instruments;
    std::map<std::string, Tokens> macros;
};

// A cursor over the token list; it keeps a reference, so the list must outlive it.
class Reader {
  public:
    explicit Reader(const Tokens& tokens) : tokens_(tokens) {}
    bool done() const { return at_ >= tokens_.size(); }
    const Token& next(const char* what) {
        // At the end of input the error names the last token's place, or "music" when there are no
        // tokens at all.
        if (done())
            fail(tokens_.empty() ? "music" : tokens_.back().where, std::string("missing ") + what);
        return tokens_[at_++];
    }
    // Tokens up to the matching "end".
    Tokens body() {
        // Bodies do not nest: the first "end" closes the body, and running out of tokens fails
        // with "missing end".
        Tokens out;
        while (true) {
            const Token& t = next("end");
            if (t.text == "end") return out;
            out.push_back(t);
        }
    }

  private:
    const Tokens& tokens_;
    size_t at_ = 0;
};

// Fills the 44 instrument bytes: the 14 "mod" values go to bytes 0..13 and the 14 "car" values to
// 22..35. With "noise", byte 14 takes the duration and bytes 16..21 take three 16-bit words, low
// byte first. Bytes 15 and 36..43 stay 0, and so do 14..21 when there is no noise.
MusicInstrument parse_instrument(Reader& in, const Token& head) {
    MusicInstrument inst;
    inst.name = in.next("instrument name").text;
    const Token& number = in.next("instrument number");
    inst.number = parse_number(number, number.text, 0, 59);
    auto operator_bytes = [&in](const char* keyword, uint8_t* out) {
        const Token& k = in.next(keyword);
        if (k.text != keyword) fail(k.where, std::string("expected ") + keyword);
        for (int i = 0; i < 14; ++i) {
            const Token& t = in.next("operator parameter");
            out[i] = uint8_t(parse_number(t, t.text, 0, 63));
        }
    };
    operator_bytes("mod", &inst.bytes[0]);
    operator_bytes("car", &inst.bytes[22]);
    const Token& t = in.next("end");
    if (t.text == "noise") {
        const Token& d = in.next("noise duration");
        inst.bytes[14] = uint8_t(parse_number(d, d.text, 0, 255));
        for (int i = 0; i < 3; ++i) {
            const Token& w = in.next("noise parameter");
            // Values may be written signed or unsigned: -2 is stored as 0xFE, 0xFF, the same bytes
            // as 65534.
            const int v = parse_number(w, w.text, -32768, 65535);
            inst.bytes[16 + 2 * i] = uint8_t(v);
            inst.bytes[17 + 2 * i] = uint8_t(v >> 8);
        }
        if (in.next("end").text != "end") fail(head.where, "instrument without end");
    } else if (t.text != "end") {
        fail(t.where, "expected noise or end");
    }
    return inst;
}

// One sequence's byte code.
class SequenceCompiler {
  public:
    SequenceCompiler(const Definitions& defs, MusicSequence& out) : defs_(defs), out_(out) {}

    // Each $NAME is expanded by compiling the macro's tokens in place with the same state, so a
    // macro may change unit or transpose, or open loops. A 17th level of nesting fails, which also
    // stops a macro that uses itself.
    void compile(const Tokens& tokens, int depth = 0) {
        if (depth > 16) fail(out_.where, "macros nest too deeply");
        for (const Token& t : tokens) {
            if (t.text.size() > 1 && t.text[0] == '$') {
                auto m = defs_.macros.find(t.text.substr(1));
                if (m == defs_.macros.end()) fail(t.where, "unknown macro " + t.text);
                compile(m->second, depth + 1);
            } else {
                word(t);
            }
        }
    }

    // Call this after compile. It adds the end mark (0, 0) unless the sequence runs on or its last
    // word was restart. With no loop open, ticks_ holds only its base entry, which is the
    // sequence's total.
    void finish() {
        if (inner_.open) fail(out_.where, "'[' without ']'");
        if (outer_.open) fail(out_.where, "'{' without '}'");
        if (!out_.runs_on && !restarted_) emit(0, 0);
        out_.ticks = ticks_.back();
    }

  private:
    void emit(uint8_t a, uint8_t b) {
        out_.code.push_back(a);
        out_.code.push_back(b);
    }
    // A command with `setting` false, or any note or rest, clears both here-flags. After that, the
    // next '[' or '{' must emit an explicit start command.
    void command(uint8_t op, uint8_t arg, bool setting) {
        emit(op, arg);
        inner_here_ = inner_here_ && setting;
        outer_here_ = outer_here_ && setting;
    }
    // The length is units times the unit's ticks; without ":N" it reuses the last units. The full
    // wait goes into the innermost tick counter. A rest over 255 ticks is split: unit:64 r:8 waits
    // 512 and emits (0,255), (0,255), (0,2). A note over 255 ticks fails. Rests count as notes for
    // the empty-loop check.
    void note(const Token& t, uint8_t pitch, const std::string& length) {
        int units = last_units_;
        if (!length.empty()) units = parse_number(t, length, 1, 255);
        last_units_ = units;
        int wait = units * unit_;
        ticks_.back() += uint32_t(wait);
        ++notes_;
        if (pitch == 0) {
            for (; wait > 255; wait -= 255) command(0, 255, false);  // a long rest in pieces
        } else if (wait > 255) {
            fail(t.where, "note longer than 255 ticks: " + t.text);
        }
        command(pitch, uint8_t(wait), false);
    }

    // Splits the word at its first colon into key and value; with no colon the value is empty. Bar
    // lines and brackets return before restarted_ is cleared. So only a restart followed by
    // nothing but bar lines and brackets suppresses the end mark.
    void word(const Token& t) {
        const std::string& w = t.text;
        const size_t colon = w.find(':');
        const std::string key = w.substr(0, colon);
        const std::string value = colon == std::string::npos ? "" : w.substr(colon + 1);
        auto number = [&t, &value](int low, int high) { return parse_number(t, value, low, high); };
        auto pair = [&t, &value](int low, int high) {
            const size_t comma = value.find(',');
            if (comma == std::string::npos) fail(t.where, "expected two numbers: " + t.text);
            return std::pair{uint8_t(parse_number(t, value.substr(0, comma), 0, 255)),
                             uint8_t(parse_number(t, value.substr(comma + 1), low, high))};
        };
        if (w == "|") return;  // a bar line, for the reader
        if (w == "[") return open(inner_, 255);
        if (w == "{") return open(outer_, 254);
        // Any word that begins with ']' or '}' closes a loop, and the rest of the word is its
        // count.
        if (w[0] == ']' || w[0] == '}') return close(t);
        if (w == "restart") {
            command(253, 0, false);
            restarted_ = true;
            return;
        }
        restarted_ = false;
        if (key == "r") return note(t, 0, value);
        if (key == "unit") {
            unit_ = number(1, 255);
            return;
        }
        if (key == "transpose") {
            transpose_ = number(-95, 95);
            return;
        }
        if (key == "i") {
            auto found = defs_.instruments.find(value);
            if (found == defs_.instruments.end()) fail(t.where, "unknown instrument " + value);
            return command(252, uint8_t(found->second.number), true);
        }
        if (key == "v") return command(245, uint8_t(number(0, 63)), true);
        if (key == "gap") return command(251, uint8_t(number(0, 255)), true);
        if (key == "tune") return command(247, uint8_t(number(-128, 127)), true);
        if (key == "glide") return command(250, uint8_t(number(-128, 127)), false);
        // The offset is doubled before it is stored: voff:-3 gives -6, stored as 250.
        if (key == "voff") return command(249, uint8_t(2 * number(-64, 63)), false);
        if (key == "poff") return command(244, uint8_t(number(0, 255)), false);
        // These emit three bytes: the command, the period (0..255) and the signed step as its low
        // byte.
        if (key == "vslide" || key == "pslide") {
            const auto [period, step] = pair(-128, 127);
            command(key == "vslide" ? 248 : 243, period, false);
            out_.code.push_back(step);
            return;
        }
        // Raw bytes go out as written, -128..255 each. They add no ticks and no notes, and both
        // here-flags are cleared.
        if (key == "raw") {
            std::istringstream parts(value);
            std::string part;
            while (std::getline(parts, part, ','))
                out_.code.push_back(uint8_t(parse_number(t, part, -128, 255)));
            inner_here_ = outer_here_ = false;
            return;
        }
        // A note word is a letter, an optional '#' or 'b', then an octave 0..7. The semitone is
        // the letter's index in "c d ef g a b", so c is 0, e is 4 and b is 11. A 'b' is a flat
        // only when more follows, so "b3" is the note b. Before transpose, f#3 is 36+5+1 = 42 and
        // bb2 is 24+11-1 = 34. Results outside 1..95 fail, which keeps pitch 0 for rests.
        if (key.size() >= 2 && key[0] >= 'a' && key[0] <= 'g') {
            int semitone = int(std::string("c d ef g a b").find(key[0]));
            size_t at = 1;
            if ((key[1] == '#' || key[1] == 'b') && key.size() > 2)
                semitone += key[at++] == '#' ? 1 : -1;
            const int pitch = 12 * parse_number(t, key.substr(at), 0, 7) + semitone + transpose_;
            if (pitch < 1 || pitch > 95) fail(t.where, "note out of range: " + w);
            return note(t, uint8_t(pitch), value);
        }
        fail(t.where, "unknown word: " + w);
    }

    // State for one loop kind; `notes` is the note count when the loop opened, used to reject
    // bodies without notes.
    struct Loop {
        bool open = false;
        size_t notes = 0;
    };

    // Only one loop of each kind may be open, and '{' may not open inside '['; '[' inside '{' is
    // allowed. The start marker (op, 0) is emitted only if the driver's start is not already here.
    // A fresh tick counter is pushed for the body.
    void open(Loop& loop, uint8_t op) {
        const bool outer = op == 254;
        if (loop.open) fail(out_.where, std::string("nested '") + (outer ? "{" : "[") + "'");
        if (outer && inner_.open) fail(out_.where, "'{' inside '['");
        if (!(outer ? outer_here_ : inner_here_)) emit(op, 0);
        inner_here_ = true;
        if (outer) outer_here_ = true;
        loop.open = true;
        loop.notes = notes_;
        ticks_.push_back(0);
    }

    // A count after the bracket is 2..128 and is stored minus one: ]3 emits (255, 2) and adds
    // three times the body's ticks to the enclosing counter. With "*" the body counts once.
    // Afterwards the inner start is here again, and the outer start only when this closed the
    // outer loop.
    void close(const Token& t) {
        const bool outer = t.text[0] == '}';
        Loop& loop = outer ? outer_ : inner_;
        if (!loop.open) fail(t.where, "'" + t.text.substr(0, 1) + "' without its opening");
        if (outer && inner_.open) fail(t.where, "'}' inside '['");
        if (notes_ == loop.notes) fail(t.where, "a loop without notes never ends");
        const std::string count = t.text.substr(1);
        int times = 1;
        uint8_t arg = 0xFF;  // forever: the counter runs through 65,536 passes
        if (count != "*") {
            times = parse_number(t, count, 2, 128);
            arg = uint8_t(times - 1);
        }
        emit(outer ? 254 : 255, arg);
        loop.open = false;
        const uint32_t body = ticks_.back();
        ticks_.pop_back();
        ticks_.back() += body * uint32_t(times);
        inner_here_ = true;
        outer_here_ = outer;
    }

    const Definitions& defs_;
    MusicSequence& out_;
    int unit_ = 1;
    int transpose_ = 0;
    int last_units_ = 1;
    size_t notes_ = 0;
    bool inner_here_ = true;  // the driver's inner loop start is here
    bool outer_here_ = true;
    bool restarted_ = false;
    Loop inner_;
    Loop outer_;
    // A stack of tick counters: the base holds the sequence's total, and each open loop adds one
    // for its body, so there are at most three.
    std::vector<uint32_t> ticks_{0};
};

// Reads the whole token stream first and compiles sequences only afterwards, so an instrument or
// macro may be defined after the sequence that uses it. Instrument numbers must be unique.
// Sequences keep their source order, while instruments come out in name order from the map.
MusicSource compile_tokens(const Tokens& tokens) {
    Definitions defs;
    struct Pending {
        MusicSequence sequence;
        Tokens body;
    };
    std::vector<Pending> pending;
    std::string piece;
    Reader in(tokens);
    while (!in.done()) {
        const Token& t = in.next("a definition");
        if (t.text == "instrument") {
            MusicInstrument inst = parse_instrument(in, t);
            for (const auto& [name, other] : defs.instruments)
                if (other.number == inst.number)
                    fail(t.where,
                         "instrument number " + std::to_string(inst.number) + " used twice");
            defs.instruments[inst.name] = inst;
        } else if (t.text == "define") {
            const std::string name = in.next("macro name").text;
            defs.macros[name] = in.body();
        } else if (t.text == "piece") {
            piece = in.next("piece name").text;
            if (piece == "-") piece.clear();
        } else if (t.text == "seq") {
            Pending p;
            p.sequence.label = in.next("entry point").text;
            // "seq jingle 2" gives the label "jingle 2"; every other label is a single word.
            if (p.sequence.label == "jingle") p.sequence.label += " " + in.next("jingle").text;
            p.sequence.where = t.where;
            // Each sequence takes the piece named most recently; "piece -" sets it back to none.
            p.sequence.piece = piece;
            Tokens body = in.body();
            if (!body.empty() && body.front().text == "runs-on") {
                p.sequence.runs_on = true;
                body.erase(body.begin());
            }
            p.body = std::move(body);
            pending.push_back(std::move(p));
        } else {
            fail(t.where, "expected instrument, define, piece or seq, not " + t.text);
        }
    }
    MusicSource source;
    for (const auto& [name, inst] : defs.instruments) source.instruments.push_back(inst);
    for (Pending& p : pending) {
        SequenceCompiler compiler(defs, p.sequence);
        compiler.compile(p.body);
        compiler.finish();
        source.sequences.push_back(std::move(p.sequence));
    }
    return source;
}

}  // namespace

MusicSource compile_music_text(const std::string& text, const std::string& name) {
    return compile_tokens(tokenize(text, name));
}

// Only ".txt" files directly in `dir` are read, sorted by path. Their tokens are joined into one
// stream, so definitions in any file are visible to all files.
MusicSource compile_music(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    if (ec) throw MusicError(dir.string() + ": " + ec.message());
    std::sort(files.begin(), files.end());
    Tokens tokens;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) throw MusicError(file.string() + ": cannot read");
        Tokens more = tokenize(text.str(), file.filename().string());
        tokens.insert(tokens.end(), more.begin(), more.end());
    }
    return compile_tokens(tokens);
}
