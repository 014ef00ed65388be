#!/usr/bin/env bash
# Side by side: the board benchmark against an older generator and against this tree's, in one
# run, so both see the same machine at the same time.
#
#   bench/compare_board_generation.sh [OLD_COMMIT] [WORK_DIR] [-- benchmark args...]
#
# OLD_COMMIT defaults to 2ee16c5 (the generator before it was reworked for speed); WORK_DIR, where
# the old tree and both builds go, defaults to a fresh temporary folder. The old tree is exported
# with git archive (no worktree, nothing written into the repository) and gets this tree's
# benchmark source, which calls only what the old generator offered too. Both builds are Release.
# The two benchmarks alternate row group by row group, each pinned to the same CPU when taskset is
# there, for ROUNDS rounds (default 3; the order of old and new swaps every round). On a shared
# machine other work only ever slows a run down, so each row keeps its fastest round, for both
# builds alike. The script prints one table: median and 99th percentile per row, old and new, and
# the ratio old / new, then the allocation figures.
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
old_commit="${1:-2ee16c5}"
work="${2:-$(mktemp -d -t lexora-board-bench.XXXXXX)}"
shift $(($# > 2 ? 2 : $#))
[[ "${1:-}" == "--" ]] && shift
extra=("$@")

mkdir -p "$work"
echo "old generator: $old_commit; work folder: $work" >&2

if [[ ! -d "$work/old" ]]; then
    mkdir -p "$work/old"
    git -C "$repo" archive "$old_commit" | tar -x -C "$work/old"
fi
cp "$repo/bench/board_generation.cpp" "$repo/bench/CMakeLists.txt" "$work/old/bench/"

build() {  # source dir, build dir
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release >"$2.configure.log" 2>&1 ||
        { cat "$2.configure.log" >&2; exit 1; }
    cmake --build "$2" -j4 --target bench_board_generation >"$2.build.log" 2>&1 ||
        { tail -40 "$2.build.log" >&2; exit 1; }
}
build "$work/old" "$work/old-build"
build "$repo" "$work/new-build"

pin=()
if command -v taskset >/dev/null; then pin=(taskset -c "$(($(nproc) - 1))"); fi

# Alternate the two builds over the row groups, so drift in machine load hits both alike.
groups=(Challenge/eng Challenge/kor Challenge/jpn Quiz/eng Quiz/kor Quiz/jpn Classic Board Probe)
rounds="${ROUNDS:-3}"
for side in old new; do : >"$work/$side.all.tsv"; done
for ((round = 1; round <= rounds; ++round)); do
    order=(old new)
    ((round % 2 == 0)) && order=(new old)
    for group in "${groups[@]}"; do
        for side in "${order[@]}"; do
            "${pin[@]}" "$work/$side-build/bench/bench_board_generation" \
                --benchmark_filter="^$group/" --summary "$work/$side.part.tsv" "${extra[@]}" \
                >"$work/$side.$(echo "$group" | tr / _).log" 2>&1
            tail -n +2 "$work/$side.part.tsv" >>"$work/$side.all.tsv"
        done
    done
done
# Per row: the fastest round's median and 99th percentile; allocation counts do not vary.
for side in old new; do
    awk -F'\t' -v OFS='\t' '
        !($1 in m) { order[++n] = $1; m[$1] = $2; p[$1] = $3; rest[$1] = $4 OFS $5 OFS $6 OFS $7; next }
        { if ($2 < m[$1]) m[$1] = $2; if ($3 < p[$1]) p[$1] = $3 }
        END { for (i = 1; i <= n; ++i) { k = order[i]; print k, m[k], p[k], rest[k] } }' \
        "$work/$side.all.tsv" >"$work/$side.tsv"
done

awk -F'\t' '
    FNR == NR { om[$1] = $2; op[$1] = $3; oa[$1] = $5; ol[$1] = $6; ot[$1] = $7; next }
    { nm[$1] = $2; np[$1] = $3; na[$1] = $5; nl[$1] = $6; nt[$1] = $7; order[++n] = $1 }
    END {
        print "| row | old median us | new median us | median ratio | old p99 us | new p99 us | p99 ratio |"
        print "|---|---|---|---|---|---|---|"
        worst = 1e9
        for (i = 1; i <= n; ++i) {
            k = order[i]
            if (!(k in om)) continue
            rm = nm[k] > 0 ? om[k] / nm[k] : 0
            rp = np[k] > 0 ? op[k] / np[k] : 0
            printf "| %s | %.1f | %.1f | %.1fx | %.1f | %.1f | %.1fx |\n", k, om[k], nm[k], rm, op[k], np[k], rp
            if (k !~ /^Probe/ && rm < worst) { worst = rm; worstRow = k }
        }
        printf "\nsmallest median ratio outside the Probe rows: %.1fx (%s)\n", worst, worstRow
        print "\n| row | old allocs/board | new allocs/board | old loop allocs / loop attempts | new loop allocs / loop attempts |"
        print "|---|---|---|---|---|"
        for (i = 1; i <= n; ++i) {
            k = order[i]
            if (!(k in om)) continue
            if (k !~ /^Probe/ && k !~ /^Classic/ && k !~ /^Board/) continue
            printf "| %s | %.1f | %.1f | %d / %d | %d / %d |\n", k, oa[k], na[k], ol[k], ot[k], nl[k], nt[k]
        }
        for (i = 1; i <= n; ++i) {
            k = order[i]
            if (!(k in om)) continue
            sol += ol[k]; sot += ot[k]; snl += nl[k]; snt += nt[k]
        }
        printf "| every row | | | %d / %d | %d / %d |\n", sol, sot, snl, snt
    }' "$work/old.tsv" "$work/new.tsv"
