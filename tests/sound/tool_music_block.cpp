// Built into the sound tests as well: the tests compile the music block with
// the compiler vorrin-tool uses.
#include "../../tools/mkdata/music_block.cpp"
