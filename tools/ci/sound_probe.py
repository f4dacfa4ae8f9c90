#!/usr/bin/env python3
"""The sound check's hands and ears (tools/ci/sound_check.sh), standard library only.

Every time it notes is CLOCK_MONOTONIC, in seconds, appended to one event log as
"<label> <time> [<more>...]", so that keys, windows and sound share one clock:

  record OUT      records the sink's monitor (s16le, 2 channels, 44100 Hz) into OUT until
                  SIGTERM; OUT.times gets "<frames read> <time>" after every read
  yardstick LOG N plays silence through the server until SIGTERM, with N short clicks at the
                  start and N more at the end, and logs when each leaves the server by the
                  server's own latency figure: what puts the recording's samples on the clock
  keys LOG LABEL KEYSYMS N GAP HOLD [--jitter J]
                  N presses through XTEST, GAP (+- J) seconds apart, each held HOLD seconds,
                  taking the comma-separated KEYSYMS in turn;
                  logs when the X server had taken each press
  hold LOG LABEL KEYSYM down|up
  mark LOG LABEL  logs the time now
  window LOG LABEL NAME [TIMEOUT]
                  waits for a shown window whose name matches NAME (a regular expression) and
                  logs when it was first seen and when it was last looked for in vain; prints its id
  analyse ...     the checks; see analyse()
"""
import argparse
import array
import cmath
import ctypes
import math
import operator
import os
import random
import signal
import statistics
import subprocess
import sys
import threading
import time
import wave

RATE = 44100
CHANNELS = 2
FRAME_BYTES = 2 * CHANNELS


def now():
    return time.clock_gettime(time.CLOCK_MONOTONIC)


def note(log, label, *values):
    with open(log, "a") as f:
        f.write(" ".join([label] + [f"{v:.6f}" if isinstance(v, float) else str(v) for v in values]) + "\n")


# --- PulseAudio's simple API -------------------------------------------------------------------

class SampleSpec(ctypes.Structure):
    _fields_ = [("format", ctypes.c_int), ("rate", ctypes.c_uint32), ("channels", ctypes.c_uint8)]


class BufferAttr(ctypes.Structure):
    _fields_ = [(n, ctypes.c_uint32) for n in ("maxlength", "tlength", "prebuf", "minreq", "fragsize")]


PA_SAMPLE_S16LE = 3
PA_STREAM_PLAYBACK = 1
PA_STREAM_RECORD = 2
UNSET = 0xFFFFFFFF


def pulse_simple():
    lib = ctypes.CDLL("libpulse-simple.so.0")
    lib.pa_simple_new.restype = ctypes.c_void_p
    lib.pa_simple_new.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_int, ctypes.c_char_p, ctypes.c_char_p,
                                  ctypes.POINTER(SampleSpec), ctypes.c_void_p, ctypes.POINTER(BufferAttr),
                                  ctypes.POINTER(ctypes.c_int)]
    for name in ("pa_simple_read", "pa_simple_write"):
        getattr(lib, name).argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t, ctypes.POINTER(ctypes.c_int)]
    lib.pa_simple_get_latency.restype = ctypes.c_uint64
    lib.pa_simple_get_latency.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int)]
    lib.pa_simple_drain.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int)]
    lib.pa_simple_free.argtypes = [ctypes.c_void_p]
    return lib


def open_stream(lib, direction, device, name, attr):
    spec = SampleSpec(PA_SAMPLE_S16LE, RATE, CHANNELS)
    err = ctypes.c_int(0)
    s = lib.pa_simple_new(None, b"kv-sound-check", direction, device.encode() if device else None, name.encode(),
                          ctypes.byref(spec), None, ctypes.byref(attr), ctypes.byref(err))
    if not s:
        sys.exit(f"sound_probe: cannot open a {name} stream (pulse error {err.value})")
    return s


