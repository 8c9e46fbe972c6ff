/*
 * Keeps one table of link calls, made on first use and shared.
 */
#include "game/diplomacy/diplomacy_links.h"

namespace game {

DiplomacyLinks& diplomacy_links() {
    static DiplomacyLinks links;
    return links;
}

}  // namespace game
