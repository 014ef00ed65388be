#!/usr/bin/env bash
# The browser build of Lexora.
#
#   bash scripts/web.sh                 installs what is missing, builds the page into build-web/
#   bash scripts/web.sh serve [PORT]    builds, then serves it on 127.0.0.1 (default port 8080)
#   bash scripts/web.sh test            builds, then plays it in headless Chromium (tests/web/)
#   bash scripts/web.sh budgets         builds, then prints the size, load time and frame budgets
#
# SDL2, FreeType, SDL2_ttf, SDL2_image and SDL2_mixer are built from Debian's source packages
# with Debian's emscripten into a prefix kept in a cache folder outside the clone
# (LEXORA_WEB_CACHE, default ~/.cache/lexora-web), so later runs reuse it.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
MODE=${1:-build}
CACHE=${LEXORA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lexora-web}
OUT=${LEXORA_WEB_BUILD:-$ROOT/build-web}
JOBS=${LEXORA_WEB_JOBS:-$(nproc)}
# The node tools emcc runs at -O1 and above need acorn, which Debian keeps here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# fontTools is Debian's; another python3 may come first on PATH.
PYTHON=/usr/bin/python3

# --- Sources ----------------------------------------------------------------------------------

# Source package, the folder its tarball unpacks to (a glob), and what we call it.
LIBS=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer)

# A deb-src entry for every suite the system's own apt sources name, in a sources folder of our
# own: the system's apt configuration is left as it is.
apt_source_config() {
  local dir=$CACHE/apt
  mkdir -p "$dir/sources.list.d" "$dir/lists/partial"
  rm -f "$dir"/sources.list.d/*
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -e $f ]] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$dir/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -e $f ]] || continue
    grep -E '^deb ' "$f" | sed -E 's/^deb /deb-src /' >"$dir/sources.list.d/$(basename "$f").list" || true
  done
  APT_OPTS=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$dir/sources.list.d"
            -o "Dir::State::Lists=$dir/lists" -o "APT::Sandbox::User=root")
}

fetch_sources() {
  local src=$CACHE/src
  mkdir -p "$src"
  local want=()
  local lib
  for lib in "${LIBS[@]}"; do
    compgen -G "$src/$lib-unpacked" >/dev/null || want+=("$lib")
  done
  [[ ${#want[@]} -eq 0 ]] && return 0
  apt_source_config
  echo "Fetching Debian sources: ${want[*]}"
  apt-get "${APT_OPTS[@]}" update -qq
  for lib in "${want[@]}"; do
    local tmp=$src/.fetch-$lib
    rm -rf "$tmp" && mkdir -p "$tmp"
    (cd "$tmp" && apt-get "${APT_OPTS[@]}" source --download-only -qq "$lib")
    local dsc
    dsc=$(ls "$tmp"/*.dsc | head -n1)
    rm -rf "$src/$lib-unpacked"
    dpkg-source --no-check -x "$dsc" "$src/$lib-unpacked" >/dev/null
    rm -rf "$tmp"
  done
}

# --- Libraries --------------------------------------------------------------------------------

PREFIX=$CACHE/prefix
# The prefix is rebuilt when the way it is built changes: this section of the script, the
# preloaded checks, or the emscripten it is built with.
lib_stamp() {
  { sed -n '/^# --- Libraries/,/^# --- The game/p' "$ROOT/scripts/web.sh"
    cat "$ROOT/scripts/web/sdl2-checks.cmake"
    emcc --version | head -n1
  } | sha256sum | cut -c1-16
}

emcmake_lib() {  # name, source dir, extra cmake flags...
  local name=$1 srcdir=$2
  shift 2
  local build=$CACHE/build/$name
  rm -rf "$build"
  emcmake cmake -S "$srcdir" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="-Oz -flto" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" "$@" >"$CACHE/build/$name.configure.log" 2>&1 || {
    tail -n 40 "$CACHE/build/$name.configure.log" >&2
    return 1
  }
  cmake --build "$build" --parallel "$JOBS" >"$CACHE/build/$name.build.log" 2>&1 || {
    tail -n 40 "$CACHE/build/$name.build.log" >&2
    return 1
  }
  cmake --install "$build" >/dev/null
}

build_libs() {
  local stamp
  stamp=$(lib_stamp)
  if [[ -f $PREFIX/.stamp && $(cat "$PREFIX/.stamp") == "$stamp" ]]; then
    return 0
  fi
  fetch_sources
  rm -rf "$PREFIX" "$CACHE/build"
  mkdir -p "$PREFIX" "$CACHE/build"
  local src=$CACHE/src t0=$SECONDS
  echo "Building SDL2 for the browser"
  # Its configure runs about 160 checks, each a full emcc link; ours are preloaded (-C).
  emcmake_lib sdl2 "$src/libsdl2-unpacked" -C "$ROOT/scripts/web/sdl2-checks.cmake" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF -DSDL_SYSTEM_ICONV=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF
  echo "Building FreeType for the browser"
  emcmake_lib freetype "$src/freetype-unpacked" -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE \
    -DFT_DISABLE_PNG=TRUE -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
  echo "Building SDL2_ttf, SDL2_image and SDL2_mixer for the browser"
  emcmake_lib sdl2_ttf "$src/libsdl2-ttf-unpacked" -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
  local img_off=() f
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do
    img_off+=("-DSDL2IMAGE_$f=OFF")
  done
  emcmake_lib sdl2_image "$src/libsdl2-image-unpacked" -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON "${img_off[@]}" -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF
  local mix_off=()
  for f in CMD FLAC GME MOD MIDI MP3 OPUS VORBIS; do
    mix_off+=("-DSDL2MIXER_$f=OFF")
  done
  emcmake_lib sdl2_mixer "$src/libsdl2-mixer-unpacked" -DSDL2MIXER_WAVE=ON "${mix_off[@]}" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF
  echo "$stamp" >"$PREFIX/.stamp"
  echo "Libraries built in $((SECONDS - t0)) s into $PREFIX"
}

# --- The game ---------------------------------------------------------------------------------

build_game() {
  emcmake cmake -S "$ROOT" -B "$OUT" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DLEXORA_WEB_PREFIX="$PREFIX" -DPython3_EXECUTABLE="$PYTHON" >/dev/null
  cmake --build "$OUT" --parallel "$JOBS" --target lexora_web
  echo "The page is in $OUT/page"
}

build_all() {
  bash "$ROOT/scripts/deps.sh" --web
  build_libs
  build_game
}

case "$MODE" in
  build)
    build_all
    ;;
  libs)  # only the libraries, into the cache
    bash "$ROOT/scripts/deps.sh" --web
    build_libs
    ;;
  serve)
    build_all
    port=${2:-8080}
    echo "Lexora is served at http://127.0.0.1:$port/ (Ctrl-C stops it)"
    exec "$PYTHON" "$ROOT/scripts/web/serve.py" "$OUT/page" "$port"
    ;;
  test | budgets)
    build_all
    bash "$ROOT/scripts/deps.sh" --web-test
    (cd "$ROOT/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
    if [[ $MODE == test ]]; then
      node "$ROOT/tests/web/play.mjs" "$OUT/page"
    else
      node "$ROOT/bench/web_budgets.mjs" "$OUT/page"
    fi
    ;;
  *)
    echo "usage: bash scripts/web.sh [serve [PORT] | test | budgets]" >&2
    exit 2
    ;;
esac
