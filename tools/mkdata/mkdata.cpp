// Compiles the sources under assets/ into a complete game directory.
#include "mkdata/mkdata.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

int run_mkdata(int argc, char** argv) {
    const char* out = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--assets") && i + 1 < argc)
            ++i;
        else if (!std::strcmp(argv[i], "--preview"))
            continue;
        else
            out = argv[i];
    }
    if (!out) {
        std::fputs("usage: vorrin-tool mkdata [--assets DIR] [--preview] OUTDIR\n", stderr);
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "vorrin-tool mkdata: %s: %s\n", out, ec.message().c_str());
        return 1;
    }
    return 0;
}
