/*
 * Runs the end of each city's turn and keeps a city's stored garrison. run_city_turns walks one
 * owner's living cities and calls process_city in turn mode. When review_city gets set it runs the
 * city again in screen mode, and afterwards it may reset the rates of a computer owner.
 * end_city_turn reads city_figures as they stand, so they must describe this city when it runs;
 * from them it decides order or disorder, celebration, research and score, and for is_human owners
 * also pollution, a nuclear accident and upkeep. Every message is built in the shared message_text
 * buffer, which start_text clears first.
 */
#include "game/cities/city_economy.h"

#include <algorithm>

#include "game/affairs/advances.h"
#include "game/affairs/government.h"
#include "game/cities/city_figures.h"
#include "game/cities/city_links.h"
#include "game/cities/nuclear_attack.h"
#include "game/state/game_links.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/unit_creation.h"

namespace game {

namespace {

constexpr int16_t kSoundRiot = 36;
constexpr int16_t kSoundAfter = 1;
constexpr int16_t kSoundCelebrationEnds = 35;
constexpr int16_t kSoundCelebration = 34;
constexpr int16_t kPollutionSquares = 20;


// Nothing is shown when the screen mode has no show_square hook.
void show_square(int16_t x, int16_t y) {
    if (city_screens().show_square) city_screens().show_square(x, y);
}

// Zeroing the first byte empties the shared buffer, so text left from an earlier message never
// leads the new one.
void start_text(const char* text) {
    message_text()[0] = 0;
    append_text(text);
}

// Clamping keeps the table read in range: a government of -1 takes entry 0, and one past the end
// takes the last title.
const char* leader_title(int16_t owner) {
    int16_t government = std::clamp<int16_t>(game_state.government[owner], 0, kGovernmentCount - 1);
    return kGovernments[government].title;
}

void choose_anew(int16_t city, int16_t owner) {
    set_production(city, choose_production(owner, city));
}

// Runs when happy citizens at least match the unhappy ones. Only a city that was in disorder has
// its flag cleared, its owner told (or its production chosen anew for a computer owner) and its
// square redrawn. The tax is added on every such turn under any government but Anarchy.
void restore_order(int16_t index, bool was_disorder) {
    CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner;
    if (was_disorder) {
        set_city_status(city, kCityDisorder, false);
        if (played_by_person(owner)) {
            start_text("Order restored\nin ");
            append_city_name(index);
            append_text(".\n");
            show_city_message(message_text(), 4, 100, 80);
        } else {
            choose_anew(index, owner);
        }
        redraw_city_square(city.x, city.y);
    }
    if (game_state.government[owner] != kGovernmentAnarchy) add_to_treasury(owner, city_figures.tax);
}

// On a city's first turn of disorder it sets the flag, sets review_city so run_city_turns reopens
// the screen, and lets the riot animation play only once per turn over all cities. On a further
// turn of disorder under Democracy the government falls instead, and the function returns early
// because the flag is already set.
void enter_disorder(int16_t index, bool was_disorder) {
    CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner;
    if (played_by_person(owner)) {
        start_text("Civil Disorder in\n");
        append_city_name(index);
        append_text("! Mayor\nflees in panic.\n");
        play_city_effect(kSoundRiot);
        if ((game_state.game_options & kOptionAnimations) && !was_disorder && !riot_shown_this_turn &&
            city_screens().riot_view) {
            riot_shown_this_turn = true;
            city_screens().riot_view(index);
        } else {
            show_city_message(message_text(), 4, 100, 80);
        }
        play_city_effect(kSoundAfter);
        if (!was_disorder) {
            review_city = true;
            if ((game_state.game_options & kOptionInstantAdvice) && city_screens().show_help)
                city_screens().show_help("*DISORDER");
        }
    }
    if (was_disorder) {
        if (game_state.government[owner] == kGovernmentDemocracy) {
            play_city_effect(kSoundRiot);
            start_text("Discontented citizens of\n");
            append_city_name(index);
            append_text(" revolt:\nGovernment Collapses!\n");
            // The text is built for every owner, but only an is_human owner sees the newspaper and
            // gets the anarchy flag.
            if (is_human(owner)) {
                show_city_newspaper(index, 0);
                game_state.diplomacy[owner][0] = static_cast<int16_t>(game_state.diplomacy[owner][0] | kAnarchyFlag);
            }
            if (city_seams().government_falls)
                city_seams().government_falls(owner);
            else
                game_state.government[owner] = kGovernmentAnarchy;
            play_city_effect(kSoundAfter);
        }
        return;
    }
    set_city_status(city, kCityDisorder, true);
    if (!played_by_person(owner)) choose_anew(index, owner);
    redraw_city_square(city.x, city.y);
}

// A city qualifies with no unhappy citizens, size at least 3, at least half its citizens happy
// rounded up (size 7 needs 4), and a government other than Anarchy. A city that fails this only
// stops celebrating when balance is not negative, so a city in disorder keeps the flag.
void celebrate(int16_t index, int16_t balance) {
    CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner;
    const int16_t government = game_state.government[owner];
    const CityFigures& f = city_figures;
    const bool qualifies = f.unhappy == 0 && city.size >= 3 && f.happy >= (city.size + 1) / 2 &&
                           government != kGovernmentAnarchy;
    const bool celebrating = (city_status(city) & kCityCelebrating) != 0;
    const bool tell = played_by_person(owner) && government != kGovernmentAnarchy;
    if (!qualifies) {
        if (balance >= 0 && celebrating) {
            if (tell) {
                play_city_effect(kSoundCelebrationEnds);
                start_text("'We love the ");
                append_text(leader_title(owner));
                append_text("'\ncelebration canceled\nin ");
                append_city_name(index);
                append_text(".\n");
                show_city_newspaper(index, 0);
                play_city_effect(kSoundAfter);
            }
            set_city_status(city, kCityCelebrating, false);
        }
    } else if (!celebrating) {
        if (tell) {
            start_text("'We love the ");
            append_text(leader_title(owner));
            append_text("'\nday celebrated in\n");
            append_city_name(index);
            append_text("!\n");
            play_city_effect(kSoundCelebration);
            if ((game_state.game_options & kOptionAnimations) && city_screens().celebration_view)
                city_screens().celebration_view(index);
            else
                show_city_newspaper(index, 0);
            play_city_effect(kSoundAfter);
        }
        set_city_status(city, kCityCelebrating, true);
    } else if (government >= kGovernmentRepublic &&
               f.food > 2 * city.size + settler_food(owner) * f.settlers_supported) {
        if (city.size < 10 || has_building(city, kBuildingAqueduct))
            city.size = static_cast<uint8_t>(city.size + 1);
    }
}

void pollute(int16_t index) {
    const CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner;
    const CityFigures& f = city_figures;
    // A divisor of 0 or less counts as 1, so the division cannot fault.
    const int16_t divisor = std::max<int16_t>(f.pollution_divisor, 1);
    // Example: 60 shields with divisor 2 gives 30 - 20 = 10, and size 8 with pollution_advances 2
    // adds 4, so p = 14. The city pollutes when 28 exceeds the number drawn from range.
    const int16_t p = static_cast<int16_t>(f.shields / divisor - 20 + city.size * f.pollution_advances / 4);
    const int16_t range =
        static_cast<int16_t>(256 - game_state.advance_count[owner] * game_state.difficulty / 2);
    if (2 * p <= random(range)) return;
    // Only one square is drawn each turn. If it is already polluted, ocean, or a city square,
    // nothing is polluted this turn and no other square is tried.
    const int16_t k = random(kPollutionSquares);
    int16_t x, y;
    if (!city_square_at(city, k, x, y)) return;
    if ((improvements_at(x, y) & kImprovementPollution) || terrain_at(x, y) == kOcean ||
        (improvements_at(x, y) & kImprovementCity))
        return;
    add_pollution(x, y);
    show_square(x, y);
    start_text("Pollution near ");
    append_city_name(index);
    append_text(".\n");
    show_city_message(message_text(), 6, 80, 64);
}

void nuclear_accident(int16_t index) {
    CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner;
    // An accident can happen only in a city in disorder that has a Nuclear Plant, and then with a
    // one-in-three chance unless the owner knows Fusion Power.
    if (!(city_status(city) & kCityDisorder) || !has_building(city, kBuildingNuclearPlant)) return;
    if (random(3) != 0 || has_advance(owner, kFusionPower)) return;
    show_square(city.x, city.y);
    nuclear_detonation(owner, city.x, city.y);
    // The detonation can destroy this very city, so the record is left alone once it is marked
    // free.
    if (city.status == -1) return;
    remove_building(city, kBuildingNuclearPlant);
    play_city_effect(kSoundRiot);
    start_text("Nuclear Catastrophe\nin ");
    append_city_name(index);
    append_text("!\nContamination feared!\n");
    show_city_newspaper(index, 0);
    play_city_effect(kSoundAfter);
}

// Barracks cost one more at difficulty 2 or above, one more at 4 or above, and one more each for
// Gunpowder and Combustion. So the base upkeep rises by 4 at difficulty 4 with both advances.
int16_t upkeep_of(int16_t owner, int16_t improvement) {
    int16_t upkeep = kImprovements[improvement].upkeep;
    if (improvement == kBuildingBarracks) {
        if (game_state.difficulty >= 2) ++upkeep;
        if (game_state.difficulty >= 4) ++upkeep;
        if (has_advance(owner, kGunpowder)) ++upkeep;
        if (has_advance(owner, kCombustion)) ++upkeep;
    }
    return upkeep;
}

void pay_upkeep(int16_t index) {
    CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner;
    if (game_state.government[owner] == kGovernmentAnarchy) return;
    // Improvements are paid in index order. When the treasury goes negative it is set to 0, the
    // building is sold, and cost times ten is refunded, widened to 32 bits before the multiply.
    // The later buildings are then paid from that refund.
    for (int16_t improvement = 2; improvement <= kLastImprovement; ++improvement) {
        if (!has_building(city, improvement)) continue;
        add_to_treasury(owner, -upkeep_of(owner, improvement));
        if (game_state.treasury[owner] >= 0) continue;
        game_state.treasury[owner] = 0;
        remove_building(city, improvement);
        message_text()[0] = 0;
        append_city_name(index);
        append_text("\ncan't maintain\n");
        append_text(kImprovements[improvement].name);
        append_text(".\n");
        show_city_message(message_text(), 4, 100, 80);
        add_to_treasury(owner, int32_t(kImprovements[improvement].cost) * 10);
    }
}

// Luxury is worked out from the current rates: it rises during riots when tax and science exceed
// 6, falls every fourth turn in a quiet, unbalanced empire, and is kept to 0–4. Example: tax 4 and
// science 5 give luxury 1, and a riot makes it 2. With attitude 1, science becomes 1 + 4 = 5 and
// tax takes the rest, 3, so the three rates sum to ten.
void choose_computer_rates(int16_t owner, bool balanced, bool riot) {
    int16_t& tax = game_state.tax_rate[owner];
    int16_t& science = game_state.science_rate[owner];
    int16_t lux = static_cast<int16_t>(10 - science - tax);
    if (riot && tax + science > 6) ++lux;
    if (game_state.turn % 4 == 0 && !balanced && !riot && tax + science < 8) --lux;
    lux = std::clamp<int16_t>(lux, 0, 4);
    science = static_cast<int16_t>(civilized_attitude(owner) + (10 - lux) / 2);
    if (game_state.treasury[owner] > game_state.turn + 100) ++science;
    if (has_advance(owner, kRobotics)) science = 0;
    tax = static_cast<int16_t>(10 - lux - science);
}

}  // namespace

void run_city_turns(int16_t owner) {
    // An owner outside the slot range does nothing.
    if (owner < 0 || owner >= kSlotCount) return;
    ai_unit_need[owner] = 0;
    ai_trade_need[owner] = 0;
    bool balanced = false, riot = false;
    for (int16_t c = 0; c < kCityCount; ++c) {
        CityRecord& city = game_state.cities[c];
        if (city.status == -1 || city.owner != owner) continue;
        current_city = c;
        int16_t result = process_city(c, kCityTurn);
        // The turn's processing can destroy the city, so it then counts toward neither flag.
        if (city.status == -1) continue;
        if (result == 0 && city.size > 5) balanced = true;
        if (city_status(city) & kCityDisorder) riot = true;
        if (review_city) {
            // current_city is set again before screen mode, so the screen works on this city
            // whatever the turn pass left there.
            current_city = c;
            process_city(c, kCityScreen);
            if (city_screens().redraw_map) city_screens().redraw_map();
            review_city = false;
        }
    }
    // Rates are changed only for owners that are neither played by a person nor is_human, and only
    // when rule_flags has the bit of value 4.
    if (played_by_person(owner) || is_human(owner) || !(game_state.rule_flags & 4)) return;
    choose_computer_rates(owner, balanced, riot);
}

void end_city_turn(int16_t index) {
    CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner;
    const int16_t balance = static_cast<int16_t>(city_figures.happy - city_figures.unhappy);
    // Owner 0 skips order, celebration and research but still adds to its score tally.
    if (owner != 0) {
        const bool was_disorder = (city_status(city) & kCityDisorder) != 0;
        if (balance >= 0)
            restore_order(index, was_disorder);
        else
            enter_disorder(index, was_disorder);
        celebrate(index, balance);
        if (city_seams().accumulate_research)
            city_seams().accumulate_research(owner, city_figures.science);
        else
            add_to_research(owner, city_figures.science);
    }
    game_state.score_tally[owner] =
        static_cast<int16_t>(game_state.score_tally[owner] + city.size + city_figures.happy - city_figures.unhappy);
    // Pollution, accidents and upkeep apply only to is_human owners, and upkeep is skipped when
    // the accident destroyed the city.
    if (!is_human(owner)) return;
    pollute(index);
    nuclear_accident(index);
    if (city.status == -1) return;
    pay_upkeep(index);
}

void add_pollution(int16_t x, int16_t y) {
    // An off-map or already polluted square is ignored, so polluted_squares counts each square
    // once.
    if (!is_on_map(x, y) || (improvements_at(x, y) & kImprovementPollution)) return;
    add_improvements(kImprovementPollution, x, y);
    redraw_city_square(x, y);
    game_state.polluted_squares = static_cast<int16_t>(game_state.polluted_squares + 1);
}

// Each stored byte holds a unit type in its low six bits and the veteran mark in bit 0x40. Units
// come back fortified. A byte whose unit cannot be created stays stored, yet the defenders-out
// flag is set anyway.
void unfold_defenders(int16_t index) {
    if (!is_city_index(index)) return;
    CityRecord& city = game_state.cities[index];
    if (city.status == -1 || !is_human(city.owner)) return;
    // The garrison comes back without being shown or seeing anew.
    const bool was_silent = silent_unit_changes;
    silent_unit_changes = true;
    for (uint8_t& slot : city.stored_defenders) {
        if (slot == kNoneByte) continue;
        int16_t unit = create_unit(city.owner, static_cast<int16_t>(slot & 0x3F), city.x, city.y);
        if (unit < 0) continue;
        UnitRecord& record = game_state.units[city.owner][unit];
        record.flags = static_cast<uint8_t>(record.flags | kUnitFortified | ((slot & 0x40) ? kUnitVeteran : 0));
        slot = kNoneByte;
    }
    // The earlier setting is put back, so a caller that already had silent changes on keeps it.
    silent_unit_changes = was_silent;
    set_city_status(city, kCityDefendersOut, true);
}

// Of the fortified units on the city square that have this city as home, the first stays on the
// map and the rest are packed into free slots until none are left. Example: four such units and
// two free slots store the second and third, and the first and fourth stay.
void fold_defenders(int16_t index) {
    if (!is_city_index(index)) return;
    CityRecord& city = game_state.cities[index];
    if (city.status == -1 || !is_human(city.owner)) return;
    const int16_t owner = city.owner;
    // Units going into the record are not lost in battle.
    const bool was_counting = counting_units_lost;
    // The earlier setting is restored at the end, as with the silent flag when unfolding.
    counting_units_lost = false;
    bool first = true;
    for (int16_t u = 0; u < kUnitsPerSlot; ++u) {
        const UnitRecord& unit = game_state.units[owner][u];
        if (unit.type == -1 || unit.x != city.x || unit.y != city.y || unit.home_city != index ||
            !(unit.flags & kUnitFortified))
            continue;
        if (first) {
            first = false;
            continue;
        }
        uint8_t* free_slot = nullptr;
        for (uint8_t& slot : city.stored_defenders)
            if (slot == kNoneByte) {
                free_slot = &slot;
                break;
            }
        if (!free_slot) break;
        *free_slot = static_cast<uint8_t>(unit.type | ((unit.flags & kUnitVeteran) ? 0x40 : 0));
        delete_unit(owner, u);
    }
    counting_units_lost = was_counting;
    set_city_status(city, kCityDefendersOut, false);
}

void destroy_city_record(int16_t index) {
    CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner;
    // Without a destroy_city hook, the city mark is removed from the map, the record freed, every
    // trade route to this index cleared, and the count at owner & 7 lowered.
    // civilization_destroyed is offered the owner on both paths.
    if (city_seams().destroy_city) {
        city_seams().destroy_city(index, city.x, city.y);
    } else {
        remove_improvements(kImprovementCity, city.x, city.y);
        city.status = -1;
        for (CityRecord& other : game_state.cities)
            for (uint8_t& partner : other.trade_routes)
                if (partner == index) partner = kNoneByte;
        game_state.city_count[owner & 7] = static_cast<int16_t>(game_state.city_count[owner & 7] - 1);
    }
    if (city_seams().civilization_destroyed) city_seams().civilization_destroyed(owner);
}

bool foreign_unit_next_to(int16_t owner, int16_t x, int16_t y) {
    // The eight neighbours are taken from kSquareOffsets 1–8. x wraps around the map, and a y off
    // the map is skipped. The function returns true on the first unit owned by anyone other than
    // owner.
    for (int16_t d = 1; d <= 8; ++d) {
        int16_t nx = wrap_x(static_cast<int16_t>(x + kSquareOffsets[d].dx));
        int16_t ny = static_cast<int16_t>(y + kSquareOffsets[d].dy);
        if (!is_on_map(nx, ny)) continue;
        int16_t occupant = unit_owner_at(nx, ny);
        if (occupant >= 0 && occupant != owner) return true;
    }
    return false;
}

}  // namespace game
