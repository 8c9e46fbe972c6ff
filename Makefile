# make play: install what is missing, build, generate the free data set, play.
# make install: build, then install into PREFIX (default /usr/local; for
# one user, make install PREFIX=~/.local).
# make soak: the sanitizer build's computer plays SOAK_SEEDS games of
# SOAK_TURNS turns with every check after each turn, then each final save is
# loaded and played on; logs, times and peak memory in SOAK_DIR.
# make test: install what is missing, build the programs in the Release
# configuration too (a warning only the optimiser finds fails here, not in
# make play), build with sanitizers, run every test.
SAVE_DIR ?= $(HOME)/.local/share/vorrin
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SOAK_SEEDS ?= 10
SOAK_TURNS ?= 1000
SOAK_DIR ?= /tmp/soak

.PHONY: all deps build play install test soak bench clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORRIN_TESTS=OFF
	cmake --build build --parallel $(JOBS)

# The game ends with status 3 after a normal end (0 when the window is
# closed); only other statuses are failures.
play: build
	mkdir -p "$(SAVE_DIR)"
	@status=0; build/vorrin -d build/data -s "$(SAVE_DIR)" || status=$$?; \
	if [ $$status -ne 0 ] && [ $$status -ne 3 ]; then exit $$status; fi

install: build
	cmake --install build --prefix "$(PREFIX)"

test: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORRIN_TESTS=OFF
	cmake --build build --parallel $(JOBS)
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORRIN_SANITIZE=ON -DVORRIN_BENCHMARKS=OFF
	cmake --build build-asan --parallel $(JOBS)
	ctest --test-dir build-asan --output-on-failure --parallel $(JOBS)

soak: deps
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORRIN_SANITIZE=ON -DVORRIN_BENCHMARKS=OFF
	cmake --build build-asan --parallel $(JOBS) --target vorrin-tool
	SOAK_SEEDS=$(SOAK_SEEDS) SOAK_TURNS=$(SOAK_TURNS) SOAK_DIR=$(SOAK_DIR) scripts/soak build-asan/vorrin-tool

bench: build
	build/bench/vorrin-bench

clean:
	rm -rf build build-asan
