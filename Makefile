# The two set-up commands of the README. Both install what is missing first.
#
#   make run    the game in a window: builds the game alone, in $(BUILD)
#   make test   every check and test, in the trees below, then one closing line for all of them
#
# JOBS is how many compiles (and tests) run at once; every core by default.
JOBS ?= $(shell nproc)
BUILD ?= build
RELEASE_BUILD ?= build-release
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
WEB_BUILD ?= build-web
# emcmake's own test emulator passes node a flag node 20 refuses: name the toolchain and node here.
WEB_TOOLCHAIN = /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# The shipped levels the sanitizer tree searches whole with the checker; the Release tree searches
# all of them. Together these meet every piece a level has: portal pairs, sparks, gates, fading
# ledges and all three tiles.
SANITIZER_SEARCHED_LEVELS = 6,10,23,27,28
CTEST = ctest --output-on-failure -j $(JOBS) --output-junit test-results.xml

.PHONY: run test check deps build bench clean web-deps web web-configure \
	release-configure test-release test-asan test-web test-fuzz mutants

deps:
	@./scripts/install-deps.sh

# The main tree: the game with its debugging symbols, and the benchmarks. `make run` builds the
# game alone; `cmake --build build` builds everything there.
build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target pawpath

run: build
	./$(BUILD)/app/pawpath

bench: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@./scripts/run-benchmarks.sh $(BUILD)

# Each tree's step below builds and runs its tests; `make test` goes on through every tree when
# one fails (the leading -), so that the closing line counts them all and fails for any of them.
#
# The web libraries build in the background from the start (their configure steps leave a core
# idle for minutes); when the browser tree's turn comes, scripts/web-deps.sh waits for that run
# and finds them built, or builds them in view if it failed (its log: $(WEB_BUILD)/web-deps.log).
# No tree's results from an earlier run may count: a tree that fails before its tests has none.
test: deps
	@./scripts/check-source.sh
	@rm -rf $(foreach tree,$(RELEASE_BUILD) $(ASAN_BUILD) $(WEB_BUILD),$(tree)/test-results.xml $(tree)/test-reports) \
	  $(FUZZ_BUILD)/fuzz-result
	@mkdir -p $(WEB_BUILD) && (./scripts/web-deps.sh >$(WEB_BUILD)/web-deps.log 2>&1 &)
	-@$(MAKE) --no-print-directory test-release
	-@$(MAKE) --no-print-directory test-asan
	-@$(MAKE) --no-print-directory test-web
	-@$(MAKE) --no-print-directory test-fuzz
	@./scripts/test-summary.py release=$(RELEASE_BUILD) sanitizers=$(ASAN_BUILD) web=$(WEB_BUILD) \
	  fuzzer=$(FUZZ_BUILD)

# Release: everything, benchmarks too, built without a warning at full optimisation; every test
# runs here, and the checker searches every shipped level.
release-configure: deps
	@cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DPAWPATH_BENCHMARKS=ON >/dev/null

test-release: release-configure
	@cmake --build $(RELEASE_BUILD) -j $(JOBS)
	cd $(RELEASE_BUILD) && $(CTEST)

# AddressSanitizer and UndefinedBehaviorSanitizer over every test, the checker's whole search
# for a few levels only (SANITIZER_SEARCHED_LEVELS): it is the slowest test by far here.
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPAWPATH_SANITIZE=ON -DPAWPATH_BENCHMARKS=OFF \
	  -DPAWPATH_SEARCHED_LEVELS=$(SANITIZER_SEARCHED_LEVELS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(CTEST)

# The fuzzers (save files, level files, catalogues, preferences, driver scripts, the checker's
# messages), under clang's sanitizers, sharing FUZZ_SECONDS.
test-fuzz: deps
	@PAWPATH_JOBS=$(JOBS) ./scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Every small source change of scripts/mutants.txt, built in a scratch copy of the tree and run
# against the test that must catch it; for developers after adding a behaviour, not part of test.
mutants: deps
	@JOBS=$(JOBS) ./scripts/mutants.sh

# Formatting and the layers' includes, on their own.
check: deps
	@./scripts/check-source.sh

# The browser build: the libraries for wasm (built once per version, cached outside the tree),
# then the game into $(WEB_BUILD)/dist, a folder to serve as it is.
web-deps:
	@./scripts/web-deps.sh

web-configure: web-deps
	@prefix="$$(./scripts/web-deps.sh --print-prefix)" && cmake -S . -B $(WEB_BUILD) \
	  -DCMAKE_TOOLCHAIN_FILE=$(WEB_TOOLCHAIN) -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$$prefix" -DCMAKE_FIND_ROOT_PATH="$$prefix" \
	  -DCMAKE_CROSSCOMPILING_EMULATOR="$$(command -v node)" >/dev/null

web: web-configure
	@cmake --build $(WEB_BUILD) -j $(JOBS) --target pawpath_web

# The unit tests built for wasm under node, the parity of the headless driver's output with the
# desktop build's (the Release tree's game), and the game played by touch in headless Chromium.
test-web: release-configure web-configure
	@cmake --build $(RELEASE_BUILD) -j $(JOBS) --target pawpath
	@cmake -S . -B $(WEB_BUILD) -DPAWPATH_NATIVE_BINARY="$(abspath $(RELEASE_BUILD))/app/pawpath" >/dev/null
	@cmake --build $(WEB_BUILD) -j $(JOBS)
	cd $(WEB_BUILD) && $(CTEST)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) build-mutants
