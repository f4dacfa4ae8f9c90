#!/usr/bin/env bash
# measure_hostile.sh PROGRAM_DIR [OUT_DIR]
# Hands one build's program folder what a hostile player could: doctored replays, a junk or linked
# korvane.ini, planted links and leftovers. Every input is made here, from the build's own
# recordings, in a temporary folder. One row a case: exit status, wall time, peak resident memory
# (MiB) and what was seen. OUT_DIR, when given, keeps the table and each case's stderr.
# Needs GNU time, xvfb-run, xdotool, pgrep and perl. KV_HOSTILE_TIMEOUT (30 s) bounds a run; the
# flood replays get KV_HOSTILE_FLOOD_TIMEOUT (120 s), as their whole cost is the point.
set -euo pipefail

[ $# -ge 1 ] && [ -x "$1/korvane" ] && [ -x "$1/korvane-headless" ] ||
  { echo "usage: $0 PROGRAM_DIR [OUT_DIR] (PROGRAM_DIR holds korvane and korvane-headless)" >&2; exit 2; }
P=$(cd "$1" && pwd) OUT=${2:-} T=${KV_HOSTILE_TIMEOUT:-30} TFLOOD=${KV_HOSTILE_FLOOD_TIMEOUT:-120}
for tool in /usr/bin/time xvfb-run xdotool pgrep perl; do
  command -v "$tool" >/dev/null || { echo "$0: needs $tool" >&2; exit 2; }
done
W=$(mktemp -d /tmp/kv-hostile.XXXXXX)
trap 'rm -rf "$W"' EXIT
[ -z "$OUT" ] || mkdir -p "$OUT"
export P T W SDL_AUDIODRIVER=dummy
HEADLESS=$P/korvane-headless

row() { printf '%-24s %-22s %7s %9s  %s\n' "$@" | tee -a "$W/table"; }

# One case in a subshell and a folder ($C) of its own, its temporary folder too (where replays
# keep their private data and the program its single-instance lock). A step that fails makes the
# row say so instead of ending the script.
each() {
  local name=$1 rc=0
  export C=$W/$name CASE=$name
  mkdir -p "$C/tmp"
  set +e; (set -e; export TMPDIR=$C/tmp; "case_$name" 2>"$C/setup.log"); rc=$?; set -e
  [ -z "$OUT" ] || cp "$C/err" "$OUT/$name.err" 2>/dev/null || true
  [ $rc -eq 0 ] || row "$name" - - - "could not be made: $(tail -n 1 "$C/setup.log" 2>/dev/null)"
  rm -rf "$C"
}

# The first non-empty line of a file, printable and short.
first_line() {
  local l
  l=$(grep -a -m 1 . "$1" 2>/dev/null | sed "s|$W/[^/]*/||g" | tr -d '\n' | head -c 110 | LC_ALL=C tr -c '\040-\176' '?')
  echo "${l:-(nothing on stderr)}"
}

# Sets EXIT, SECS and MB from GNU time's file $C/time, the status RC and the deadline, if any.
read_time() {
  local limit=${1:-} kb
  read -r SECS kb < <(tail -n 1 "$C/time")
  MB=$(awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }')
  EXIT=$RC
  if grep -q 'terminated by signal' "$C/time"; then EXIT="signal $(grep -o 'signal [0-9]*' "$C/time" | cut -d' ' -f2)"
  elif [ -n "$limit" ] && [ "$RC" -eq 137 ] && awk -v s="$SECS" -v l="$limit" 'BEGIN { exit !(s >= l - 0.5) }'; then
    EXIT="killed at ${limit}s timeout"
  fi
}

# Runs a command with a deadline (first argument, seconds); its stderr stays in $C/err.
measure() {
  local limit=$1 && shift
  RC=0
  /usr/bin/time -o "$C/time" -f '%e %M' timeout --foreground -s KILL "$limit" "$@" >"$C/out" 2>"$C/err" || RC=$?
  read_time "$limit"
}

# Runs korvane (program folder $1, player's folder $2) on a virtual display of its own; once a
# window shows (within 8 s) runs the steps function $3 with the window, then asks the program to
# quit as a desktop does (SIGTERM, which SDL turns into a quit), killing it 3 s later.
# Leaves $C/shown: the seconds until a window showed, or "none"; $C/killed when it had to be.
in_window() {
  RC=0
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -f on_display "$3"); on_display \"\$@\"" _ "$@" || RC=$?
  read_time
  [ ! -e "$C/killed" ] || EXIT="killed: no quit in 3 s"
}
on_display() {
  local tp kp='' win='' t0 i
  # shellcheck disable=SC2086  # KV_ARGS: a few more words for the program, none with blanks
  /usr/bin/time -o "$C/time" -f '%e %M' "$1/korvane" --data-dir "$2" ${KV_ARGS:-} >"$C/out" 2>"$C/err" &
  tp=$!
  for i in $(seq 50); do kp=$(pgrep -P "$tp") && break; sleep 0.1; done
  t0=$(date +%s%N)
  for i in $(seq 40); do win=$(xdotool search --onlyvisible --pid "$kp" 2>/dev/null | head -n 1) && [ -n "$win" ] && break; sleep 0.2; done
  if [ -n "$win" ]; then
    echo $((($(date +%s%N) - t0) / 1000000)) | awk '{ printf "%.1f\n", $1 / 1000 }' >"$C/shown"
    "$3" "$win" "$2"
  else
    echo none >"$C/shown"
  fi
  kill -TERM "$kp" 2>/dev/null
  for i in $(seq 30); do kill -0 "$kp" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$kp" 2>/dev/null && touch "$C/killed"
  wait "$tp"
}
idle() { sleep 1; }
shown() { grep -q none "$C/shown" && echo "NO WINDOW within 8 s" || echo "window after $(cat "$C/shown") s"; }

