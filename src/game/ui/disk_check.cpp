/*
 * Checks for the eight disk marker files and, when one is missing, keeps showing an insert-disk
 * prompt until the file appears. Each missing name is logged only once per run, and disk_groups
 * turns a marker index into the disk number the prompt shows.
 */
#include "game/ui/disk_check.h"

#include <set>
#include <string>

#include "dos/file_services.h"
#include "game/ui/message_box.h"
#include "game/ui/message_buffer.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "host/process.h"

namespace game {

const char* const kDiskMarkers[kDiskCount] = {"dom.exe",    "docker.pic", "govt0a.pic",
                                              "blurb0.txt", "king00.pic", "king08.pic",
                                              "fonts.dm",   "birth2.pic"};
int16_t disk_groups = 8;

namespace {

std::set<std::string>& logged_names() {
    static std::set<std::string> names;
    return names;
}

bool marker_present(int16_t index) {
    return dos::access(kDiskMarkers[index]) == 0;
}

}  // namespace

void log_missing_file(const char* name) {
    // insert reports whether the name is new, so a prompt that repeats in its loop logs only the
    // first time.
    if (logged_names().insert(name).second) log_warning("%s is missing", name);
}

int16_t count_disk_groups() {
    // Index 0 is never tested here; with marker 3 missing the result is 3.
    for (int16_t i = 1; i < kDiskCount; ++i)
        if (!marker_present(i)) return i;
    return kDiskCount;
}

int16_t ensure_disk(int16_t index, int16_t mode) {
    if (index < 0 || index >= kDiskCount) index = 0;
    if (mode == 0) return marker_present(index) ? 1 : 0;
    while (!marker_present(index)) {
        log_missing_file(kDiskMarkers[index]);
        // A zero or negative count falls back to 1, so the division below never divides by zero.
        int16_t groups = disk_groups > 0 ? disk_groups : 1;
        clear_message();
        append_message("Please insert Disk ");
        // With 8 groups every index 0..7 shows Disk 1; with 1 group index 5 shows Disk 6.
        append_message_number(int16_t(index / groups + 1));
        append_message(".\n \n    Press Return\n    to continue.\n");
        pointer_off();
        fill_box(0, 0, 319, 199, 15);
        pointer_on();
        dialog_message_only = true;
        message_box(message_buffer, 80, 70);
    }
    return 1;
}

}  // namespace game
