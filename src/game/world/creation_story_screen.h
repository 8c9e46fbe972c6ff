// The creation story the player watches while a world is being built: the
// lines of "story.txt" under the "birth" pictures with their palettes and
// colour cycles, in step with the story music, then "BUILDING NEW WORLD..."
// blinking until the world is done.
#pragma once

#include <cstdint>

#include "dos/file_services.h"
#include "game/world/world_generation.h"

namespace game {

class CreationStoryDisplay : public CreationStory {
  public:
    void start() override;
    void advance() override;
    void finish() override;

  private:
    // Shows the next line when its time has come; false at the end of the
    // story.
    bool next_line();
    void switch_picture();
    void show_text(const char* line);
    void blink_building();
    void end_story();

    dos::StreamHandle* stream_ = nullptr;
    bool started_ = false;
    bool ended_ = false;
    bool music_started_ = false;
    bool generation_finished_ = false;
    int16_t pictures_shown_ = 0;
    uint32_t next_due_ = 0;
    uint32_t next_blink_ = 0;
    bool blink_on_ = false;
};

// World creation as the main menu runs it: with the creation story.
WorldSummary create_world_with_story(const WorldParameters& parameters, bool earth);

}  // namespace game