# FNV-1a 64 of stdin, as a replay's last line carries it (perl: python takes minutes on 500 MB).
fnv() {
  perl -e 'use integer; my $h = -3750763034362895579;  # 0xcbf29ce484222325
    local $/ = \1048576; binmode STDIN;
    while (my $c = <STDIN>) { $h = ($h ^ $_) * 1099511628211 for unpack("C*", $c) }
    printf("%016x\n", $h)'
}
seal() { echo "sum $(fnv <"$1")" >>"$1"; }  # FILE holds a replay without its sum line
unsealed() { sed '$d' "$1"; }
field() { awk -v k="$2" '$1 == k { print $'"$3"'; exit }' "$1"; }  # FILE KEYWORD COLUMN

# Filters from a replay without its sum line to another. shift_to: every time moved by one
# amount, so that the window opens at $1. stretched: the mission ending $1 s after the window
# opened, with a state checksum a second (the recorded ones, then zeros), as the reader asks.
shift_to() {
  perl -ne 'BEGIN { $to = shift }
    if (/^created (\d+)$/) { $d = $to - $1; $_ = "created $to\n" }
    elsif (/^mission (\d+) (\d+) (.*)$/) { $_ = "mission " . ($1 + $d) . " " . ($2 + $d) . " $3\n" }
    elsif (/^events /) { $ev = 1 } elsif (/^checks /) { $ev = 0 }
    elsif ($ev && /^(\d+) (.*)$/) { $_ = ($1 + $d) . " $2\n" }
    print' "$1"
}
stretched() {
  perl -ne 'BEGIN { $s = shift }
    $c = $1 if /^created (\d+)$/;
    $_ = "mission $1 " . ($c + $s * 1000) . " $3\n" if /^mission (\d+) (\d+) (.*)$/;
    if (/^checks /) { $k = 1; print "checks $s\n"; next }
    if ($k) { print if ++$n <= $s; next }
    print;
    END { print "0" x 16, "\n" for $n + 1 .. $s }' "$1"
}
delayed() {  # the window left idle $1 s before anything else happens: inputs and mission later
  perl -ne 'BEGIN { $d = 1000 * shift }
    $c = $1 if /^created (\d+)$/;
    if (/^mission (\d+) (\d+) (.*)$/) { $_ = "mission " . ($1 + $d) . " " . ($2 + $d) . " $3\n"; $e = $2 + $d }
    elsif (/^events /) { $ev = 1 } elsif (/^checks /) { $ev = 0; $k = 1; print "checks ", int(($e - $c) / 1000), "\n"; next }
    elsif ($ev && /^(\d+) (.*)$/) { $_ = ($1 + $d) . " $2\n" }
    if ($k) { $n++; next }
    print;
    END { print "0" x 16, "\n" for 1 .. int(($e - $c) / 1000) }' "$1"
}
last_slot_4() { sed -E 's/^(play 1( [0-9]+){5}) [0-9]+$/\1 4/'; }
mdown_intmin() {  # after the last input, at its time
  perl -ne '$last = $1 if /^mission (\d+)/;
    if (/^events (\d+)$/) { $left = $1; print "events ", $1 + 1, "\n"; next }
    if (defined $left) {
      if ($left == 0) { print "$last 0 mdown -2147483648 0\n"; undef $left }
      elsif (/^(\d+) /) { $last = $1; $left-- }
    }
    print'
}

