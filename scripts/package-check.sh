#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get, plays a first start on the installed game
# from outside the checkout (the Tutorial comes up and its first word is found), checks
# `lexora --version`, the menu entry and the metainfo as installed, then removes the package and
# checks that nothing of it is left. Needs root (or sudo): it installs and removes the package.
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$PWD
if [[ $(id -u) -eq 0 ]]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "package check: needs root or sudo to install the package" >&2
  exit 1
fi
# Another apt run may hold the lock for a while; wait for it rather than fail.
apt=("${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -qq)

start=$SECONDS
bash scripts/package.sh
# The driver is a tool of the test build; it talks to the game through its automation interface.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target lexora-firstrun >/dev/null
firstrun=$checkout/build/tools/lexora-firstrun/lexora-firstrun
built=$SECONDS

fail() {
  echo "package check: $*" >&2
  exit 1
}
installed() { dpkg-query -W -f='${Status}' lexora 2>/dev/null | grep -q "install ok installed"; }
work=$(mktemp -d)
# A check that stops halfway leaves no package behind, nor its work folder.
trap 'if installed; then "${apt[@]}" purge lexora >/dev/null 2>&1; fi; rm -rf "$work"' EXIT
deb=$(ls build-package/lexora_*.deb)
version=$(dpkg-deb --field "$deb" Version)
# apt reads a local package as its own unprivileged user: hand it a copy it can read.
cp "$deb" "$work/" && chmod 755 "$work" && chmod 644 "$work/$(basename "$deb")"
quiet() {  # runs a command with its output in the log, shown only when it fails
  "$@" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
}
# One left by an earlier run may have the same version and other files: apt would keep it.
if installed; then quiet "${apt[@]}" purge lexora; fi
quiet "${apt[@]}" install "$work/$(basename "$deb")"

id=com.lexora.wordsearch
[[ -x /usr/games/lexora ]] || fail "no /usr/games/lexora"
if grep -qF "$checkout" /usr/games/lexora; then fail "the installed binary names the checkout $checkout"; fi
desktop-file-validate "/usr/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "/usr/share/metainfo/$id.metainfo.xml"
[[ $(/usr/games/lexora --version) == "lexora $version" ]] ||
  fail "lexora --version says '$(/usr/games/lexora --version)', the package is $version"
(cd "$work" && "$firstrun" --app /usr/games/lexora)
zcat /usr/share/man/man6/lexora.6.gz | grep -q "^\.TH LEXORA 6 .* \"Lexora $version\"" ||
  fail "the manual page does not name version $version"

files=$(dpkg-query -L lexora)
quiet "${apt[@]}" purge lexora
[[ ! -e /usr/share/lexora ]] || fail "/usr/share/lexora is left after purging the package"
# Shared folders (/usr/games, the icon theme's) stay; nothing of the package's own may.
while read -r f; do
  if [[ -e $f && (! -d $f || $f == *lexora*) ]]; then fail "$f is left after purging the package"; fi
done <<<"$files"
echo "package check: $deb ($(du -k "$deb" | cut -f1) KiB) installed, played and purged;" \
  "built in $((built - start)) s, checked in $((SECONDS - built)) s"
