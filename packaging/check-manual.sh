#!/usr/bin/env bash
# Every option `lexora --help` lists is in the manual page, so the two cannot drift apart.
#   bash packaging/check-manual.sh LEXORA_BINARY MANUAL_PAGE
set -euo pipefail
options=$("$1" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p')
[[ -n $options ]] || { echo "lexora --help lists no options"; exit 1; }
status=0
for option in $options; do
  # The page writes each dash as \- .
  if ! grep -qF -- "${option//-/\\-}" "$2"; then
    echo "the manual page does not list $option"
    status=1
  fi
done
exit $status