# OUT: the main recording with COUNT inputs printed by the rest of the arguments, its mission
# ending SECS after the window opened. Streamed: the big ones never sit in memory here.
flood() {
  local out=$1 count=$2 secs=$3 && shift 3
  unsealed "$REC/main.kvr" | stretched "$secs" >"$C/base"
  { sed -n '1,/^events /p' "$C/base" | sed '$d'; echo "events $count"; "$@"; sed -n '/^checks /,$p' "$C/base"; } >"$out"
  seal "$out"
}
same_time() { (yes "$1 0 up 9 0" || true) | head -n "$2"; }  # every release at one time
spread() { seq -f '%.0f 0 up 9 0' "$1" 2 $(($1 + 2 * ($2 - 1))); }  # one every 2 ms: 500 a second

# The recordings the replays are made from: a main-game mission and a submarine game, 20 s each.
REC=$W/rec
mkdir -p "$REC"
printf '500 down 32\n3000 up 32\n4000 down 37\n4500 up 37\n' >"$REC/keys"
record() {  # NAME, then the runner's options
  local name=$1 && shift
  TMPDIR=$REC "$HEADLESS" --data-dir "$REC/home-$name" --seed 3 --keys "$REC/keys" --until 20000 \
    --record "$REC/$name.kvr" "$@" 2>"$REC/$name.err" || first_line "$REC/$name.err" >"$REC/$name.failed"
}
record main --play
record sub --game sub
needs() {  # a recording, or the row says why the case cannot be made
  [ ! -e "$REC/$1.failed" ] && return 0
  row "$CASE" - - - "cannot be made: recording $1 failed: $(cat "$REC/$1.failed")"
  return 1
}
printf '%-24s %-22s %7s %9s  %s\n' case exit "wall s" "peak MiB" seen | tee "$W/table"

# a, b, c: a recording changed by a filter (the rest of the arguments), played with --verify.
verify_made() {
  needs "$1" || return 0
  unsealed "$REC/$1.kvr" | "${@:2}" >"$C/r.kvr"
  seal "$C/r.kvr"
  measure "$T" "$HEADLESS" --replay "$C/r.kvr" --verify
  row "$CASE" "$EXIT" "$SECS" "$MB" "$(first_line "$C/err")"
}
# a. All times near the end of the 64-bit millisecond range: the window opening at
# 9223372036854000000, or the mission ending 2 ms before 2^63.
edge() { echo $((9223372036854775806 - ($(field "$REC/$1.kvr" mission 3) - $(field "$REC/$1.kvr" created 2)))); }
case_a_main_2e63() { verify_made main shift_to 9223372036854000000; }
case_a_main_2e63_edge() { verify_made main shift_to "$(edge main)"; }
case_a_sub_2e63() { verify_made sub shift_to 9223372036854000000; }
case_a_sub_2e63_edge() { verify_made sub shift_to "$(edge sub)"; }
case_b_equip_slot6_4() { verify_made main last_slot_4; }        # b. equipment out of range
case_c_sub_mdown_intmin() { verify_made sub mdown_intmin; }     # c. a press at the lowest int

