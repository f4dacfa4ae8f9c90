#!/usr/bin/env bash
# Builds the Debian package and checks it as a player's machine would have it:
#   - the desktop entry, the software-centre data and the manuals pass their validators, and
#     lintian finds no error;
#   - installed with apt, an ordinary user with a new empty home folder plays the bot's mission to
#     its victory from /usr/games: the report and the replay land in ~/.local/share/korvane, the
#     replay plays back, and nothing under /usr changed;
#   - the installed game opens its intro under a virtual display, and F12 saves its picture;
#   - purged, nothing of the package is left but the player's own folder.
# Leaves the intro's picture and the tools' reports in build-package/. Needs root (it installs).
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$PWD
[ "$(id -u)" -eq 0 ] || { echo "package check: needs root (it installs and purges the package)" >&2; exit 1; }
bash tools/package/build.sh >/dev/null
deb=$(ls "$top"/build-package/korvane_*.deb)
out=$top/build-package
fail() { echo "package check: $*" >&2; exit 1; }

echo "package check: $(basename "$deb")"
desktop-file-validate assets/desktop/net.korvane.Korvane.desktop
appstreamcli validate --no-net assets/desktop/net.korvane.Korvane.metainfo.xml >"$out/appstream.txt" ||
  { cat "$out/appstream.txt"; fail "appstreamcli found problems"; }
for page in assets/man/korvane.6 assets/man/korvane-headless.6; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done
# lintian does not like root, but reads the package the same way.
status=0
lintian --fail-on error "$deb" >"$out/lintian.txt" 2>&1 || status=$?
grep -v 'running with root' "$out/lintian.txt" || true
[ "$status" -eq 0 ] || fail "lintian found errors"

# A player: an ordinary user with a new, empty home folder.
player=korvane-player
id "$player" >/dev/null 2>&1 || useradd --no-create-home --shell /bin/sh "$player"
home=$(mktemp -d /tmp/korvane-home.XXXXXX)
chown "$player": "$home"
chmod 700 "$home"
as_player() { runuser -u "$player" -- env -i HOME="$home" PATH=/usr/games:/usr/bin:/bin SDL_AUDIODRIVER=dummy "$@"; }
cleanup() {
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq korvane >/dev/null 2>&1 || true
  rm -rf "$home"
  userdel "$player" >/dev/null 2>&1 || true
}
trap cleanup EXIT

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
[ -x /usr/games/korvane ] && [ -x /usr/games/korvane-headless ] || fail "the programs are not in /usr/games"
# The desktop took the replay file type and the menu entry that opens it.
grep -q '^[0-9]*:application/x-korvane-replay:\*\.kvr$' /usr/share/mime/globs2 || fail "the .kvr file type is not known"
grep -q '^application/x-korvane-replay=net.korvane.Korvane.desktop;' /usr/share/applications/mimeinfo.cache ||
  fail "no menu entry opens .kvr files"
stamp=$(mktemp)
sleep 1

# The bot flies the main game to its victory from the installed runner.
(cd "$home" && as_player korvane-headless --play --bot --nodeath --seed 7) || fail "the installed runner failed"
data=$home/.local/share/korvane
grep -q '"Last Boss  : Destroyed"' "$data/HiScore.txt" || fail "no victory report in $data/HiScore.txt"
replay=$(ls "$data"/replays/main-*.kvr 2>/dev/null | head -1)
[ -n "$replay" ] || fail "no replay in $data/replays"
as_player korvane-headless --replay "$replay" --verify || fail "the kept replay does not play back"
[ "$(stat -c %U "$data/HiScore.txt")" = "$player" ] || fail "the report is not the player's"

# The real program opens its intro; F12 keeps its picture among the player's files.
as_player xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  korvane & game=$!
  sleep 4
  xdotool search --sync --name "Captain Korvane" windowfocus --sync key F12
  sleep 1
  kill $game; wait $game' >"$out/intro.log" 2>&1 || { cat "$out/intro.log"; fail "the installed game did not run under a display"; }
shot=$(ls "$data"/screenshots/*.png 2>/dev/null | grep -v -- '-[0-9]*x[0-9]*\.png$' | head -1)
[ -n "$shot" ] || { cat "$out/intro.log"; fail "no picture of the intro in $data/screenshots"; }
cp "$shot" "$out/installed-intro.png"

# A player's folder that cannot be made: one line naming it, and nothing written instead.
if as_player korvane-headless --data-dir /usr/share/games/korvane/saves --play --until 100 2>"$out/refused.txt"; then
  fail "a folder under /usr was taken for the player's files"
fi
[ "$(wc -l <"$out/refused.txt")" -eq 1 ] && grep -q '/usr/share/games/korvane/saves' "$out/refused.txt" ||
  { cat "$out/refused.txt"; fail "no one-line message naming the folder"; }
status=0
as_player korvane --data-dir /usr/share/games/korvane/saves 2>"$out/refused-window.txt" || status=$?
[ "$status" -eq 1 ] && grep -q '/usr/share/games/korvane/saves' "$out/refused-window.txt" ||
  { cat "$out/refused-window.txt"; fail "korvane did not refuse the folder (status $status)"; }

# Nothing under /usr was written: the package's files are as installed, and no file is newer.
dpkg --verify korvane || fail "dpkg --verify: the package's files changed"
changed=$(find /usr -newer "$stamp" -not -type d 2>/dev/null | head)
[ -z "$changed" ] || fail "files under /usr changed while the game ran: $changed"
rm -f "$stamp"

echo "package check: the player's files:"
(cd "$home" && find . -path ./.cache -prune -o -print | sort | sed 's/^/  /')
for f in custom.cfg HiScore.txt data.dat; do
  printf '  %s: %s\n' "$f" "$(head -c 60 "$data/$f" | head -1 | tr -d '\r' | cat -v)"
done
printf '  %s: %s\n' "$(basename "$replay")" "$(head -2 "$replay" | tr '\n' ' ')"

# Purged, nothing of the package is left; the player's folder stays theirs.
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print substr($6, 2)}')
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq korvane >/dev/null
for f in $files /usr/share/games/korvane /usr/share/doc/korvane; do
  [ ! -e "$f" ] || fail "left after purge: $f"
done
[ -f "$data/HiScore.txt" ] || fail "the purge took the player's folder"
echo "package check: passed"
