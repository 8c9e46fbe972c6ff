// The city fixture with recorders for what diplomats, caravans, nuclear
// attacks, revolts and city events show: unit messages, the mission menus
// (answered from a queue) and the seams they call.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "city_fixture.h"

namespace game {

class UpheavalTest : public CityTest {
  protected:
    static constexpr int16_t kHuman = 1;
    static constexpr int16_t kRival = 2;
    static constexpr int16_t kThird = 3;

    void SetUp() override;
    void TearDown() override;

    // Seeds the generator so that the next random (n) draws `value`.
    static void next_draw(int16_t n, int16_t value);

    static std::vector<std::string> shown;  // unit message boxes
    struct Menu {
        std::string text;
        uint32_t disabled;
    };
    static std::vector<Menu> menus;
    static std::deque<int16_t> answers;  // menu answers, -1 when empty
    static std::vector<std::string> seams;  // seam calls
};

}  // namespace game
