#include "video/pages.h"

namespace {

uint8_t g_pages[kPageCount][kPageSize];

}  // namespace

uint8_t* page_memory(uint16_t page) { return g_pages[page % kPageCount]; }
