#!/usr/bin/env bash
# Builds the libraries the browser build links, for WebAssembly, from Debian's own source
# packages, with Debian's emscripten. Emscripten's ports download their sources at build time;
# this does not, so the build needs nothing but the distribution's archive.
#
#   scripts/web-deps.sh                 installs what is missing and builds what is not cached
#   scripts/web-deps.sh --print-prefix  the same, then prints the folder the libraries are in
#
# The libraries land in $PAWPATH_WEB_CACHE (default ~/.cache/pawpath-web)/<key>/prefix, where
# the key is made from the versions of the source packages, of emscripten and of the recipe:
# a new version of any of them builds a new folder, and the same versions are never built twice.
# Quiet and quick when the folder is there. Two runs at once wait for each other.
set -euo pipefail

print_prefix=0
[ "${1:-}" = "--print-prefix" ] && print_prefix=1

here="$(cd "$(dirname "$0")" && pwd)"
jobs="${JOBS:-$(nproc)}"
# Emscripten's own tools run under node and look for their modules where Debian puts them,
# which a node that is not Debian's does not search.
export NODE_PATH=/usr/share/nodejs

# One run at a time, from the tools' install to the last library: a second run (make test starts
# one in the background, and the browser tree's step runs another) waits here, then finds the
# libraries built.
cache_root="${PAWPATH_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pawpath-web}"
mkdir -p "$cache_root"
exec 9>"$cache_root/.lock"
flock 9

finish() {
  [ "$print_prefix" -eq 1 ] && echo "$prefix"
  exit 0
}

# --- The tools, from the distribution -------------------------------------------------------
# vorbis-tools encodes the sounds for the download, librsvg2-bin draws the page's icons, brotli
# and gzip precompress the files a host sends.
tools=(emscripten chromium dpkg-dev xz-utils cmake make python3 fonts-dejavu-core fonttools
  vorbis-tools librsvg2-bin brotli gzip)
missing=()
for pkg in "${tools[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# --- Which sources: the versions of the packages the native build uses ----------------------
# A binary package names its source package, and that source's version when it differs. One
# apt-cache call for all of them: it is most of the time a run takes when everything is built.
binaries=(libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libbox2d-dev
  libfreetype-dev zlib1g-dev libpng-dev googletest nlohmann-json3-dev)
mapfile -t sources < <(apt-cache show --no-all-versions "${binaries[@]}" |
  awk -v RS= -F '\n' '{
      name = ""; ver = ""; src = ""; srcver = ""
      for (i = 1; i <= NF; i++) {
        split($i, f, " ")
        if (f[1] == "Package:") name = f[2]
        if (f[1] == "Version:") ver = f[2]
        if (f[1] == "Source:") { src = f[2]; srcver = f[3]; gsub(/[()]/, "", srcver) }
      }
      if (src == "") src = name
      if (srcver == "") srcver = ver
      print src "=" srcver
    }')
[ ${#sources[@]} -eq ${#binaries[@]} ] || {
  echo "web-deps: apt-cache does not know every package of: ${binaries[*]}" >&2
  exit 1
}
emscripten_version="$(dpkg-query -W -f='${Version}' emscripten)"
# Raise the recipe's number with any change to how the libraries below are built.
recipe=2
key="$(printf '%s\n' "${sources[@]}" "emscripten=$emscripten_version" "recipe=$recipe" |
  sha256sum | cut -c1-16)"

target="$cache_root/$key"
prefix="$target/prefix"
[ -f "$target/complete" ] && finish

echo "Building the web libraries into $target (once for these versions)" >&2
work="$(mktemp -d "$cache_root/work-$key-XXXXXX")"
trap 'rm -rf "$work"' EXIT
rm -rf "$target"
mkdir -p "$prefix"
log="$work/build.log"
step() {
  echo "  $1" >&2
  shift
  if ! "$@" >>"$log" 2>&1; then
    echo "web-deps: failed; the end of $log:" >&2
    tail -n 40 "$log" >&2
    trap - EXIT # keep the log and the sources to look at
    exit 1
  fi
}