def record(args):
    lib = pulse_simple()
    # Small fragments: the server hands over what it mixed within a millisecond or two, and the
    # null sink, asked for that little latency by its monitor, mixes in steps as small.
    s = open_stream(lib, PA_STREAM_RECORD, args.device, "monitor",
                    BufferAttr(UNSET, UNSET, UNSET, UNSET, args.fragment_frames * FRAME_BYTES))
    # Read four fragments at a time: the read still returns as the last of them comes in, and
    # this side wakes up four times less often.
    chunk = 4 * args.fragment_frames * FRAME_BYTES
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    buf = ctypes.create_string_buffer(chunk)
    err = ctypes.c_int(0)
    frames = 0
    with open(args.out, "wb") as out, open(args.out + ".times", "w") as times:
        while not stop.is_set():
            if lib.pa_simple_read(s, buf, chunk, ctypes.byref(err)) < 0:
                sys.exit(f"sound_probe: reading the monitor failed (pulse error {err.value})")
            t = now()
            frames += chunk // FRAME_BYTES
            out.write(buf.raw)
            times.write(f"{frames} {t:.6f}\n")
    lib.pa_simple_free(s)


def yardstick(args):
    """Keeps a stream of silence going from start to end, so that the null sink mixes without a
    break (it hands its monitor nothing while no one plays), and writes a click instead of
    silence COUNT times at the start and COUNT times once SIGTERM came; right after a click is
    written, the server's latency figure says when its first sample leaves the server."""
    lib = pulse_simple()
    piece = 256
    s = open_stream(lib, PA_STREAM_PLAYBACK, None, "yardstick",
                    BufferAttr(UNSET, 1323 * FRAME_BYTES, UNSET, UNSET, UNSET))
    silence = bytes(piece * FRAME_BYTES)
    click = array.array("h", [20000, 20000] * 32 + [-20000, -20000] * 32).tobytes()
    click_frames = len(click) // FRAME_BYTES
    err = ctypes.c_int(0)
    ending = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: ending.set())
    # The first writes may wait a good while for the sink to start: the clicks are timed from
    # when the stream runs, each one GAP after the one before.
    due = now() + args.lead
    left = args.count
    closing = False
    while True:
        if left == 0:
            if closing:
                break
            if ending.is_set():
                closing = True
                left = args.count
                due = now() + args.lead
        if left and now() >= due:
            lib.pa_simple_write(s, click, len(click), ctypes.byref(err))
            t = now()
            latency = lib.pa_simple_get_latency(s, ctypes.byref(err)) / 1e6
            note(args.log, "click", t + latency - click_frames / RATE, latency)
            left -= 1
            due = t + args.gap
        elif lib.pa_simple_write(s, silence, len(silence), ctypes.byref(err)) < 0:
            sys.exit(f"sound_probe: writing to the server failed (pulse error {err.value})")
    for _ in range(int(0.2 * RATE / piece)):
        lib.pa_simple_write(s, silence, len(silence), ctypes.byref(err))
    lib.pa_simple_drain(s, ctypes.byref(err))
    lib.pa_simple_free(s)


# --- X -----------------------------------------------------------------------------------------

class Keyboard:
    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.t = ctypes.CDLL("libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.t.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.d = self.x.XOpenDisplay(None)
        if not self.d:
            sys.exit("sound_probe: no X display")

    def code(self, keysym):
        c = self.x.XKeysymToKeycode(self.d, self.x.XStringToKeysym(keysym.encode()))
        if c == 0:
            sys.exit(f"sound_probe: no key for {keysym}")
        return c

    def send(self, code, down):
        """Returns when the X server has taken the event (XSync waits for its reply)."""
        self.t.XTestFakeKeyEvent(self.d, code, 1 if down else 0, 0)
        self.x.XSync(self.d, 0)
        return now()


def keys(args):
    kb = Keyboard()
    codes = [kb.code(k) for k in args.keysym.split(",")]
    # The gaps vary, so that the presses fall at every point of the sound device's cycle.
    spacing = random.Random(args.count)
    for n in range(args.count):
        code = codes[n % len(codes)]
        t = kb.send(code, True)
        note(args.log, args.label, t)
        time.sleep(args.hold)
        kb.send(code, False)
        time.sleep(max(0.0, args.gap + spacing.uniform(-args.jitter, args.jitter) - args.hold))


def hold(args):
    kb = Keyboard()
    t = kb.send(kb.code(args.keysym), args.state == "down")
    note(args.log, args.label, t)


def mark(args):
    note(args.log, args.label, now())


def window(args):
    before = now()
    deadline = before + args.timeout
    while True:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", args.name],
                               capture_output=True, text=True).stdout.split()
        t = now()
        if found:
            note(args.log, args.label, t, before)
            print(found[0])
            return
        if t > deadline:
            sys.exit(f"sound_probe: no window named {args.name} within {args.timeout} s")
        before = t
        time.sleep(0.005)


