// A small JSON writer for the tools: objects and arrays nest, commas and
// indentation follow by themselves.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace game {
struct CityRecord;
struct UnitRecord;
struct UnitTypeRecord;
}  // namespace game

// Each open object or array pushes one entry on `first_`, which stays true until the container
// receives its first element. `after_key_` lets the value that follows a key skip the separator,
// so "key": value stays on one line.
class JsonWriter {
  public:
    explicit JsonWriter(FILE* out) : out_(out) {}

    void begin_object() { open('{'); }
    void end_object() { close('}'); }
    void begin_array() { open('['); }
    void end_array() { close(']'); }

    // The key is separated like any element. Setting `after_key_` makes the next value, or the
    // next opened container, follow ": " directly.
    void key(const char* name) {
        separate();
        write_string(name, std::strlen(name));
        std::fputs(": ", out_);
        after_key_ = true;
    }

    void number(long value) {
        separate();
        std::fprintf(out_, "%ld", value);
    }
    void boolean(bool value) {
        separate();
        std::fputs(value ? "true" : "false", out_);
    }
    void string(const char* text, size_t length) {
        separate();
        write_string(text, length);
    }
    void string(const std::string& text) { string(text.data(), text.size()); }

    template <class T>
    void field(const char* name, const T& value) {
        key(name);
        write(value);
    }

    // Fixed-size fields of the image: numbers, names and arrays of them.
    void write(int8_t v) { number(v); }
    void write(uint8_t v) { number(v); }
    void write(int16_t v) { number(v); }
    void write(uint16_t v) { number(v); }
    // The value is widened to long before printing, so values above 2^31 are not printed as
    // negative numbers.
    void write(uint32_t v) { number(long(v)); }
    template <size_t N>
    void write(const char (&text)[N]) {
        // `strnlen` stops at the first NUL or at N, so a fixed name field that fills its array
        // without a terminator still ends within it.
        string(text, strnlen(text, N));
    }
    template <class T, size_t N>
    void write(const T (&values)[N]) {
        begin_array();
        for (const T& v : values) write(v);
        end_array();
    }
    // Saved records (written by save-info).
    void write(const game::CityRecord& c);
    void write(const game::UnitRecord& u);
    void write(const game::UnitTypeRecord& t);

    void null_value() {
        separate();
        std::fputs("null", out_);
    }

    // Adds the final newline; nothing else is written for the top-level value.
    void finish() { std::fputc('\n', out_); }

  private:
    void open(char bracket) {
        separate();
        std::fputc(bracket, out_);
        first_.push_back(true);
    }
    void close(char bracket) {
        // A container with no elements closes right after its bracket, as {} or []. Otherwise the
        // closing bracket goes on a new line at the outer indent, since the entry has already been
        // popped.
        bool empty = first_.back();
        first_.pop_back();
        if (!empty) newline();
        std::fputc(bracket, out_);
    }
    void separate() {
        if (after_key_) {
            after_key_ = false;
            return;
        }
        // Top-level values get no comma or newline.
        if (first_.empty()) return;
        // Every element but the first in a container is preceded by a comma; each one then starts
        // on a new indented line.
        if (!first_.back()) std::fputc(',', out_);
        first_.back() = false;
        newline();
    }
    void newline() {
        std::fputc('\n', out_);
        for (size_t i = 0; i < first_.size(); ++i) std::fputs("  ", out_);
    }
    void write_string(const char* text, size_t length) {
        std::fputc('"', out_);
        for (size_t i = 0; i < length; ++i) {
            unsigned char c = static_cast<unsigned char>(text[i]);
            if (c == '"' || c == '\\')
                std::fprintf(out_, "\\%c", c);
            else if (c < 0x20 || c >= 0x7F)
                std::fprintf(out_, "\\u%04x", c);
            else
                std::fputc(c, out_);
        }
        std::fputc('"', out_);
    }

    FILE* out_;
    std::vector<bool> first_;
    bool after_key_ = false;
};
