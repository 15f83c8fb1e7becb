#!/usr/bin/env bash
# Checks that the game's folders include one another only downward: every #include of a
# project header in a source folder names a header of the same folder or of a folder below
# it, save for the exceptions listed below with their reason. Fails, listing each offending
# include, on anything else. tests/, bench/ and fuzz/ may include anything; the game's code
# includes nothing of them.
#
#   bash scripts/check-layers.sh          # the repository this script lies in
#   bash scripts/check-layers.sh DIR      # another checkout
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$root"

# The layers, bottom to top: a folder includes its own headers and those of lower ranks.
# level/ and rules/ share a rank and build one library; within the pair the rules sit on
# the level model (rules/ includes level/ freely, level/ includes rules/ only as an exception
# below).
ranks='
platform 1
base 2
level 3
rules 3
events 4
core 5
board 6
scene 7
frontend 8
tools 9
app 10
'

# Allowed upward includes: "<including file> <included header>  <reason>".
exceptions='
level/LevelModel.cpp rules/BoardRules.h  the level model builds and owns its own rules engine at the end of its construction
level/LevelModel_aims.cpp rules/LevelTargets.h  the model answers which cells serve an open target of the targets record it points to (fish aims, worthwhile cells)
'

folders=$(awk 'NF { print $1 }' <<<"$ranks")
existing=()
for f in $folders; do [ -d "$f" ] && existing+=("$f"); done

# Every project include of every source in a ranked folder: "<file> <header>".
includes=$(grep -rHoE --include='*.h' --include='*.cpp' --include='*.hpp' --include='*.inl' \
             '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "${existing[@]}" |
           sed -E 's/^([^:]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"/\1 \2/')

report=$(awk -v ranks="$ranks" -v exceptions="$exceptions" '
    BEGIN {
        n = split(ranks, lines, "\n")
        for (i = 1; i <= n; i++) if (split(lines[i], f, " ") >= 2) rank[f[1]] = f[2]
        n = split(exceptions, lines, "\n")
        for (i = 1; i <= n; i++) if (split(lines[i], f, " ") >= 2) { allowed[f[1] " " f[2]] = 1; used[f[1] " " f[2]] = 0 }
        bad = 0
    }
    {
        file = $1; header = $2
        from = file; sub(/\/.*/, "", from)
        to = header
        if (index(to, "/") == 0) next          # a header beside the file, or a system one
        sub(/\/.*/, "", to)
        if (to == from) next
        if (!(to in rank)) {
            # Only folders of this repository are project headers.
            if (system("test -d \"" to "\"") != 0) next
            why = "tests, benchmarks and fuzz targets are not part of the game"
        } else if (rank[to] < rank[from]) {
            next
        } else if (rank[to] == rank[from] && from == "rules" && to == "level") {
            next
        } else {
            why = to "/ lies above " from "/"
            if (rank[to] == rank[from]) why = to "/ sits on " from "/"
        }
        if ((file " " header) in allowed) { used[file " " header] = 1; next }
        printf "  %s includes \"%s\": %s\n", file, header, why
        bad = 1
    }
    END {
        for (k in used) if (!used[k]) { printf "  exception no longer needed: %s\n", k; bad = 1 }
        exit bad
    }' <<<"$includes") && status=0 || status=$?

if [ "$status" -ne 0 ]; then
    echo "check-layers: includes against the layer order (platform, base, level and rules, events, core, board, scene, frontend, tools, app):" >&2
    echo "$report" >&2
    exit 1
fi
echo "check-layers: every include goes downward ($(wc -l <<<"$includes") includes checked)"