# --- analysis ----------------------------------------------------------------------------------

def read_events(log):
    events = {}
    with open(log) as f:
        for line in f:
            parts = line.split()
            if parts:
                events.setdefault(parts[0], []).append([float(v) for v in parts[1:]])
    return events


class Recording:
    """The monitor's samples (left plus right) on the common clock."""

    def __init__(self, path):
        raw = array.array("h")
        with open(path, "rb") as f:
            raw.frombytes(f.read())
        self.mid = array.array("i", map(operator.add, raw[0::2], raw[1::2]))
        self.stamps = []
        with open(path + ".times") as f:
            for line in f:
                frames, t = line.split()
                self.stamps.append((int(frames), float(t)))
        # A read returns no sooner than its last sample was mixed: the earliest of "read time less
        # the samples before it" is where sample 0 stands on the clock (within a fragment). The
        # null sink's samples do not keep exactly to the system's clock (here they ran up to
        # 0.1 % fast), so that is taken for each second of recording and followed from one
        # second to the next; a second with few reads in it (the last) is left out.
        bins = {}
        for frames, t in self.stamps:
            k = frames // RATE
            c = t - frames / RATE
            count, best = bins.get(k, (0, None))
            bins[k] = (count + 1, (frames, c) if best is None or c < best[1] else best)
        full = max(count for count, _ in bins.values())
        self.knots = [best for k, (count, best) in sorted(bins.items()) if count >= full // 2]
        self.shift = 0.0  # set by the yardstick: from "mixed" to "left the server"

    def zero(self, i):
        """Where sample 0 stands on the clock, as seen around sample i."""
        knots = self.knots
        if i <= knots[0][0]:
            return knots[0][1]
        if i >= knots[-1][0]:
            return knots[-1][1]
        lo, hi = 0, len(knots) - 1
        while hi - lo > 1:
            m = (lo + hi) // 2
            if knots[m][0] <= i:
                lo = m
            else:
                hi = m
        (f0, c0), (f1, c1) = knots[lo], knots[hi]
        return c0 + (c1 - c0) * (i - f0) / (f1 - f0)

    def clock_fit(self):
        """The sink's clock against the system's: (parts per million fast, largest departure in s
        of any second's mark from that straight line)."""
        n = len(self.knots)
        if n < 3:
            return 0.0, 0.0
        xs = [f / RATE for f, _ in self.knots]
        ys = [c for _, c in self.knots]
        mx, my = sum(xs) / n, sum(ys) / n
        slope = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)
        worst = max(abs(y - (my + slope * (x - mx))) for x, y in zip(xs, ys))
        return -slope * 1e6, worst

    def time_of(self, i):
        return self.zero(i) + i / RATE + self.shift

    def index_of(self, t):
        # Two steps suffice: the clock's mark changes by well under a sample per second.
        i = int(round((t - self.shift - self.knots[0][1]) * RATE))
        for _ in range(2):
            i = int(round((t - self.shift - self.zero(i)) * RATE))
        return i


def calibrate(rec, clicks_logged):
    """Finds each yardstick click in the recording; returns the offsets (recording's clock less
    the server's word), their median becoming the recording's shift."""
    offsets = []
    for t_left, _latency in clicks_logged:
        lo = max(0, rec.index_of(t_left - 0.2))
        hi = min(len(rec.mid), rec.index_of(t_left + 0.2))
        # Every click's first loud sample after a quiet stretch; the nearest to its word counts.
        onsets, quiet_since = [], lo
        for i in range(lo, hi):
            if abs(rec.mid[i]) > 20000:
                if i - quiet_since > RATE // 100:
                    onsets.append(i)
                quiet_since = i
        if onsets:
            onset = min(onsets, key=lambda i: abs(rec.time_of(i) - t_left))
            offsets.append(rec.time_of(onset) - t_left)
    if offsets:
        rec.shift = -statistics.median(offsets)
    return offsets


