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
fail() {
  echo "FAIL: $*" >&2
  if [[ -n "${app_pid:-}" ]]; then
    kill -0 "$app_pid" 2>/dev/null && echo "(the program is still running)" >&2 ||
      echo "(the program has ended)" >&2
    [[ -s "$work/stderr" ]] && { echo "its stderr:" >&2; cat "$work/stderr" >&2; }
    if [[ -n "${wid:-}" ]] && timeout 10 import -window "$wid" "$work/failed.png" 2>/dev/null; then
      cp "$work/failed.png" "${TMPDIR:-/tmp}/veltrano-window-failed.png"
      echo "(the window as it was: ${TMPDIR:-/tmp}/veltrano-window-failed.png)" >&2
    fi
  fi
  exit 1
}
pass() { echo "ok: $*"; }

# The window is driven as fast as it answers, never by fixed pauses alone: on a loaded
# machine a frame may come late, so every step waits (up to a limit) for what it expects.
eventually() { # SECONDS COMMAND...: true once COMMAND succeeds within SECONDS
  local end=$(($(date +%s%N) + $1 * 1000000000))
  shift
  until "$@"; do
    (($(date +%s%N) < end)) || return 1
    sleep 0.1
  done
}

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

click() { xdotool mousemove --window "$wid" "$1" "$2" click "${3:-1}"; }
# An import of a window that has gone would wait for a click forever.
shot() { timeout 10 import -window "$wid" "$1"; }
park() { xdotool mousemove --window "$wid" 250 400; }
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null || true; }
clipboard_is() { [[ "$(clipboard)" == "$1" ]]; }
# Dark pixels (text) in a rectangle of the window: ink X Y W H.
ink() {
  shot "$work/ink.png"
  convert "$work/ink.png" -crop "$3x$4+$1+$2" +repage -colorspace Gray -threshold 60% \
    -negate -format '%[fx:round(mean*w*h)]' info:
}
has_ink() { (($(ink "$@") > 20)); }
no_ink() { ! has_ink "$@"; }
# Pixels that differ from a reference screenshot, in the whole window or in a rectangle:
# changed_from REFERENCE [X Y W H].
changed_from() {
  shot "$work/now.png"
  local a=$1 b=$work/now.png n
  if (($# == 5)); then
    convert "$1" -crop "$4x$5+$2+$3" +repage "$work/ref-part.png"
    convert "$work/now.png" -crop "$4x$5+$2+$3" +repage "$work/now-part.png"
    a=$work/ref-part.png b=$work/now-part.png
  fi
  n=$(compare -metric AE "$a" "$b" null: 2>&1 || true)
  echo "${n%%.*}"
}
differs_from() { (($(changed_from "${@:2}") > $1)); } # MIN REFERENCE [X Y W H]
matches() { (($(changed_from "${@:2}") < $1)); }      # MAX REFERENCE [X Y W H]
# The Help menu's popup covers this part of the window.
help_menu=(4 22 116 70)
# A dialog is centred in the window, well clear of the menu.
dialog=(150 150 200 150)

# Title and size.
[[ "$(xdotool getwindowname "$wid")" == "Veltrano Finder" ]] || fail "title"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[[ "$WIDTH" == 500 && "$HEIGHT" == 450 ]] || fail "size ${WIDTH}x${HEIGHT}"
wm_class=$(xprop -id "$wid" WM_CLASS)
[[ "$wm_class" == *'"veltrano-finder"'* ]] || fail "X11 class hint: $wm_class"
pass "window 'Veltrano Finder' of 500x450, class veltrano-finder"

# The entry holds this machine's own segment: copy it out through the clipboard.
# Keys come as xdotool sends them, pressed and let go at once: none may be lost.
click 200 58
xdotool key --window "$wid" ctrl+a ctrl+c
eventually 10 clipboard_is "10.213.7" || fail "prefilled prefix is '$(clipboard)'"
pass "entry prefilled with 10.213.7"

# A scan: "Scanning...", both devices, then "Scan complete." on the fourth row. The
# click comes straight after a move, as a touchpad tap does: it must not be lost.
park
click 250 83
eventually 30 has_ink 16 163 100 16 || fail "no 'Scan complete.' row after 30 s"
park
sleep 0.3
shot "$work/scanned.png"
mkdir -p "$docs"
cp "$work/scanned.png" "$docs/screenshot.png"
pass "scan finished; screenshot in docs/screenshot.png"

# A click on the first device row opens its page, with the URL as the only argument.
click 60 133
eventually 10 test -s "$work/opened" || fail "clicking a device row opened nothing"
sleep 0.2
opened=$(cat "$work/opened")
[[ "$opened" == "1|http://10.213.7.37" ]] || fail "opened '$opened'"
pass "row click ran xdg-open $opened"

# Copy Address from the row's context menu, read back through the clipboard.
shot "$work/no-menu.png"
click 60 133 3
eventually 10 differs_from 300 "$work/no-menu.png" || fail "no context menu on a device row"
sleep 0.2
shot "$work/context.png"
click 100 "${COPY_Y:-170}"
eventually 10 clipboard_is "10.213.7.37" || fail "Copy Address gave '$(clipboard)'"
pass "Copy Address put 10.213.7.37 on the clipboard"

# Help, About: a dialog appears over the window and Return closes it.
park
sleep 0.3
shot "$work/before.png"
click 25 10
eventually 10 differs_from 300 "$work/before.png" "${help_menu[@]}" ||
  fail "the Help menu did not open"
sleep 0.2
click 50 56
park
eventually 10 differs_from 1000 "$work/before.png" "${dialog[@]}" || fail "the About dialog did not appear"
sleep 0.2
xdotool key --window "$wid" Return
eventually 10 matches 50 "$work/before.png" || fail "the About dialog did not close"
pass "Help > About opens a dialog; Return closes it"

# Another segment typed at full speed, every key pressed and let go at once, then Enter in
# the entry starts a sweep of it (nobody answers there).
click 200 58
xdotool key --window "$wid" ctrl+a
xdotool type --window "$wid" --delay 0 "10.213.9"
xdotool key --window "$wid" ctrl+a ctrl+c
eventually 10 clipboard_is "10.213.9" || fail "typed 10.213.9, the entry holds '$(clipboard)'"
xdotool key --window "$wid" Return
# The sweep clears the list: the device rows go, and nothing is there until its end.
eventually 4 no_ink 16 125 200 16 || fail "Enter in the entry started no sweep"
pass "typed 10.213.9 at full speed; Enter starts its sweep"

# Help, Quit while a scan runs: the program ends at once, with status 0.
park
sleep 0.5
shot "$work/scanning.png"
click 25 10
eventually 10 differs_from 300 "$work/scanning.png" "${help_menu[@]}" ||
  fail "the Help menu did not open during a scan"
sleep 0.2
click 40 78
start=$(date +%s%N)
for _ in $(seq 500); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.01; done
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
kill -0 "$app_pid" 2>/dev/null && fail "still running 5 s after Quit"
status=0
wait "$app_pid" || status=$?
((status == 0)) || fail "exit status $status after Quit"
[[ ! -s "$work/stderr" ]] || fail "wrote to stderr"
app_pid=
pass "Help > Quit during a scan ended the program in ${elapsed_ms} ms with status 0"
