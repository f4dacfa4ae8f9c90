# Shell functions for the tools that drive the real game window under a virtual X display, as a
# player would; sourced by them and handed to the display's shell with `declare -f`.

# A screenshot of the whole display, as OUT/NAME.png.
snap() { xwd -root -silent | convert xwd:- "$out/$1.png"; }

# Clicks at a point given in the window's own client pixels, whatever factor it is shown at:
#   click_at WINDOW X Y CLIENT_WIDTH
click_at() {
  local win=$1 x=$2 y=$3 cw=$4 w
  w=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ {split($2, g, "x"); print g[1]}')
  xdotool mousemove --window "$win" $((x * w / cw)) $((y * w / cw)) click 1
}
