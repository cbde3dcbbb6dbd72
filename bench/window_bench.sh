#!/usr/bin/env bash
# Measures the real window under Xvfb inside the lab: start to first frame, CPU while
# idle, CPU during one dead-segment sweep. Called by scripts/bench.sh.
# Usage: window_bench.sh VELTRANO_FINDER FIRST_FRAME
set -euo pipefail
app=$1 first_frame=$2
[[ "${VELTRANO_LAB:-}" == "inside" ]] || { echo "run inside the lab" >&2; exit 1; }

Xvfb :78 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $app_pid $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do xdpyinfo -display :78 >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=:78

cpu_seconds() {  # utime + stime of a process, in seconds
  awk '{ printf "%.2f", ($14 + $15) / 100 }' "/proc/$1/stat"
}
row() { printf '| %s | %s | %s | %s |\n' "$1" "$2" "$3" "$4"; }

# Three cold starts: the time until the Scan Subnet button has its colour on screen.
times=()
for _ in 1 2 3; do times+=("$("$first_frame" "$app" "Veltrano Finder" 30 83)"); done
worst=$(printf '%s\n' "${times[@]}" | sort -n | tail -n 1)
row "start to first frame on screen (3 starts)" "${times[*]} ms" "< 500 ms" \
  "$( ((worst >= 0 && worst < 500)) && echo yes || echo NO)"

"$app" &
app_pid=$!
wid=$(timeout 10 xdotool search --sync --name '^Veltrano Finder$' | head -n 1)
xdotool mousemove --window "$wid" 250 400
sleep 1
before=$(cpu_seconds "$app_pid")
sleep 10
idle=$(printf "%.2f" "$(echo "$(cpu_seconds "$app_pid") - $before" | bc)")
row "CPU while idle for 10 s" "$idle s" "0.00 s" "$( [[ "$idle" == "0.00" ]] && echo yes || echo NO)"

# The lab segment has no devices here: a dead sweep.
before=$(cpu_seconds "$app_pid")
xdotool mousemove --window "$wid" 250 83 click 1
sleep 6
xdotool mousemove --window "$wid" 250 400
sleep 0.5
sweep=$(printf "%.2f" "$(echo "$(cpu_seconds "$app_pid") - $before" | bc)")
row "CPU of the program during one dead sweep" "$sweep s" "< 0.2 s" \
  "$( (( $(echo "$sweep < 0.2" | bc) )) && echo yes || echo NO)"
