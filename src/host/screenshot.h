// The F12 screenshot: the presented window picture as vorrin-NNNN.png in the
// save directory, with the lowest number not yet taken.
#pragma once

void save_screenshot();
