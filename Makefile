# The two set-up commands of the README. Both install what is missing first.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
RELEASE_BUILD ?= build-release
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
WEB_BUILD ?= build-web
# emcmake's own test emulator passes node a flag node 20 refuses: name the toolchain and node here.
WEB_TOOLCHAIN = /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

.PHONY: run test check deps build bench clean web-deps web web-configure test-web

deps:
	@./scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/app/pawpath

# Only the main tree builds the benchmarks; the other trees build what their tests need. The
# browser build's tests run after the desktop's (test-web, below).
test: deps
	@./scripts/check-source.sh
	@$(MAKE) --no-print-directory build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPAWPATH_SANITIZE=ON -DPAWPATH_BENCHMARKS=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)
	@cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DPAWPATH_BENCHMARKS=OFF >/dev/null
	@cmake --build $(RELEASE_BUILD) -j $(JOBS)
	cd $(RELEASE_BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-web
	@./scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Formatting and the layers' includes, on their own.
check: deps
	@./scripts/check-source.sh

bench: build
	@./scripts/run-benchmarks.sh $(BUILD)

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
# desktop build's, and the game played by touch in headless Chromium.
test-web: build web-configure
	@cmake -S . -B $(WEB_BUILD) -DPAWPATH_NATIVE_BINARY="$(abspath $(BUILD))/app/pawpath" >/dev/null
	@cmake --build $(WEB_BUILD) -j $(JOBS)
	cd $(WEB_BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