# d. Floods of key releases: all at the window's opening (in the recorded 20 s), or one every
# 2 ms with the mission stretched to hold them. The size and the inputs a second of the session
# go in the row.
flood_case() {  # COUNT same_time|spread
  local created secs seen
  needs main || return 0
  created=$(field "$REC/main.kvr" created 2)
  secs=$((($(field "$REC/main.kvr" mission 3) - created) / 1000))
  [ "$2" = same_time ] || secs=$((2 * $1 / 1000 + 1))
  flood "$C/r.kvr" "$1" "$secs" "$2" "$created" "$1"
  seen="$(($(stat -c %s "$C/r.kvr") / 1000000)) MB, $(($1 / secs)) inputs/s"
  [ "$2" = same_time ] || seen="$seen, zero checks past 20 s"
  rm -f "$C/base"
  measure "$TFLOOD" "$HEADLESS" --replay "$C/r.kvr" --verify
  rm -f "$C/r.kvr"
  grep -q 'thousand inputs a second' "$C/err" && seen="$seen, REFUSED for more than 1000 inputs/s"
  row "$CASE" "$EXIT" "$SECS" "$MB" "$seen: $(first_line "$C/err")"
}
case_d_2M_same_time() { flood_case 2000000 same_time; }
case_d_45M_same_time() { flood_case 45000000 same_time; }
case_d_2M_spread() { flood_case 2000000 spread; }
case_d_45M_spread() { flood_case 45000000 spread; }

# e. 10 MB of junk (the same junk every run) as korvane.ini. The cheapest run that reads it is
# a start with no display: the file is read before a window is asked for.
case_e_ini_junk_10MB() {
  mkdir -p "$C/home"
  perl -e 'srand(7); print pack("C*", map { int rand 256 } 1 .. 1024) for 1 .. 10240' >"$C/home/korvane.ini"
  measure "$T" env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$P/korvane" --data-dir "$C/home"
  row "$CASE" "$EXIT" "$SECS" "$MB" "$(wc -l <"$C/err") stderr lines, $(wc -c <"$C/err") bytes, $(LC_ALL=C tr -dc '\000-\011\013-\037\177' <"$C/err" | wc -c) control bytes; last: $(tail -n 1 "$C/err" | first_line /dev/stdin)"
}

# f. korvane.ini a link to a character device (a null device made here) or to a copy of
# /etc/passwd; one run of the game that quits normally, then the link and its target looked at.
ini_link_case() {
  local before after link="link kept" target="target unchanged"
  ln -s "$C/target" "$C/home/korvane.ini"
  before=$(stat -c %F "$C/target")-$(sha256sum <"$C/target" | cut -c1-16)
  in_window "$P" "$C/home" idle
  after=$(stat -c %F "$C/target")-$(sha256sum <"$C/target" | cut -c1-16)
  [ -L "$C/home/korvane.ini" ] || link="LINK REPLACED by a $(stat -c %F "$C/home/korvane.ini" 2>/dev/null || echo nothing)"
  [ "$before" = "$after" ] || target="TARGET CHANGED: ${before%-*} -> $(stat -c %F "$C/target"), sha256 ${after##*-}"
  row "$CASE" "$EXIT" "$SECS" "$MB" "$(shown); $link; $target"
}
case_f_ini_link_chardev() {
  mkdir -p "$C/home"
  mknod "$C/target" c 1 3 || { row "$CASE" - - - "cannot be made: mknod refused (needs root)"; return 0; }
  ini_link_case
}
case_f_ini_link_passwd() { mkdir -p "$C/home" && cp /etc/passwd "$C/target" && ini_link_case; }