def load_wave(path):
    with wave.open(path) as w:
        if w.getsampwidth() != 2:
            raise SystemExit(f"sound_probe: {path} is not 16-bit")
        data = array.array("h", w.readframes(w.getnframes()))
        channels = w.getnchannels()
        rate = w.getframerate()
    if channels == 2:
        data = array.array("h", map(lambda a, b: (a + b) // 2, data[0::2], data[1::2]))
    return data, rate


def fft(a, inverse=False):
    """Radix-2 FFT of a list whose length is a power of two."""
    n = len(a)
    a = [complex(v) for v in a]
    j = 0
    for i in range(1, n):
        bit = n >> 1
        while j & bit:
            j ^= bit
            bit >>= 1
        j |= bit
        if i < j:
            a[i], a[j] = a[j], a[i]
    sign = 1 if inverse else -1
    size = 2
    while size <= n:
        half = size // 2
        w = [cmath.exp(sign * 2j * math.pi * k / size) for k in range(half)]
        for start in range(0, n, size):
            for k in range(half):
                u = a[start + k]
                v = a[start + k + half] * w[k]
                a[start + k] = u + v
                a[start + k + half] = u - v
        size *= 2
    if inverse:
        a = [v / n for v in a]
    return a


def find_wave(rec, ref, ref_rate, start, end, ref_seconds=0.3, whiten=False):
    """Where the reference's first ref_seconds (from its first sound) best line up with the
    recording, for a first sample between the sample indices start and end: (index of the
    reference's sample 0 there, cosine similarity). The recording is brought down to the
    reference's rate by averaging; the similarity is taken against the recording's own level in
    each window, so that loud music lowers it but cannot make it."""
    step = RATE // ref_rate
    if step < 1 or RATE % ref_rate:
        raise SystemExit("sound_probe: reference rate must divide 44100")
    first = next((i for i, v in enumerate(ref) if abs(v) > 300), 0)
    r = list(ref[first:first + int(ref_rate * ref_seconds)])
    r_norm = math.sqrt(sum(v * v for v in r))
    n = len(r)
    start = max(0, start + first * step)
    end = min(len(rec.mid) - n * step, end + first * step)
    if end <= start or r_norm == 0:
        return None, 0.0
    seg = rec.mid[start:end + n * step]
    if step > 1:
        seg = list(map(lambda *v: sum(v), *(seg[k::step] for k in range(step))))
    if whiten:
        # Differences weigh the treble up: the music's weight lies low, an effect's attack does not.
        seg = [b - a for a, b in zip([seg[0]] + list(seg[:-1]), seg)]
        r = [b - a for a, b in zip([r[0]] + r[:-1], r)]
        r_norm = math.sqrt(sum(v * v for v in r))
    lags = len(seg) - n + 1
    size = 1
    while size < len(seg) + n:
        size *= 2
    spectrum = [a * b.conjugate() for a, b in zip(fft(list(seg) + [0] * (size - len(seg))), fft(r + [0] * (size - n)))]
    dots = fft(spectrum, inverse=True)
    squares = [0.0]
    for v in seg:
        squares.append(squares[-1] + v * v)
    best, best_at = -2.0, None
    for lag in range(lags):
        energy = squares[lag + n] - squares[lag]
        if energy <= 0:
            continue
        c = dots[lag].real / (r_norm * math.sqrt(energy))
        if c > best:
            best, best_at = c, lag
    if best_at is None:
        return None, 0.0
    return start + best_at * step - first * step, best


def tone_envelope(x, hertz, window):
    """The level of x at the given pitch, over a sliding window of that many samples, centred:
    env[k] is about sample k."""
    w = 2 * math.pi * hertz / RATE
    i_part = [v * math.cos(w * k) for k, v in enumerate(x)]
    q_part = [v * math.sin(w * k) for k, v in enumerate(x)]
    env = [0.0] * (window // 2)
    si = sum(i_part[:window])
    sq = sum(q_part[:window])
    for k in range(len(x) - window):
        env.append(2 * math.hypot(si, sq) / window)
        si += i_part[k + window] - i_part[k]
        sq += q_part[k + window] - q_part[k]
    return env


def measure_tone(rec, t_from, t_to, hertz):
    """The first tone at about that pitch between the two times: (start time, length s, pitch
    Hz, level), or None."""
    lo = rec.index_of(t_from)
    hi = min(len(rec.mid), rec.index_of(t_to))
    x = rec.mid[lo:hi]
    if len(x) < 2000:
        return None
    # Found with a 5 ms window, narrow enough in pitch to keep most of the music out...
    coarse = tone_envelope(x, hertz, 220)
    peak = max(coarse)
    if peak <= 0:
        return None
    first = next(k for k, v in enumerate(coarse) if v > 0.5 * peak)
    # ...and measured with a two-period window. The tone fades in and out: where each ramp
    # crosses half the tone's level does not move with the window's (symmetric) smoothing, and
    # is the steepest, least disturbed point. The ramp's own length comes from its 25 % and 75 %
    # points; the tone begins half a ramp before its half-way point and ends half a ramp after.
    a = max(0, first - 600)
    b = min(len(x), first + 2600)
    fine = tone_envelope(x[a:b], hertz, int(round(2 * RATE / hertz)))
    top = statistics.median(v for v in fine if v > 0.5 * max(fine))  # the level of the flat middle
    # The tone is the longest stretch above half its level; the music may dip it below for a
    # moment (less than a millisecond), which does not end it.
    runs = []
    for k, v in enumerate(fine):
        if v > 0.5 * top:
            if runs and k - runs[-1][1] <= RATE // 1000:
                runs[-1][1] = k
            else:
                runs.append([k, k])
    if not runs:
        return None
    r0, r1 = max(runs, key=lambda r: r[1] - r[0])
    if r0 < 1 or r1 >= len(fine) - 1:
        return None

    def passes(level, k, direction, below):
        """From k in the given direction, where the envelope first goes below (or above) level,
        in samples, interpolated between the two samples either side."""
        edge = level * top
        while 0 < k < len(fine) - 1 and (fine[k] > edge if below else fine[k] < edge):
            k += direction
        inner = fine[k - direction]
        frac = (inner - edge) / (inner - fine[k]) if inner != fine[k] else 0.0
        return k - direction + direction * frac

    up50 = passes(0.5, r0, -1, True)
    rise = 2 * (passes(0.75, r0, 1, False) - passes(0.25, r0 - 1, -1, True))
    down50 = passes(0.5, r1, 1, True)
    fall = 2 * (passes(0.25, r1 + 1, 1, True) - passes(0.75, r1, -1, False))
    start = up50 - rise / 2
    end = down50 + fall / 2
    # The pitch: the strongest component of the flat middle, looked for between 70 % and 130 % of
    # the expected pitch (a Hann-windowed DFT, refined to 1 Hz).
    m0, m1 = a + int(up50 + rise / 2), a + int(down50 - fall / 2)
    mid = x[m0:m1]
    n = len(mid)
    if n < 64:
        return None
    hann = [0.5 - 0.5 * math.cos(2 * math.pi * k / (n - 1)) for k in range(n)]
    y = [v * h for v, h in zip(mid, hann)]

    def power(f):
        w = 2 * math.pi * f / RATE
        re = sum(v * math.cos(w * k) for k, v in enumerate(y))
        im = sum(v * math.sin(w * k) for k, v in enumerate(y))
        return re * re + im * im

    coarse_f = max(range(int(0.7 * hertz), int(1.3 * hertz), 20), key=power)
    pitch = max(range(coarse_f - 20, coarse_f + 21), key=power)
    return rec.time_of(lo + a + start), (end - start) / RATE, pitch, top


def decode_mp3(path, seconds):
    """The start of an MP3 file, decoded by sox, as 44100 Hz left plus right."""
    raw = subprocess.run(["sox", path, "-t", "raw", "-e", "signed", "-b", "16", "-c", "2", "-r", str(RATE), "-",
                          "trim", "0", str(seconds)], capture_output=True, check=True).stdout
    a = array.array("h")
    a.frombytes(raw[:len(raw) // 4 * 4])
    return array.array("i", map(operator.add, a[0::2], a[1::2]))


def spread(values):
    return f"min {min(values):.1f} / median {statistics.median(values):.1f} / max {max(values):.1f}"


def analyse(args):
    ev = read_events(args.log)
    rec = Recording(args.recording)
    failures = []

    def check(ok, what):
        print(("ok    " if ok else "FAIL  ") + what)
        if not ok:
            failures.append(what)

    # The clock. Each yardstick click must be found, and all at the same offset.
    offsets = calibrate(rec, ev.get("click", []))
    ppm, worst = rec.clock_fit()
    check(worst <= 0.003, f"clock: the sink's samples keep to a straight line against the clock within "
                          f"{1000 * worst:.1f} ms (its clock runs {ppm:.0f} ppm fast)")
    check(len(offsets) == len(ev.get("click", [])) and len(offsets) >= 6,
          f"clock: {len(offsets)} of {len(ev.get('click', []))} yardstick clicks found in the recording")
    if offsets:
        o = [1000 * (v - statistics.median(offsets)) for v in offsets]
        check(max(o) - min(o) <= 5.0,
              f"clock: the yardstick clicks, at the start and the end, agree within {max(o) - min(o):.1f} ms "
              f"(the monitor hears a sound {1000 * rec.shift:.1f} ms before the server lets it go)")

    # When the game's stream ran dry (the server's log, up to the line it had reached just
    # before the game was stopped), on the probe's clock.
    dry_times = []
    stream_created = False
    if args.pulse_log:
        with open(args.pulse_log, errors="replace") as f:
            lines = f.read().splitlines()[:int(ev["pulse-log"][0][0])]
        created = [k for k, line in enumerate(lines) if "Created input" in line and '"Audio Stream"' in line]
        stream_created = bool(created)
        pulse_start = ev["pulse-start"][0][0]
        for line in (lines[created[0]:] if created else []):
            if "underrun of 'Audio Stream'" not in line:
                continue
            try:
                dry_times.append(pulse_start + float(line[1:line.index("|")]))
            except ValueError:
                continue

    def wave(path):
        return load_wave(os.path.join(args.program, path))

    def heard(ref, t_from, t_to, whiten=True, seconds=0.3):
        at, c = find_wave(rec, *ref, rec.index_of(t_from), rec.index_of(t_to), seconds, whiten)
        return (rec.time_of(at) if at is not None else None), c

    # a. The intro's music: the start of intro.mp3 (decoded here by sox) is looked for in the
    # recording from the program's start, which gives when it began, and must then play on for
    # two seconds, sample for sample, a quarter of a second at a time. A stream that ran dry
    # delays what follows by its gap: each quarter is looked for a little after the one before,
    # and a quarter the server says a gap fell in is left out (the underruns are counted below).
    started = ev["start"][0][0]
    seen, last_unseen = ev["intro-window"][0]
    music = decode_mp3(os.path.join(args.program, "intro.mp3"), 3)
    at, c = heard((music, RATE), started, seen + 1.5, whiten=False, seconds=0.1)
    check(at is not None and c >= 0.9, f"intro music: intro.mp3's opening found in the recording (match {c:.2f})")
    if at is not None:
        quarter = RATE // 4
        t = at
        matches = []
        left_out = 0
        broken = False
        for k in range(8):
            ref = music[k * quarter:(k + 1) * quarter]
            i = rec.index_of(t)
            # Where a broken quarter matched best says little about where the next one begins:
            # that one is looked for a tenth of a second either way.
            before = RATE // 10 if broken else RATE // 200
            j, m = find_wave(rec, ref, RATE, i - before, i + RATE // 10, 0.25)
            if j is None:
                matches.append(0.0)
                break
            t_piece = rec.time_of(j)
            broken = any(t - 0.02 <= d <= t_piece + 0.27 for d in dry_times) and m < 0.9
            if broken:
                left_out += 1
            else:
                matches.append(m)
            t = t_piece + 0.25
        check(len(matches) + left_out == 8 and min(matches, default=0) >= 0.9 and left_out <= 2,
              f"intro music: its first 2 s play on unbroken (worst quarter's match "
              f"{min(matches, default=0):.3f}" + (f", {left_out} broken by the stream running dry" if left_out else "")
              + ")")
        check(at - seen <= 1.0,
              f"intro music: heard {1000 * (at - seen):.0f} ms after the intro window was seen (seen within "
              f"{1000 * (seen - last_unseen):.0f} ms of appearing, {1000 * (seen - started):.0f} ms after the start)")
    # Nothing sounds before the program does.
    quiet = rec.mid[max(0, rec.index_of(started - 0.25)):rec.index_of(started)]
    check(len(quiet) > 0 and max(map(abs, quiet)) < 100, "intro music: silence before the program started")

    # The game's stream never ran dry while it played: the server says so in its log, up to
    # the line it had reached just before the game was stopped.
    if args.pulse_log:
        # Each told by when it came, as seconds after the nearest event before it.
        marks = sorted((v[0], label) for label, values in ev.items() for v in values
                       if label not in ("click", "pulse-log", "pulse-start"))
        when = []
        for t in dry_times:
            before = [m for m in marks if m[0] <= t]
            if before:
                when.append(f"{before[-1][1]} +{t - before[-1][0]:.2f} s")
        # A busy machine may now and then hold the game's sound thread up for longer than the
        # buffer lasts; a sound that keeps breaking up runs dry again and again.
        check(stream_created and len(dry_times) <= args.max_underruns,
              f"stream: the game's stream ran dry {len(dry_times)} times while it played "
              f"(at most {args.max_underruns})" + (f": {', '.join(when)}" if when else ""))

    # c. The piano: each press of "a" gives one tone, 2600 Hz lasting 20 ms.
    lat_piano = []
    tones = []
    for (t_key,) in ev.get("piano-key", []):
        m = measure_tone(rec, t_key - 0.005, t_key + 0.25, 2600)
        if m is None:
            continue
        tones.append(m)
        lat_piano.append(1000 * (m[0] - t_key))
    presses = len(ev.get("piano-key", []))
    check(presses >= 5 and len(tones) == presses, f"piano: {len(tones)} tones found for {presses} presses of \"a\"")
    if tones:
        pitches = [m[2] for m in tones]
        lengths = [1000 * m[1] for m in tones]
        check(all(abs(p - 2600) <= 52 for p in pitches), f"piano: pitch {spread(pitches)} Hz (2600 Hz +- 2 %)")
        check(all(17 <= v <= 23 for v in lengths), f"piano: length {spread(lengths)} ms (20 ms +- 3)")
        check(all(v > 0 for v in lat_piano), "piano: every tone starts after its key")

    # b. Firing: the fire key held in a mission brings the hits' explosions (splode.wav); none is
    # heard from the mission's start until the key goes down. The mission's music is loud: the
    # sounds are told by their shape (see find_wave), and the same measure must find nothing
    # where the sound cannot be.
    splode = wave(os.path.join("sound", "splode.wav"))
    fire_down, fire_up, mission = ev["fire-down"][0][0], ev["fire-up"][0][0], ev["mission"][0][0]
    at, c = heard(splode, fire_down, fire_up + 0.5)
    check(at is not None and c >= args.match and at > fire_down,
          f"fire: an explosion (sound/splode.wav) heard {1000 * (at - fire_down) if at else float('nan'):.0f} ms "
          f"after the fire key went down (match {c:.2f}, {args.match:.2f} needed)")
    _, c = heard(splode, mission, fire_down)
    check(c < args.match, f"fire: none heard in the {fire_down - mission:.0f} s of the mission before the key "
                          f"(best match {c:.2f})")

    # 4. One-shot effects after a key: the title menu's step (menu.wav) and the special key
    # (special.wav, which the key itself plays), each looked for from just before its key to
    # 200 ms after. A press whose sound the server says was broken by the stream running dry is
    # left out (the underruns are counted above), at most two of each.
    latencies = {"piano tone": lat_piano}
    for label, path in (("menu-key", os.path.join("sound", "menu.wav")), ("special-key", "special.wav")):
        ref = wave(path)
        lat, matches = [], []
        broken = 0
        for (t_key,) in ev.get(label, []):
            at, c = heard(ref, t_key - 0.01, t_key + 0.2)
            if at is not None and c >= args.match:
                lat.append(1000 * (at - t_key))
                matches.append(c)
            elif any(t_key <= d <= t_key + 0.5 for d in dry_times):
                broken += 1
            else:
                matches.append(c)
        n = len(ev.get(label, []))
        check(n >= 5 and len(lat) + broken == n and broken <= 2,
              f"{path}: heard after {len(lat)} of {n} presses (match {min(matches) if matches else 0:.2f} at worst)"
              + (f", {broken} broken by the stream running dry" if broken else ""))
        if lat:
            check(min(lat) > 0, f"{path}: each starts after its key")
        latencies[os.path.basename(path)] = lat
    _, c = heard(wave("special.wav"), fire_up + 0.1, ev["special-key"][0][0] - 0.02)
    check(c < args.match, f"special.wav: not heard in the mission before the special key (best match {c:.2f})")

    print("latency, from the key taken by the X server to the sound leaving the sound server, ms:")
    for name, lat in latencies.items():
        if lat:
            print(f"  {name:12s} {spread(lat)}  (each: {' '.join(f'{v:.0f}' for v in lat)})")
            if args.target:
                check(statistics.median(lat) <= args.target, f"{name}: median latency within {args.target:.0f} ms")
    if failures:
        print(f"sound check: {len(failures)} failed")
        return 1
    print("sound check: all passed")
    return 0


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = p.add_subparsers(dest="command", required=True)
    r = sub.add_parser("record")
    r.add_argument("out")
    r.add_argument("--device", default="kv.monitor")
    r.add_argument("--fragment-frames", type=int, default=64)
    c = sub.add_parser("yardstick")
    c.add_argument("log")
    c.add_argument("count", type=int)
    c.add_argument("--gap", type=float, default=0.15)
    c.add_argument("--lead", type=float, default=0.3)
    k = sub.add_parser("keys")
    for a in ("log", "label", "keysym"):
        k.add_argument(a)
    k.add_argument("count", type=int)
    k.add_argument("gap", type=float)
    k.add_argument("hold", type=float)
    k.add_argument("--jitter", type=float, default=0.0, help="each gap up to this much longer or shorter")
    h = sub.add_parser("hold")
    for a in ("log", "label", "keysym"):
        h.add_argument(a)
    h.add_argument("state", choices=("down", "up"))
    m = sub.add_parser("mark")
    m.add_argument("log")
    m.add_argument("label")
    w = sub.add_parser("window")
    for a in ("log", "label", "name"):
        w.add_argument(a)
    w.add_argument("timeout", type=float, nargs="?", default=10.0)
    an = sub.add_parser("analyse")
    an.add_argument("recording")
    an.add_argument("log")
    an.add_argument("program")
    an.add_argument("--pulse-log", help="the server's debug log, for the game's stream's underruns")
    an.add_argument("--max-underruns", type=int, default=10, help="how often the game's stream may run dry")
    an.add_argument("--match", type=float, default=0.15, help="least similarity for a sound heard")
    an.add_argument("--target", type=float, default=0.0, help="fail a median latency above this many ms (0: report)")
    args = p.parse_args()
    handler = {"record": record, "yardstick": yardstick, "keys": keys, "hold": hold, "mark": mark, "window": window,
               "analyse": analyse}[args.command]
    sys.exit(handler(args) or 0)


if __name__ == "__main__":
    main()
