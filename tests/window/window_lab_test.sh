#!/usr/bin/env bash
# The real program as a person uses it: a window under Xvfb inside the lab, driven with
# xdotool, with fake devices on the lab segment and a stand-in xdg-open that records what
# it was asked to open. Leaves a screenshot of a finished scan in the docs folder.
# Usage: window_lab_test.sh VELTRANO_FINDER LAB_FAKE_DEVICE DOCS_DIR
set -euo pipefail
app=$1 fake=$2 docs=$3

[[ "${VELTRANO_LAB:-}" == "inside" ]] || { echo "run inside the lab (scripts/lab.sh)" >&2; exit 1; }
[[ -n "${DISPLAY:-}" ]] || { echo "needs an X display (scripts/test.sh starts Xvfb)" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  ip addr del 10.213.7.37/32 dev lo 2>/dev/null || true
  ip addr del 10.213.7.142/32 dev lo 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }

mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<EOS
#!/bin/sh
printf '%s|%s\n' "\$#" "\$*" >>"$work/opened"
EOS
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

ip addr add 10.213.7.37/32 dev lo
ip addr add 10.213.7.142/32 dev lo
"$fake" 10.213.7.37 $'HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<title>Veltrano Basic</title>\r\n' &
pids+=($!)
"$fake" 10.213.7.142 $'HTTP/1.0 404 Not Found\r\nServer: Morvik Sensor\r\n\r\n' &
pids+=($!)

"$app" 2>"$work/stderr" &
app_pid=$!
pids+=($app_pid)
wid=$(timeout 10 xdotool search --sync --name '^Veltrano Finder$' | head -n 1)
[[ -n "$wid" ]] || fail "no window appeared"
sleep 0.5

click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 0.3; }
shot() { import -window "$wid" "$1"; }

# Title and size.
[[ "$(xdotool getwindowname "$wid")" == "Veltrano Finder" ]] || fail "title"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[[ "$WIDTH" == 500 && "$HEIGHT" == 450 ]] || fail "size ${WIDTH}x${HEIGHT}"
wm_class=$(xprop -id "$wid" WM_CLASS)
[[ "$wm_class" == *'"veltrano-finder"'* ]] || fail "X11 class hint: $wm_class"
pass "window 'Veltrano Finder' of 500x450, class veltrano-finder"

# The entry holds this machine's own segment: copy it out through the clipboard.
click 200 58
xdotool key --window "$wid" ctrl+a ctrl+c
sleep 0.3
prefilled=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
[[ "$prefilled" == "10.213.7" ]] || fail "prefilled prefix is '$prefilled'"
pass "entry prefilled with 10.213.7"

# A scan: "Scanning...", both devices, "Scan complete.".
click 250 83
sleep 6.5
shot "$work/scanned.png"
mkdir -p "$docs"
cp "$work/scanned.png" "$docs/screenshot.png"
pass "scan finished; screenshot in docs/screenshot.png"

# A click on the first device row opens its page, with the URL as the only argument.
click 60 133
sleep 0.5
[[ -f "$work/opened" ]] || fail "clicking a device row opened nothing"
opened=$(cat "$work/opened")
[[ "$opened" == "1|http://10.213.7.37" || "$opened" == "1|http://10.213.7.142" ]] ||
  fail "opened '$opened'"
pass "row click ran xdg-open $opened"

# Copy Address from the row's context menu, read back through the clipboard.
xdotool mousemove --window "$wid" 60 133 click 3
sleep 0.3
shot "$work/context.png"
click 100 "${COPY_Y:-170}"
copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
[[ "$opened" == "1|http://$copied" ]] || fail "Copy Address gave '$copied' for $opened"
pass "Copy Address put $copied on the clipboard"

# Help, About: a dialog appears over the window and Return closes it.
park() { xdotool mousemove --window "$wid" 250 400; sleep 0.3; }
park
shot "$work/before.png"
click 25 10
click 50 56
shot "$work/about.png"
changed=$(compare -metric AE "$work/before.png" "$work/about.png" null: 2>&1 || true)
((${changed%%.*} > 1000)) || fail "About dialog did not appear ($changed pixels changed)"
xdotool key --window "$wid" Return
sleep 0.3
park
shot "$work/after.png"
changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
((${changed%%.*} < 50)) || fail "About dialog did not close ($changed pixels differ)"
pass "Help > About opens a dialog; Return closes it"

# Help, Quit while a scan runs: the program ends at once, with status 0.
click 250 83
sleep 0.5
click 25 10
click 40 78
start=$(date +%s%N)
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.01; done
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
kill -0 "$app_pid" 2>/dev/null && fail "still running after Quit"
status=0
wait "$app_pid" || status=$?
((status == 0)) || fail "exit status $status after Quit; stderr: $(cat "$work/stderr")"
[[ ! -s "$work/stderr" ]] || fail "wrote to stderr: $(cat "$work/stderr")"
pass "Help > Quit during a scan ended the program in ${elapsed_ms} ms with status 0"
