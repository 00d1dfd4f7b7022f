# Two commands matter: `make play` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=
PREFIX ?= /usr/local

.PHONY: play test test-debug bench fuzz deps clean release install package check-package balance

deps:
	@scripts/install-deps

play: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target timbercrew
	build/release/src/app/timbercrew $(ARGS)

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

# The stripped game, its content, desktop entry, icons and manual under PREFIX (and DESTDIR).
install: release
	cmake --install build/release --prefix "$(PREFIX)" --strip

# build/release/timbercrew_<version>_amd64.deb, and the debug information beside it.
package: release
	cd build/release && cpack -G DEB
	cp build/release/src/app/timbercrew.debug build/release/
	@ls -l build/release/timbercrew_*.deb build/release/timbercrew.debug

# Unpacks the package into a fresh folder and plays it from there, as a new user would.
check-package: package
	scripts/check-package build/release/timbercrew_*_amd64.deb

# The tests run in a build with AddressSanitizer and UndefinedBehaviorSanitizer. Where clang
# with libFuzzer is installed, every fuzz target then runs briefly as well (FUZZ_SECONDS each).
FUZZ_SECONDS ?= 20
test: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	cd build/sanitize && ctest --output-on-failure -j $(JOBS)
	@if scripts/have-libfuzzer; then \
	  cmake --preset fuzz -DTIMBERCREW_FUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null && \
	  cmake --build --preset fuzz -j $(JOBS) && \
	  rm -f build/fuzz/fuzz-corpus/*.coverage && \
	  cd build/fuzz && ctest --output-on-failure -j $(JOBS); status=$$?; \
	  echo "Coverage reached:"; cat fuzz-corpus/*.coverage 2>/dev/null; exit $$status; \
	else echo "make test: no clang with libFuzzer here; the fuzz targets were not run"; fi

test-debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)
	cd build/debug && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS) --target timbercrew_bench
	build/bench/bench/timbercrew_bench

# Builds the fuzz targets and runs each for FUZZ_RUN seconds (FUZZ_SECONDS unless told, e.g.
# `make fuzz FUZZ_RUN=600` for ten minutes each), then lists the coverage each reached.
FUZZ_RUN ?= $(FUZZ_SECONDS)
fuzz: deps
	@cmake --preset fuzz -DTIMBERCREW_FUZZ_SECONDS=$(FUZZ_RUN) >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@rm -f build/fuzz/fuzz-corpus/*.coverage
	@cd build/fuzz && ctest --output-on-failure -j $(JOBS); status=$$?; \
	  echo "Coverage reached:"; cat fuzz-corpus/*.coverage 2>/dev/null; exit $$status

# Bots play the release game through its interface (3 strategies x 10 seeds, up to 12 h of play
# each) and write docs/balance/README.md with its plots; BALANCE_ARGS="--seeds 3 --hours 2" for less.
# Debian's python3-matplotlib belongs to the system's python3, not to one earlier on PATH.
BALANCE_ARGS ?=
BALANCE_PYTHON ?= $(shell test -x /usr/bin/python3 && echo /usr/bin/python3 || echo python3)
balance:
	@scripts/install-deps --balance
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target timbercrew
	$(BALANCE_PYTHON) scripts/balance --jobs $(JOBS) $(BALANCE_ARGS)

clean:
	rm -rf build
