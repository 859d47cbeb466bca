#!/usr/bin/env bash
# Load on turnova-live: a played demo tournament on SQLite, four mats writing results
# (turnova-admin play --mats 4) while ab sends 200 concurrent clients against /api/klassen and a
# class page, then the same clients polling a page with its validator while nothing changes.
# Reports requests per second, p50 and p99 latency and the server's CPU time. Traffic stays on
# 127.0.0.1; every run is bounded in requests and seconds.
#
#   bash bench/live_last.sh [build folder] [requests per run]
#
# TURNOVA_LIVE=<program> measures another turnova-live binary (an older build, for a comparison)
# against the same database and load.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:-build}
n=${2:-20000}
bin=$(cd "$build/bin" && pwd)
command -v ab >/dev/null || { echo "ab fehlt (apache2-utils: bash scripts/install-deps.sh)" >&2; exit 1; }

work=$(mktemp -d)
live_pid=""
play_pid=""
cleanup() {
  [[ -n "$play_pid" ]] && kill -- "-$play_pid" 2>/dev/null || true
  [[ -n "$live_pid" ]] && kill "$live_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export QT_QPA_PLATFORM=offscreen
"$bin/turnova-admin" udl "$work/db.udl" sqlite turnier.db >/dev/null
"$bin/turnova-admin" init "$work/db.udl" >/dev/null 2>&1
"$bin/turnova-admin" demo "$work/db.udl" --seed 1 >/dev/null 2>&1

"${TURNOVA_LIVE:-$bin/turnova-live}" "$work/db.udl" --listen 127.0.0.1:0 --translations translations >"$work/live.out" 2>"$work/live.err" &
live_pid=$!
for _ in $(seq 100); do
  grep -q "http://" "$work/live.out" 2>/dev/null && break
  sleep 0.1
done
url=$(grep -o 'http://[^ ]*' "$work/live.out" | head -1)
url=${url%/}
[[ -n "$url" ]] || { cat "$work/live.err" >&2; exit 1; }
klasse=$(curl -s "$url/api/klassen" | python3 -c 'import json,sys; print(json.load(sys.stdin)["klassen"][1]["url"])')

cpu() { awk '{print $14 + $15}' "/proc/$live_pid/stat"; }
tick=$(getconf CLK_TCK)

# One ab run: requests per second, p50 and p99 in ms, failed requests.
lauf() {
  local name=$1; shift
  local datei
  datei="$work/ab.$(printf '%s' "$name" | tr -c 'A-Za-z0-9' _)"
  ab -q -s 30 -t 120 -n "$n" "$@" >"$datei" 2>&1 || true
  local rps p50 p99 failed
  rps=$(awk '/Requests per second/ {print $4}' "$datei")
  p50=$(awk '$1 == "50%" {print $2}' "$datei")
  p99=$(awk '$1 == "99%" {print $2}' "$datei")
  # ab counts an answer whose length differs from the first one as failed: pages change while
  # the mats write. Only connection, receive and other errors are failures here.
  failed=$(awk '/Failed requests/ {f = $3} /\(Connect:/ {gsub(/[(),]/, ""); f = $2 + $4 + $8} END {print f + 0}' "$datei")
  printf '  %-38s %8s req/s   p50 %4s ms   p99 %4s ms   failed %s\n' "$name" "$rps" "$p50" "$p99" "$failed"
}

echo "turnova-live $url, class page $klasse, $n requests per run, $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "while four mats write (turnova-admin play --mats 4):"
# A process group of its own: the mats are child processes and stop with it. In the hall the
# mats run on computers of their own; here they share the cores, at the lowest priority, and
# write far faster than mats do (a result every few milliseconds instead of minutes).
setsid nice -n 19 "$bin/turnova-admin" play "$work/db.udl" --mats 4 --seed 3 >"$work/play.out" 2>&1 &
play_pid=$!
sleep 2
c0=$(cpu)
t0=$(date +%s.%N)
lauf "GET /api/klassen (c=100)" -c 100 "$url/api/klassen" &
a=$!
lauf "GET $klasse (c=100)" -c 100 -H "Accept-Language: de" "$url$klasse" &
b=$!
wait "$a" "$b"
c1=$(cpu)
t1=$(date +%s.%N)
results=$(curl -s "$url/api/klassen" | python3 -c 'import json,sys; print(sum(k["entschieden"] for k in json.load(sys.stdin)["klassen"]))')
echo "  server CPU (both runs) $(python3 -c "print(round(($c1 - $c0) / $tick, 2))") s in $(python3 -c "print(round($t1 - $t0, 1))") s wall; $results fights decided so far"
kill -- "-$play_pid" 2>/dev/null || true
wait "$play_pid" 2>/dev/null || true
play_pid=""

echo "idle, 200 clients polling the class page with its validator:"
sleep 1
etag=$(curl -s -D - -o /dev/null "$url$klasse" | awk -F': ' 'tolower($1) == "etag" {print $2}' | tr -d '\r')
# One run alone, with the server's CPU time spent during it.
allein() {
  local c0 t0 c1 t1
  c0=$(cpu)
  t0=$(date +%s.%N)
  lauf "$@"
  c1=$(cpu)
  t1=$(date +%s.%N)
  echo "    server CPU $(python3 -c "print(round(($c1 - $c0) / $tick, 2))") s in $(python3 -c "print(round($t1 - $t0, 1))") s wall"
}
allein "GET $klasse If-None-Match (c=200)" -c 200 -H "If-None-Match: $etag" "$url$klasse"
allein "the same with keep-alive (c=200)" -k -c 200 -H "If-None-Match: $etag" "$url$klasse"
letzte=$(ls -t "$work"/ab.* | head -1)
grep -q "Non-2xx responses" "$letzte" &&
  echo "  (ab counts the 304 answers as non-2xx: $(awk '/Non-2xx/ {print $3}' "$letzte") of them)"
