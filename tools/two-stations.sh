#!/usr/bin/env bash
# Two stations on one PC: zq2sim serves modules A (ID 01) and B (ID 05) with the
# repeater 0A between them; two copies of zq2eval, each in its own folder, are driven
# on a private X display the way a person would (keys and clicks), exchange a
# bulletin and a 20,000-byte JPEG over the route 0A, and each window is photographed.
# At the end B's received test.jpg is compared with the file A sent.
#
#   tools/two-stations.sh [--docs]     (make two-stations runs it after make build)
#   ZQ2SIM_ARGS="--loss 0.1" tools/two-stations.sh    (a lossy air)
#
# Builds nothing: it uses build/release (or build/test) as it is. Needs Xvfb, xdotool,
# ImageMagick (convert, import) — a demonstration, not part of make test.
# Screenshots go to build/two-stations/shots; with --docs they are copied to docs/.
#
# The controls without a keyboard path are clicked at fixed points of the 512 × 728
# main window (the designed size, placed at the top left of the display without a
# window manager); the screenshots show whether they still hit.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
COPY_TO_DOCS=0
[ "${1:-}" = "--docs" ] && COPY_TO_DOCS=1
for d in build/release build/test; do
    if [ -x "$ROOT/$d/zq2eval" ] && [ -x "$ROOT/$d/zq2sim" ]; then BIN="$ROOT/$d"; break; fi
done
[ -n "${BIN:-}" ] || { echo "no zq2eval/zq2sim build: run make build first" >&2; exit 1; }
for tool in Xvfb xdotool import convert cmp; do
    command -v "$tool" > /dev/null || { echo "$tool is missing" >&2; exit 1; }
done