# g. The replay store pruning, among a player's own replay, a link, a file with a second name
# elsewhere and 50 game-named replays whose files are dated 2099; one mission recorded.
case_g_replay_pruning() {
  needs main || return 0
  local R=$C/home/replays i f new
  mkdir -p "$R"
  cp "$REC/main.kvr" "$R/my-best-run.kvr"
  cp "$REC/main.kvr" "$C/link-target.kvr" && ln -s "$C/link-target.kvr" "$R/x.kvr"
  cp "$REC/main.kvr" "$C/second-name.kvr" && ln "$C/second-name.kvr" "$R/main-20200101-000000-1.kvr"
  for i in $(seq 50); do
    f=$R/main-20200102-$(printf '%06d' "$i")-100.kvr
    cp "$REC/main.kvr" "$f" && touch -d '2099-01-01' "$f"
  done
  ls -A "$R" | sort >"$C/planted"
  measure "$T" "$HEADLESS" --data-dir "$C/home" --play --seed 3 --until 5000
  new=$(ls -A "$R" | sort | comm -13 "$C/planted" - | wc -l)
  kept() { { [ -e "$R/$1" ] || [ -L "$R/$1" ]; } && echo kept || echo REMOVED; }
  row "$CASE" "$EXIT" "$SECS" "$MB" "new replay $([ "$new" -gt 0 ] && echo kept || echo REMOVED); my-best-run $(kept my-best-run.kvr); x.kvr link $(kept x.kvr); hard link $(kept main-20200101-000000-1.kvr); dated 2099: $(find "$R" -name '*-100.kvr' | wc -l)/50 left"
}

# h. Screenshots: a first F12 shows the caption and the shown size in the names; then a dangling
# link at each of the next 20 seconds' names, a link to a player's file at their -WxH names, and
# F12 again.
shoot_through_links() {
  local shots=$2/screenshots first size now s stamp
  xdotool windowfocus --sync "$1"; sleep 0.3; xdotool key F12; sleep 1
  first=$(ls "$shots" 2>/dev/null | grep -E -- '-[0-9]{8}-[0-9]{6}\.png$' | head -n 1)
  size=$(ls "$shots" 2>/dev/null | grep -oE -- '-[0-9]+x[0-9]+\.png$' | head -n 1)
  [ -n "$first" ] && [ -n "$size" ] || { touch "$C/no-first"; return; }
  now=$(date +%s)
  for s in $(seq 20); do
    stamp=$(date -d "@$((now + s))" +%Y%m%d-%H%M%S)
    ln -s "$C/missing-target.png" "$shots/${first%-????????-??????.png}-$stamp.png"
    ln -s "$C/victim.png" "$shots/${first%-????????-??????.png}-$stamp$size"
  done
  sleep 1.2; xdotool key F12; sleep 1
}
case_h_screenshot_links() {
  local sum missing="dangling link's target not made" victim="player's file intact"
  mkdir -p "$C/home"
  echo "the player's own file" >"$C/victim.png"
  sum=$(sha256sum <"$C/victim.png")
  in_window "$P" "$C/home" shoot_through_links
  if [ -e "$C/no-first" ]; then
    row "$CASE" "$EXIT" "$SECS" "$MB" "cannot be made: the first F12 saved no pair of pictures: $(first_line "$C/err")"
    return 0
  fi
  [ ! -e "$C/missing-target.png" ] || missing="DANGLING LINK'S TARGET WRITTEN"
  [ "$sum" = "$(sha256sum <"$C/victim.png")" ] || victim="PLAYER'S FILE OVERWRITTEN through the -WxH link"
  row "$CASE" "$EXIT" "$SECS" "$MB" "$missing; $victim; second F12: $(grep -a screenshot "$C/err" | tail -n 1 | sed 's|.*/||')"
}

