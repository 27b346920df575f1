#!/bin/bash
# Exit time of the main program, by hand: how long the process runs on after its main window has left
# the display, for a user who closes the window (Ctrl+Q here; a display without a window manager has no
# Alt+F4, and both end in the same close of the window) or a session that ends it (SIGTERM, what a
# logout sends: fourth argument "term"). Each round starts the program afresh with a
# home of its own (no first-run wizard, no start page) and a page given on the command line; rounds
# with "design" first switch that page to the Design view, which starts the web engine. Prints each
# round and the median of each kind: the time from Ctrl+Q to the window leaving the display (the
# closing of the documents and views), and from then to the end of the process. An optional third
# argument names the page to open instead of the small generated one (html-10m.html of
# bench/make-corpus.sh: a large page held by Design); a fifth the kinds of round to run (default
# "source design"). SETTLE overrides the seconds given each view to load (a loaded machine takes a
# 10 MB page into Design in well over the 30 s given by default). Run under a display, pinned to two
# cores, e.g.
#   taskset -c 2,3 xvfb-run -a -s "-screen 0 1280x900x24" bench/exit-time.sh build/bin/tamvex 5 \
#       build/bench-corpus/html-10m.html term design
set -u
program=$(readlink -f "${1:?the tamvex program}")
rounds=${2:-5}
ending=${4:-ctrlq}
kinds=${5:-source design}
page=$(mktemp --suffix=.html)
if [ -n "${3:-}" ]; then
    cp "$3" "$page"
else
    {
        echo '<!DOCTYPE html><html><head><title>Exit</title></head><body>'
        for i in $(seq 1 2000); do echo "<p>Paragraph $i with <b>bold</b> and <a href=\"p$i.html\">a link</a>.</p>"; done
        echo '</body></html>'
    } >"$page"
fi
# Seconds to wait for the page to load in each view: a large page takes longer.
settle=${SETTLE:-$(($(stat -c %s "$page") > 2000000 ? 30 : 4))}

now_ms() { date +%s%3N; }

# One round: start, wait for the window, optionally switch to Design, close, time the rest.
round() {
    local kind=$1 home
    home=$(mktemp -d)
    for d in XDG_CONFIG_HOME XDG_DATA_HOME XDG_RUNTIME_DIR TAMVEX_HOME TMPDIR; do mkdir -p "$home/$d"; done
    chmod 700 "$home/XDG_RUNTIME_DIR"
    mkdir -p "$home/XDG_CONFIG_HOME/Velmora Software"
    printf 'VELMORA-SETTINGS\t1\nK\nK\tGeneral\nS\tVersion\t4.0\nS\tShowStartPage\t0\nEND\n' \
        >"$home/XDG_CONFIG_HOME/Velmora Software/Tamvex.settings"
    env XDG_CONFIG_HOME="$home/XDG_CONFIG_HOME" XDG_DATA_HOME="$home/XDG_DATA_HOME" \
        XDG_RUNTIME_DIR="$home/XDG_RUNTIME_DIR" TAMVEX_HOME="$home/TAMVEX_HOME" TMPDIR="$home/TMPDIR" \
        QTWEBENGINE_DISABLE_SANDBOX=1 "$program" "$page" >/dev/null 2>&1 &
    local pid=$!
    xdotool search --sync --onlyvisible --name "Tamvex 4.0 - " >/dev/null 2>&1
    # Without a window manager the keys go to the window under the pointer: the editor's.
    xdotool mousemove 400 300 click 1
    sleep "$settle"
    if [ "$kind" = design ]; then
        xdotool key ctrl+2
        sleep "$settle"
    fi
    local asked gone ended
    asked=$(now_ms)
    if [ "$ending" = term ]; then kill -TERM "$pid"; else xdotool key ctrl+q; fi
    while xdotool search --onlyvisible --name "Tamvex 4.0 - " >/dev/null 2>&1; do sleep 0.01; done
    gone=$(now_ms)
    while kill -0 "$pid" 2>/dev/null; do sleep 0.01; done
    ended=$(now_ms)
    wait "$pid" 2>/dev/null
    rm -rf "$home"
    echo "$((gone - asked)) $((ended - gone))"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

echo "load: $(uptime)"
echo "page: $(stat -c %s "$page") bytes"
for kind in $kinds; do
    closing=()
    after=()
    for r in $(seq 1 "$rounds"); do
        read -r close rest < <(round "$kind")
        echo "$kind round $r: ${close} ms from $ending to the window leaving the display, ${rest} ms from then" \
            "to the end of the process"
        closing+=("$close")
        after+=("$rest")
    done
    echo "$kind median: $(printf '%s\n' "${closing[@]}" | median) ms to the window leaving," \
        "$(printf '%s\n' "${after[@]}" | median) ms from then to the end"
done
rm -f "$page"
