# The set-up commands `make run`, `make test`, `make web` and `make package` each install what is
# missing first, so any of them works as the first command on a fresh machine.
BUILD ?= build
# The game alone (Release, no tests, no benchmarks): make run.
GAME_BUILD ?= build-game
# The game built for installing (make install, make package): hardened with Debian's build flags,
# resources found relative to the binary only, with its manual page and changelog.
PACKAGE_BUILD ?= build-package
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all deps game-deps dist-deps build game package-build run test sanitize assets bench fuzz install package clean web serve-web test-web bench-web

all: build

game-deps:
	@tools/install-deps.sh build

deps: game-deps
	@tools/install-deps.sh test

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

$(GAME_BUILD)/CMakeCache.txt:
	cmake -S . -B $(GAME_BUILD) -DCMAKE_BUILD_TYPE=Release -DVORLEN_BUILD_TESTS=OFF -DVORLEN_BUILD_BENCH=OFF $(CMAKE_FLAGS)

game: game-deps $(GAME_BUILD)/CMakeCache.txt
	cmake --build $(GAME_BUILD) -j $(JOBS) --target vorlen

run: game
	./$(GAME_BUILD)/vorlen

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVORLEN_SANITIZE=ON -DVORLEN_BUILD_BENCH=OFF
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Regenerates every resource file (needs cairo, FreeType, fonts and lame).
assets:
	@tools/install-deps.sh assets
	cmake -S . -B build-assets -DVORLEN_BUILD_ASSETS=ON -DVORLEN_BUILD_TESTS=OFF -DVORLEN_BUILD_BENCH=OFF
	cmake --build build-assets -j $(JOBS) --target vorlen-assets
	./build-assets/tools/assets/vorlen-assets resources

# A short run of every fuzz target (FUZZ_SECONDS each, all of them even after a finding); undefined
# behaviour stops a target like a crash does. Inputs reach FUZZ_MAX_LEN bytes, enough for nesting
# and sizes that break recursive code: without -len_control=0 libFuzzer would grow them so slowly
# that a run of minutes never leaves the first hundred bytes. Findings land in build-fuzz/findings/.
FUZZ_SECONDS ?= 30
FUZZ_MAX_LEN ?= 1048576
fuzz:
	@tools/install-deps.sh build
	@tools/install-deps.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLEN_FUZZ=ON \
	  -DVORLEN_BUILD_TESTS=OFF -DVORLEN_BUILD_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target fuzz_fnt fuzz_plist fuzz_script fuzz_settings fuzz_host
	@mkdir -p build-fuzz/findings
	@failed=""; for t in fuzz_fnt fuzz_plist fuzz_script fuzz_settings fuzz_host; do \
	  mkdir -p build-fuzz/corpus/$$t; \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ./build-fuzz/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -max_len=$(FUZZ_MAX_LEN) -len_control=0 -artifact_prefix=build-fuzz/findings/$$t- \
	    build-fuzz/corpus/$$t fuzz/seeds/$$t || failed="$$failed $$t"; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzz: findings of$$failed are in build-fuzz/findings/" >&2; exit 1; fi

bench: build
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && "$$b"; done

dist-deps: game-deps
	@tools/install-deps.sh dist

# dpkg-buildflags maps this folder out of the debugging and file names (run from here), and the
# packages' time stamps are the last commit's, so two builds of a commit give the same bytes.
$(PACKAGE_BUILD)/CMakeCache.txt:
	eval "$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"; \
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DVORLEN_BUILD_TESTS=OFF -DVORLEN_BUILD_BENCH=OFF \
	  -DVORLEN_DISTRIBUTION_BUILD=ON -DCMAKE_CXX_FLAGS="$$CXXFLAGS $$CPPFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$$LDFLAGS" \
	  $(CMAKE_FLAGS)

package-build install package: export SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct)

package-build: dist-deps $(PACKAGE_BUILD)/CMakeCache.txt
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)

# Stripped, under PREFIX (DESTDIR is honoured as usual): the binary in games/, its resources in
# share/games/vorlen/.
install: package-build
	cmake --install $(PACKAGE_BUILD) --strip --prefix $(PREFIX)

# The Debian packages vorlen and vorlen-data in $(PACKAGE_BUILD)/ (tools/check-package.sh checks them).
package: package-build
	@tools/install-deps.sh package
	cd $(PACKAGE_BUILD) && cpack -G DEB

# The browser build (Debian's emscripten): the site in build-web/site/.
WEB_BUILD ?= build-web
HOST ?= 127.0.0.1
PORT ?= 8080
export NODE_PATH ?= /usr/share/nodejs

web:
	@tools/install-deps.sh web
	@[ -f $(WEB_BUILD)/CMakeCache.txt ] || emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WEB_BUILD) -j $(JOBS)

serve-web: web
	HOST=$(HOST) PORT=$(PORT) node tools/web/serve.mjs $(WEB_BUILD)/site

# Browser tests in headless chromium (playwright-core, pinned in tests/web/package-lock.json).
test-web: build web
	@[ -d tests/web/node_modules/playwright-core ] || (cd tests/web && npm ci --no-audit --no-fund)
	cd tests/web && VORLEN_SITE=$(CURDIR)/$(WEB_BUILD)/site VORLEN_SOURCE=$(CURDIR) VORLEN_NATIVE=$(CURDIR)/$(BUILD)/vorlen \
	  node --test --test-concurrency=1 *.test.mjs

# The browser build's figures beside the native build's (bench/README.md).
bench-web: build web
	@[ -d tests/web/node_modules/playwright-core ] || (cd tests/web && npm ci --no-audit --no-fund)
	cd tests/web && VORLEN_SITE=$(CURDIR)/$(WEB_BUILD)/site VORLEN_SOURCE=$(CURDIR) node bench.mjs

clean:
	rm -rf $(BUILD) $(GAME_BUILD) $(PACKAGE_BUILD) build-asan build-assets build-fuzz $(WEB_BUILD)
