#!/usr/bin/env bash
# The bot plays the real app, headless, built with AddressSanitizer + UndefinedBehaviorSanitizer:
#   bash scripts/soak.sh [BOARDS] [KILLS]
# BOARDS boards in one process (the bot never quits it; default 1000; RSS is printed at boards 20, 50, 200, 500 and 1000),
# then KILLS rounds of the kill test (default 200): the app is SIGKILLed in the middle of what it
# does, started again, and must come back with complete files and best levels that never went down.
set -euo pipefail
cd "$(dirname "$0")/.."
boards=${1:-1000}
kills=${2:-200}
dir=${LEXORA_SOAK_BUILD:-build-asan}
if [[ ! -x "$dir/tools/lexora-bot/lexora-bot" ]]; then
  bash scripts/deps.sh
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXORA_SANITIZE=address,undefined \
    -DLEXORA_BENCH=OFF >/dev/null
  cmake --build "$dir" --parallel "$(nproc)" --target lexora lexora-bot
fi
bot="$dir/tools/lexora-bot/lexora-bot"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "=== soak: $boards boards ==="
"$bot" --app "$dir/app/lexora" --boards "$boards" --seed 1 --one-process --data-dir "$work/soak"
echo "=== kill test: $kills kills ==="
"$bot" --app "$dir/app/lexora" --kill-rounds "$kills" --seed 2 --data-dir "$work/kill"
