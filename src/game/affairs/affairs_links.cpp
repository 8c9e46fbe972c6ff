#include "game/affairs/affairs_links.h"

namespace game {

AffairsScreens& affairs_screens() {
    static AffairsScreens screens = game_affairs_screens();
    return screens;
}

AffairsSeams& affairs_seams() {
    static AffairsSeams seams;
    return seams;
}

}  // namespace game
