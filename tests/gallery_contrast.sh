#!/bin/bash
# Every screen and popup in each theme with large text, in the three languages, and the contrast
# of every text on show measured from the pictures' pixels: fails below 4.5:1 (7:1 in high
# contrast).
set -euo pipefail
bin="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$bin/tools/lexora-gallery/lexora-gallery" --themes "$out" > /dev/null
"$bin/tools/lexora-contrast/lexora-contrast" "$out" | grep -v " lowest "