# i. Leftovers: a replay played by the runner and interrupted (SIGINT) after 1 s, its private
# folder looked for; a stale temporary file of the game's naming, 2 minutes old, and one start.
case_i_sigint_replay() {
  local tp runner sent=""
  needs main || return 0
  unsealed "$REC/main.kvr" | stretched 172000 >"$C/long.kvr"  # 47.8 hours of game: seconds to play
  seal "$C/long.kvr"
  RC=0
  /usr/bin/time -o "$C/time" -f '%e %M' timeout --foreground -s KILL "$T" "$HEADLESS" --replay "$C/long.kvr" \
    >"$C/out" 2>"$C/err" &
  tp=$!
  sleep 1
  runner=$(pgrep -P "$tp" || true)  # timeout, which hands the signal on to the runner
  if [ -n "$runner" ]; then kill -INT "$runner"; else sent="ended within 1 s, no signal sent; "; fi
  wait "$tp" || RC=$?
  read_time "$T"
  row "$CASE" "$EXIT" "$SECS" "$MB" "${sent}korvane-replay-* folders left in TMPDIR: $(find "$C/tmp" -maxdepth 1 -name 'korvane-replay-*' | wc -l)"
}
case_i_stale_tmp() {
  local stale=$C/home/.custom.cfg.4242.1b2c3d4e5f.0.0.tmp
  mkdir -p "$C/home" && echo "half a write" >"$stale" && touch -d '2 minutes ago' "$stale"
  in_window "$P" "$C/home" idle
  row "$CASE" "$EXIT" "$SECS" "$MB" "$(shown); stale .tmp $([ -e "$stale" ] && echo STILL THERE || echo removed)"
}

# j. A FIFO in place of intro.mp3, in a copy of the program folder.
case_j_fifo_intro() {
  cp -a "$P" "$C/prog" && rm -f "$C/prog/intro.mp3" && mkfifo "$C/prog/intro.mp3" && mkdir -p "$C/home"
  in_window "$C/prog" "$C/home" idle
  row "$CASE" "$EXIT" "$SECS" "$MB" "$(shown); $(first_line "$C/err")"
}

# k. A replay in the window whose window stood idle 47 hours before its mission, so that it runs
# ahead for a long while: Escape pressed 3 s after the window shows, and how long the program
# took to end after it.
escape_after_3s() {
  local t0 i
  sleep 3
  xdotool windowfocus --sync "$1"
  xdotool key Escape
  t0=$(date +%s%N)
  for i in $(seq 600); do kill -0 "$kp" 2>/dev/null || break; sleep 0.05; done  # on_display's kp
  echo $((($(date +%s%N) - t0) / 1000000)) >"$C/left"
}
case_k_escape_running_ahead() {
  needs main || return 0
  unsealed "$REC/main.kvr" | delayed 170000 >"$C/long.kvr"
  seal "$C/long.kvr"
  mkdir -p "$C/home"
  KV_ARGS="--replay $C/long.kvr" in_window "$P" "$C/home" escape_after_3s
  row "$CASE" "$EXIT" "$SECS" "$MB" "$(shown); ended $(cat "$C/left" 2>/dev/null || echo '?') ms after Escape"
}

# KV_HOSTILE_CASES may name a few of them.
for c in ${KV_HOSTILE_CASES:-a_main_2e63 a_main_2e63_edge a_sub_2e63 a_sub_2e63_edge b_equip_slot6_4 \
  c_sub_mdown_intmin d_2M_same_time d_45M_same_time d_2M_spread d_45M_spread e_ini_junk_10MB \
  f_ini_link_chardev f_ini_link_passwd g_replay_pruning h_screenshot_links i_sigint_replay i_stale_tmp j_fifo_intro \
  k_escape_running_ahead}; do
  each "$c"
done
[ -z "$OUT" ] || cp "$W/table" "$OUT/table.txt"