RUN="$ROOT/build/two-stations"
SHOTS="$RUN/shots"
rm -rf "$RUN"
mkdir -p "$SHOTS"
PIDS=()
# shellcheck disable=SC2317  # run by the trap
cleanup() {
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do kill "${PIDS[i]}" 2> /dev/null || true; done
    wait 2> /dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM
say() { printf '== %s\n' "$*"; }

# A display of our own: Xvfb picks a free number and writes it to fd 3.
exec 3> "$RUN/display"
Xvfb -displayfd 3 -screen 0 1100x760x24 -nolisten tcp > "$RUN/xvfb.log" 2>&1 &
PIDS+=($!)
exec 3>&-
for _ in $(seq 50); do [ -s "$RUN/display" ] && break; sleep 0.1; done
DISPLAY=":$(head -n1 "$RUN/display")"
export DISPLAY
unset QT_QPA_PLATFORM
say "display $DISPLAY"

# The two modules; their links name the terminals in each station's settings.
# shellcheck disable=SC2086  # ZQ2SIM_ARGS: extra options, e.g. "--loss 0.1 --seed 3"
"$BIN/zq2sim" --link "$RUN" ${ZQ2SIM_ARGS:-} > "$RUN/zq2sim.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 50); do [ -L "$RUN/zq2-b" ] && break; sleep 0.1; done
cat "$RUN/zq2sim.log"

# A 20,000-byte JPEG: the best quality that fits, then a comment segment right after
# the start-of-image marker (a readable text, repeated) fills it up to exactly 20,000.
make_jpeg() {
    local out=$1 raw="$RUN/raw.jpg" q size fill
    for q in $(seq 95 -1 40); do
        convert -size 400x300 -seed 7 plasma:fractal -blur 0x1 -fill white -stroke black \
            -strokewidth 2 -pointsize 40 -gravity center -annotate +0+0 'A to B over 0A' \
            -sampling-factor 2x2 -quality "$q" "$raw"
        size=$(stat -c %s "$raw")
        [ "$size" -le 19996 ] && break
    done
    fill=$((19996 - size))
    {
        head -c 2 "$raw"
        printf '\xff\xfe'
        printf '%b' "\\x$(printf %02x $(((fill + 2) >> 8)))\\x$(printf %02x $(((fill + 2) & 255)))"
        printf "%.${fill}s" "$(printf 'ZQ-2 two stations: A to B over the repeater 0A. %.0s' $(seq 400))"
        tail -c +3 "$raw"
    } > "$out"
    rm -f "$raw"
}

# Each station: its own folder with the program, its icon and its settings, the port
# being the station's module. Received files land in that folder.
start_station() {
    local s=$1 dir="$RUN/station-$1"
    mkdir -p "$dir"
    cp "$BIN/zq2eval" "$BIN/zq2eval.png" "$dir/"
    sed "s|^Port=.*|Port=$RUN/zq2-$(tr 'AB' 'ab' <<< "$s")|" "$BIN/zq2eval.ini" > "$dir/zq2eval.ini"
    (cd "$dir" && exec ./zq2eval > "$RUN/zq2eval-$s.log" 2>&1) &
    PIDS+=($!)
    eval "PID_$s=$!"
}

# The visible window of a process whose title matches, waiting up to $3 tenths of a
# second (default 100); on failure the screen is kept in failed.png.
window_of() {
    local pid=$1 name=$2 tries=${3:-100} w
    for _ in $(seq "$tries"); do
        # Dialogs carry their title only in _NET_WM_NAME, which the name search misses.
        for w in $(xdotool search --onlyvisible --pid "$pid" 2> /dev/null || true); do
            if xdotool getwindowname "$w" 2> /dev/null | grep -Eq -- "$name"; then
                echo "$w"
                return
            fi
        done
        sleep 0.1
    done
    import -window root "$RUN/failed.png" 2> /dev/null || true
    echo "no window '$name' of process $pid (screen in $RUN/failed.png)" >&2
    return 1
}

# click WINDOW "X Y"
click() {
    local x y
    read -r x y <<< "$2"
    xdotool mousemove --window "$1" "$x" "$y" click 1
    sleep 0.4
}
focus() { xdotool windowfocus --sync "$1"; sleep 0.2; }
shot() { import -window "$1" "$SHOTS/$2.png"; echo "   $2.png"; }

# Fixed points in the main window (x y).
SAMPLES_TAB="133 86"
BULLETIN_TAB="48 111"
FILE_TAB="160 111"
ROUTE_R1="73 684"
ROUTE_TARGET="463 684"
BULLETIN_INPUT="255 352"
COLOUR_MAGENTA="120 380"
JPEG_BUTTON="55 147"
FILE_SEND="450 147"
RX_LAMP="485,316"

# A route cell: the hexadecimal keypad opens, the value is typed and Enter is "OK".
set_cell() {
    local pid=$1 w=$2 point=$3 value=$4 pad=
    # A click while the program is still busy opening the port can go amiss: again.
    for _ in 1 2 3 4 5; do
        click "$w" "$point"
        pad=$(window_of "$pid" 'HEX number input panel' 30 2> /dev/null) && break
    done
    [ -n "$pad" ] || { echo "the keypad did not open" >&2; return 1; }
    focus "$pad"
    xdotool type "$value"
    xdotool key Return
    sleep 0.4
}

# Caution "O K", the first model, the port of the settings, route 0A to the peer, and
# the samples page.
prepare_station() {
    local s=$1 x=$2 target=$3 pid w caution
    pid=$(eval echo "\$PID_$s")
    caution=$(window_of "$pid" '^zq2eval$')
    focus "$caution"
    xdotool key Return
    w=$(window_of "$pid" 'ZQ-2')
    xdotool windowmove --sync "$w" "$x" 0
    focus "$w"
    xdotool key Down  # the model list has the focus: first model
    sleep 0.5
    xdotool key Tab space  # the port button
    sleep 3                # the open sequence's answers
    set_cell "$pid" "$w" "$ROUTE_R1" 0A
    set_cell "$pid" "$w" "$ROUTE_TARGET" "$target"
    click "$w" "$SAMPLES_TAB"
    eval "WIN_$s=$w"
}

say "stations"
# One after the other: without a window manager both windows open at the top left,
# the later one over the earlier, so A moves aside before B starts.
start_station A
prepare_station A 0 05
start_station B
prepare_station B 560 01

say "bulletin"
click "$WIN_A" "$BULLETIN_TAB"
click "$WIN_B" "$BULLETIN_TAB"
click "$WIN_A" "$COLOUR_MAGENTA"
click "$WIN_A" "$BULLETIN_INPUT"
focus "$WIN_A"
xdotool key ctrl+a BackSpace
xdotool type --delay 40 'Hello B, this is A over 0A'
xdotool key Return
sleep 3
shot "$WIN_A" two-stations-bulletin-A
shot "$WIN_B" two-stations-bulletin-B

say "file"
JPEG="$RUN/station-A/photo.jpg"
make_jpeg "$JPEG"
echo "   $(stat -c %s "$JPEG") bytes: $JPEG"
click "$WIN_A" "$FILE_TAB"
click "$WIN_B" "$FILE_TAB"
click "$WIN_A" "$JPEG_BUTTON"
OPEN=$(window_of "$PID_A" '^Open$')
focus "$OPEN"
xdotool type "$JPEG"
xdotool key Return
sleep 1
click "$WIN_A" "$FILE_SEND"
sleep 30
shot "$WIN_A" two-stations-file-sending-A
# B shows the file only once it is complete; while packets arrive its Rx lamp blinks
# (200 ms per packet), so B is photographed at a moment the lamp is lit.
for _ in $(seq 100); do
    import -window "$WIN_B" "$RUN/b.png"
    rgb=$(convert "$RUN/b.png" -depth 8 -format "%[fx:int(255*p{$RX_LAMP}.r)] %[fx:int(255*p{$RX_LAMP}.g)]" info:)
    read -r red green <<< "$rgb"
    [ "$green" -gt 150 ] && [ "$red" -lt 100 ] && break
    sleep 0.05
done
cp "$RUN/b.png" "$SHOTS/two-stations-file-sending-B.png"
echo "   two-stations-file-sending-B.png"
RECEIVED="$RUN/station-B/test.jpg"
# Until B has the file, or A shows a message (a transfer given up) beside its window.
for _ in $(seq 600); do
    [ -f "$RECEIVED" ] && break
    [ "$(xdotool search --onlyvisible --pid "$PID_A" 2> /dev/null | grep -vc "^$WIN_A\$")" -gt 0 ] && break
    sleep 1
done
sleep 3
import -window root "$SHOTS/two-stations-screen.png"
shot "$WIN_A" two-stations-file-done-A
shot "$WIN_B" two-stations-file-done-B

say "result"
if [ ! -f "$RECEIVED" ]; then
    # On a lossy air A may give up ("ACK信号が受信できないため…", see two-stations-screen.png).
    echo "B has no test.jpg: the transfer did not complete" >&2
    result=1
elif cmp "$JPEG" "$RECEIVED"; then
    echo "B's test.jpg is byte-identical to the $(stat -c %s "$JPEG")-byte file A sent"
    result=0
else
    echo "B's test.jpg differs from the file A sent" >&2
    result=2
fi
if [ "$COPY_TO_DOCS" = 1 ]; then
    cp "$SHOTS"/two-stations-[bf]*.png "$ROOT/docs/"
    echo "screenshots copied to docs/"
fi
exit "$result"
