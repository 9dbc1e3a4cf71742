#!/usr/bin/env bash
# run_seeds.sh RUNNER MODE FIRST LAST [KEYS]
# Plays seeds FIRST to LAST with the world check on: random keys (fuzz), the
# automatic player (bot), or the automatic player with bursts of random keys
# (noisy). Stops at the first run that does not end cleanly (a violation, a
# crash, a sanitizer report) and prints the command that replays it.
set -u
runner=$1
mode=$2
first=$3
last=$4
keys=${5:-0}

total=0
for seed in $(seq "$first" "$last"); do
    arguments=(--seed "$seed" --check)
    case "$mode" in
    fuzz) arguments+=(--fuzz "$keys") ;;
    bot) arguments+=(--bot) ;;
    noisy) arguments+=(--bot --fuzz "$keys") ;;
    *) echo "run_seeds.sh: no mode '$mode'" >&2; exit 2 ;;
    esac
    code=0
    err=$("$runner" "${arguments[@]}" 2>&1 >/dev/null) || code=$?
    summary=${err##*$'\n'}
    if [ "$code" -ne 0 ]; then
        echo "exit $code: $runner ${arguments[*]}"
        echo "$err" | tail -n 60
        exit 1
    fi
    echo "seed $seed: $summary"
    pressed=${summary#*\"keys\":}
    total=$((total + ${pressed%%,*}))
done
echo "$mode, seeds $first to $last: $total keys, no violation"
