#pragma once

int run_mkdata(int argc, char** argv);
