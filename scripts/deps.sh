#!/usr/bin/env bash
# Installs the Debian packages Lexora needs, only those that are missing (--fuzz: also what the
# fuzz targets need; --web: only what the browser build needs; --web-test: what its test needs).
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev fonts-noto-cjk
  libgtest-dev libgmock-dev libbenchmark-dev
  xdg-utils
  # scripts/package.sh: CPack reads the binary's library needs with dpkg-shlibdeps and file; the
  # menu entry and the metainfo pass their validators.
  file desktop-file-utils appstream
)
case "${1:-}" in
  # The fuzz targets build with clang and its fuzzing runtime.
  --fuzz) PACKAGES+=(clang libfuzzer-14-dev) ;;
  # The browser build (scripts/web.sh): emscripten, the Debian sources' tools, fontTools.
  --web) PACKAGES=(emscripten fonttools dpkg-dev cmake make xz-utils fonts-noto-cjk) ;;
  # Its test: Debian's Chromium, and npm for playwright-core (unless a node of the machine's own
  # already brings npm, which Debian's would conflict with).
  --web-test)
    PACKAGES=(chromium)
    command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
    ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "Lexora needs these Debian packages; install them as root and run again:" >&2
  echo "  apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq "${missing[@]}"
