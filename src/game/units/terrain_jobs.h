// The settlers' terrain jobs: roads and railroads, irrigation, mines,
// fortresses and cleaning up pollution. A job lives in the unit's flags and
// its work byte (the counter) and comes back every turn until done.
#pragma once

#include <cstdint>

namespace game {

enum class TerrainJob : int16_t { road, irrigation, mine, fortress, pollution };

// The flags a job sets on the unit (road 0x02, irrigation 0x40, mine 0x80,
// fortress 0xC0, pollution 0x82).
uint8_t job_flags(TerrainJob job);
// Every job flag of a unit (0xC2).
inline constexpr uint8_t kJobFlags = 0xC2;

// Why a job cannot be done on a square.
enum class JobRefusal : int16_t {
    none,        // it can be done
    done,        // nothing left to do (already built, nothing to clean)
    impossible,  // the terrain refuses it ("*NOIRR", "*NOMINE")
    no_water,    // irrigation in place without water ("*NOWATER")
    no_advance,  // a River without Bridge Building, a fortress without Construction
};
JobRefusal job_refusal(int16_t player, int16_t x, int16_t y, TerrainJob job);
// The help text explaining a refusal, or nullptr when the job just ends.
const char* refusal_note(TerrainJob job, JobRefusal refusal);

// Turns the job takes on the square.
int16_t job_length(int16_t x, int16_t y, TerrainJob job);
// Water for irrigation in place: a River square, or a River, Ocean or
// irrigated square (not a city) among the four orthogonal neighbours on the
// map.
bool irrigation_water(int16_t x, int16_t y);
// The finished job's effect on the square (terrain changes, improvement
// bits, the polluted-square count).
void apply_job(int16_t player, int16_t x, int16_t y, TerrainJob job);

// What one turn of work did.
enum class JobStep : int16_t { working, finished, refused, not_settlers };
// One turn of the job for the unit: on a refusal the job flags and the work
// byte are cleared; otherwise the flags are set, moves and goto cleared, the
// work byte counts up and, at the job's length, the effect is applied and
// the job ends. A unit switching jobs starts from zero.
JobStep work_terrain(int16_t player, int16_t unit, TerrainJob job);

}  // namespace game
