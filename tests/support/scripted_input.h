// Scripted keyboard and mouse input at given virtual times. Entries are
// pushed into SDL's event queue by the host's event feed (set_event_feed)
// on the first poll at or after their time, so they take the real path:
// key translation table, key queue, mouse mapping through the window's
// letterbox rectangle. Only one script is active at a time (the newest).
#pragma once

#include <SDL3/SDL_keycode.h>
#include <SDL3/SDL_mouse.h>
#include <SDL3/SDL_scancode.h>

#include <cstdint>
#include <vector>

class ScriptedInput {
  public:
    ScriptedInput();
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Times are host clock nanoseconds (VirtualClock::now_ns()).
    void key(uint64_t at_ns, SDL_Scancode key, SDL_Keymod modifiers = SDL_KMOD_NONE);
    // Screen pixel positions (0..319, 0..199), sent at the pixel's centre.
    void move(uint64_t at_ns, int x, int y);
    void press(uint64_t at_ns, int x, int y, uint8_t button = SDL_BUTTON_LEFT);
    void release(uint64_t at_ns, int x, int y, uint8_t button = SDL_BUTTON_LEFT);
    void click(uint64_t at_ns, int x, int y, uint8_t button = SDL_BUTTON_LEFT);
    // Raw window positions, for the black bars outside the picture.
    void move_in_window(uint64_t at_ns, float wx, float wy);
    void press_in_window(uint64_t at_ns, float wx, float wy, uint8_t button = SDL_BUTTON_LEFT);
    // The window's close button.
    void close_window(uint64_t at_ns);

    // Entries not yet pushed.
    size_t pending() const { return entries_.size() - next_; }

  private:
    enum class Kind { key, move, press, release, quit };
    struct Entry {
        uint64_t at_ns;
        Kind kind;
        SDL_Scancode key;
        SDL_Keymod modifiers;
        float x, y;
        bool screen;  // x, y are screen pixels rather than window positions
        uint8_t button;
    };
    void add(const Entry& entry);
    void push_due();
    static void feed();

    std::vector<Entry> entries_;
    size_t next_ = 0;
};