# --- Fetch: a deb-src entry for the same archive, used for this fetch only ------------------
# The entry and the lists it brings live in the work folder; the system's sources are untouched.
apt_dir="$work/apt"
mkdir -p "$apt_dir/lists/partial"
sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
  >"$apt_dir/sources.sources" 2>/dev/null || true
if [ -f /etc/apt/sources.list ]; then
  sed -n -e 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
else
  : >"$apt_dir/sources.list"
fi
mkdir -p "$apt_dir/parts"
[ -s "$apt_dir/sources.sources" ] && mv "$apt_dir/sources.sources" "$apt_dir/parts/"
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "APT::Sandbox::User=root")
step "fetching the source lists" apt-get "${apt_options[@]}" update -qq
mkdir -p "$work/src"
# The version the native build uses; when the archive lists it but no longer serves it (a
# security upload that a mirror dropped), the newest other version of the same source that it
# serves. What was fetched is recorded beside the libraries.
fetched=()
fetch() { # name=version
  local name="${1%%=*}" want="${1#*=}" version
  local versions
  versions="$(apt-cache "${apt_options[@]}" showsrc "$name" 2>/dev/null |
    awk '/^Version:/ { print $2 }' | sort -u | sort -r -V)"
  for version in "$want" $versions; do
    if (cd "$work/src" && apt-get "${apt_options[@]}" source -qq "$name=$version") >>"$log" 2>&1; then
      [ "$version" != "$want" ] && echo "  $name $want is not served; using $version" >&2
      fetched+=("$name=$version")
      return 0
    fi
  done
  echo "web-deps: cannot fetch the source package $name; see $log" >&2
  trap - EXIT
  exit 1
}
for spec in "${sources[@]}"; do
  echo "  fetching $spec" >&2
  fetch "$spec"
done
src_dir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

# --- Build: static, for wasm, into the prefix ------------------------------------------------
common_flags="-O2"
cmake_lib() { # name source-dir [cmake options...]
  local name="$1" dir="$2"
  shift 2
  step "building $name" emcmake cmake -S "$dir" -B "$work/build-$name" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$common_flags" -DCMAKE_CXX_FLAGS="$common_flags" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  step "  compiling $name" cmake --build "$work/build-$name" -j "$jobs"
  step "  installing $name" cmake --install "$work/build-$name"
}

# zlib's CMake file wants a folder the Debian tarball leaves out; its own configure works.
zlib="$(src_dir zlib)"
step "building zlib" bash -c "cd '$zlib' && CFLAGS='$common_flags' emconfigure ./configure --static --prefix='$prefix'"
step "  compiling zlib" emmake make -C "$zlib" -j "$jobs" libz.a
step "  installing zlib" emmake make -C "$zlib" install

cmake_lib libpng "$(src_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF -DZLIB_ROOT="$prefix"
cmake_lib freetype "$(src_dir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
cmake_lib sdl2 "$(src_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF
cmake_lib sdl2_ttf "$(src_dir libsdl2-ttf)" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_SAMPLES=OFF
# Ogg Vorbis through the stb_vorbis decoder SDL2_mixer carries in its own source: no library more.
cmake_lib sdl2_mixer "$(src_dir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB
cmake_lib sdl2_image "$(src_dir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
cmake_lib box2d "$(src_dir box2d)" -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF \
  -DBOX2D_BUILD_DOCS=OFF
# The tests throw through wasm exceptions, as the game does; gtest must be built the same way.
cmake_lib googletest "$(src_dir googletest)" -Dgtest_disable_pthreads=ON \
  -DCMAKE_CXX_FLAGS="$common_flags -fwasm-exceptions"
# nlohmann-json is headers and a CMake package only: the same files for every target.
json="$(src_dir nlohmann-json3)"
cmake_lib nlohmann_json "$json" -DJSON_BuildTests=OFF -DJSON_Install=ON

echo "$key ${fetched[*]} emscripten=$emscripten_version" >"$target/complete"
echo "Web libraries ready in $prefix" >&2
finish
