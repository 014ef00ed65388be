#!/usr/bin/env bash
# Builds a Release of the game and makes the Debian package build-package/lexora_<version>_<arch>.deb
# with CPack, once its menu entry and AppStream metainfo pass their validators.
#   sudo apt install ./build-package/lexora_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
dir=build-package
id=com.lexora.wordsearch

# No tests or benchmarks: they read the checkout, and a package build carries no path of it.
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DLEXORA_PACKAGE=ON -DLEXORA_TESTS=OFF \
  -DLEXORA_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$dir" --parallel "$(nproc)" --target lexora lexora_icons

desktop-file-validate "$dir/packaging/$id.desktop"
appstreamcli validate --no-net --pedantic "$dir/packaging/$id.metainfo.xml"

rm -f "$dir"/lexora_*.deb
(cd "$dir" && cpack >cpack.log 2>&1) || { cat "$dir/cpack.log" >&2; exit 1; }
deb=$(ls "$dir"/lexora_*.deb)
echo "$deb: $(du -k "$deb" | cut -f1) KiB"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
