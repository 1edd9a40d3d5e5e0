"""A small synthesiser for the game's sound effects and music (standard library only).

Everything is mono 16-bit 44100 Hz. Signals are lists of floats in -1..1. Randomness is seeded per
sound, so every build writes the same files.
"""
import array
import math
import random
import wave

RATE = 44100
TAU = 2 * math.pi


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def n_samples(seconds):
    return max(1, int(seconds * RATE))


# ---- oscillators ----------------------------------------------------------------------

def osc(kind, phase):
    """One sample of a wave at a phase measured in cycles."""
    p = phase % 1.0
    if kind == "sine":
        return math.sin(TAU * p)
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    if kind == "pulse":
        return 1.0 if p < 0.25 else -1.0
    if kind == "saw":
        return 2.0 * p - 1.0
    if kind == "triangle":
        return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
    raise ValueError(kind)


def tone(freq, seconds, kind="sine", freq_end=None, curve=1.0, vibrato=0.0, vib_rate=6.0):
    """A tone whose frequency glides from freq to freq_end (curve > 1 glides late)."""
    n = n_samples(seconds)
    out, phase = [0.0] * n, 0.0
    f1 = freq if freq_end is None else freq_end
    for i in range(n):
        t = i / n
        f = freq + (f1 - freq) * (t ** curve)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * vib_rate * i / RATE)
        phase += f / RATE
        out[i] = osc(kind, phase)
    return out


def noise(seconds, seed=1):
    rnd = random.Random(seed)
    return [rnd.uniform(-1.0, 1.0) for _ in range(n_samples(seconds))]


def fm(freq, seconds, ratio=2.0, index=2.0, index_decay=4.0):
    """A bell-like two-operator FM tone."""
    n = n_samples(seconds)
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        idx = index * math.exp(-index_decay * t)
        out[i] = math.sin(TAU * freq * t + idx * math.sin(TAU * freq * ratio * t))
    return out


def pluck(freq, seconds, seed=1):
    """Karplus-Strong string: a noise burst in a damped delay line."""
    rnd = random.Random(seed)
    period = max(2, int(RATE / freq))
    line = [rnd.uniform(-1.0, 1.0) for _ in range(period)]
    n = n_samples(seconds)
    out = [0.0] * n
    idx = 0
    for i in range(n):
        cur = line[idx]
        nxt = line[(idx + 1) % period]
        line[idx] = 0.498 * (cur + nxt)
        out[i] = cur
        idx = (idx + 1) % period
    return out


# ---- shaping ------------------------------------------------------------------------------

def env(sig, attack=0.005, decay=0.0, sustain=1.0, release=0.05, hold=None):
    """ADSR over the signal's own length; hold is the time the release starts (default: end - release)."""
    n = len(sig)
    a, d, r = int(attack * RATE), int(decay * RATE), int(release * RATE)
    rel_start = n - r if hold is None else min(n, int(hold * RATE))
    out = [0.0] * n
    for i in range(n):
        if i < a:
            g = i / max(1, a)
        elif i < a + d:
            g = 1.0 - (1.0 - sustain) * (i - a) / max(1, d)
        else:
            g = sustain
        if i >= rel_start:
            g *= max(0.0, 1.0 - (i - rel_start) / max(1, r))
        out[i] = sig[i] * g
    return out


def decay_env(sig, rate, attack=0.002):
    """Exponential decay: rate is e-foldings per second."""
    a = int(attack * RATE)
    return [s * min(1.0, i / max(1, a)) * math.exp(-rate * i / RATE) for i, s in enumerate(sig)]


def fade(sig, fade_in=0.003, fade_out=0.01):
    n = len(sig)
    fi, fo = int(fade_in * RATE), int(fade_out * RATE)
    out = list(sig)
    for i in range(min(fi, n)):
        out[i] *= i / fi
    for i in range(min(fo, n)):
        out[n - 1 - i] *= i / fo
    return out


def lowpass(sig, cutoff):
    """One-pole low-pass; cutoff in Hz (a number or a function of the sample index)."""
    out, y = [0.0] * len(sig), 0.0
    for i, x in enumerate(sig):
        c = cutoff(i) if callable(cutoff) else cutoff
        k = 1.0 - math.exp(-TAU * c / RATE)
        y += k * (x - y)
        out[i] = y
    return out


def highpass(sig, cutoff):
    low = lowpass(sig, cutoff)
    return [x - l for x, l in zip(sig, low)]


def gain(sig, g):
    return [s * g for s in sig]


def mix(*parts):
    """Sums (offset seconds, signal, gain) triples, or plain signals at 0."""
    items = []
    for p in parts:
        items.append(p if isinstance(p, tuple) else (0.0, p, 1.0))
    n = max(int(off * RATE) + len(sig) for off, sig, _ in items)
    out = [0.0] * n
    for off, sig, g in items:
        o = int(off * RATE)
        for i, s in enumerate(sig):
            out[o + i] += s * g
    return out


def concat(*sigs):
    out = []
    for s in sigs:
        out.extend(s)
    return out


def ring(sig, freq):
    return [s * math.sin(TAU * freq * i / RATE) for i, s in enumerate(sig)]


def crush(sig, steps):
    return [round(s * steps) / steps for s in sig]


def normalize(sig, peak=0.89):
    top = max((abs(s) for s in sig), default=0.0)
    return sig if top == 0 else [s * peak / top for s in sig]


def write_wav(path, sig, peak=0.89):
    sig = normalize(sig, peak)
    data = array.array("h", (max(-32767, min(32767, int(s * 32767))) for s in sig))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


# ---- music ------------------------------------------------------------------------------

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
    "pentatonic": [0, 2, 4, 7, 9],
}


def midi(name):
    """'C4' -> 60; accidentals '#' and 'b'."""
    base = NOTE_NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        base += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return base + 12 * (int(rest) + 1)


def hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


class Instrument:
    """Renders one note (midi number, seconds) to a signal; results are cached per note."""

    def __init__(self, render):
        self.render = render
        self.cache = {}

    def note(self, pitch, seconds):
        key = (pitch, round(seconds, 4))
        if key not in self.cache:
            self.cache[key] = self.render(pitch, seconds)
        return self.cache[key]


def _lead(pitch, seconds):
    f = hz(pitch)
    sig = mix((0, tone(f, seconds + 0.08, "pulse", vibrato=0.004), 0.5),
              (0, tone(f * 1.003, seconds + 0.08, "triangle"), 0.5))
    return env(lowpass(sig, 3500), attack=0.01, decay=0.08, sustain=0.7, release=0.08)


def _bell(pitch, seconds):
    return decay_env(fm(hz(pitch), seconds + 0.6, ratio=3.5, index=1.5, index_decay=6), 3.5)


def _bass(pitch, seconds):
    f = hz(pitch)
    sig = mix((0, tone(f, seconds + 0.03, "saw"), 0.6), (0, tone(f / 2, seconds + 0.03, "sine"), 0.6))
    return env(lowpass(sig, 700), attack=0.005, decay=0.1, sustain=0.8, release=0.03)


def _pad(pitch, seconds):
    f = hz(pitch)
    sig = mix((0, tone(f * 0.996, seconds + 0.3, "saw"), 0.33), (0, tone(f * 1.004, seconds + 0.3, "saw"), 0.33),
              (0, tone(f * 2, seconds + 0.3, "triangle"), 0.2))
    return env(lowpass(sig, 1400), attack=0.25, sustain=1.0, release=0.3)


def _pluck(pitch, seconds):
    return decay_env(lowpass(pluck(hz(pitch), seconds + 0.4, seed=pitch), 5000), 2.2)


def _marimba(pitch, seconds):
    f = hz(pitch)
    sig = mix((0, tone(f, 0.6, "sine"), 0.8), (0, tone(f * 4, 0.6, "sine"), 0.15))
    return decay_env(sig, 7.0)


def _kick(pitch, seconds):
    return decay_env(tone(150, 0.35, "sine", freq_end=45, curve=0.4), 9.0)


def _snare(pitch, seconds):
    body = decay_env(tone(190, 0.25, "triangle"), 20)
    hiss = decay_env(highpass(noise(0.25, seed=7), 1500), 14)
    return mix((0, body, 0.5), (0, hiss, 0.7))


def _hat(pitch, seconds):
    return gain(decay_env(highpass(noise(0.08, seed=3), 7000), 45), 0.6)


def _shaker(pitch, seconds):
    return gain(env(highpass(noise(0.09, seed=5), 5000), attack=0.03, release=0.05), 0.35)


INSTRUMENTS = {
    "lead": _lead, "bell": _bell, "bass": _bass, "pad": _pad, "pluck": _pluck, "marimba": _marimba,
    "kick": _kick, "snare": _snare, "hat": _hat, "shaker": _shaker,
}


class Song:
    """A loop of a fixed number of bars; notes whose tails run past the end wrap to the start,
    so the loop point is seamless."""

    def __init__(self, bpm, bars, beats_per_bar=4):
        self.beat = 60.0 / bpm
        self.length = n_samples(bars * beats_per_bar * self.beat)
        self.buffer = [0.0] * self.length
        self.instruments = {k: Instrument(v) for k, v in INSTRUMENTS.items()}

    def play(self, instrument, pitch, beat, beats, volume=1.0):
        sig = self.instruments[instrument].note(pitch, beats * self.beat)
        start = int(beat * self.beat * RATE)
        buf, n = self.buffer, self.length
        for i, s in enumerate(sig):
            buf[(start + i) % n] += s * volume

    def render(self, repeats=1):
        return self.buffer * repeats


def compose(key="C4", scale="major", bpm=120, progression=(0, 4, 5, 3), bars_per_chord=1,
            sections=2, seed=1, lead="lead", drums="basic", pad=True, arp=None, swing=0.0,
            lead_volume=0.5, density=0.6, repeats=1):
    """A loopable tune: a chord progression (scale degrees) played as pad, bass, an arpeggio,
    a seeded melody over chord tones and a drum pattern."""
    rnd = random.Random(seed)
    root = midi(key)
    steps = SCALES[scale]

    def degree(d, octave=0):
        return root + steps[d % len(steps)] + 12 * (octave + d // len(steps))

    chords = list(progression) * sections
    song = Song(bpm, len(chords) * bars_per_chord)
    motif = [rnd.choice([0, 2, 4, 2, 1, 4, 5, 7]) for _ in range(8)]
    for ci, c in enumerate(chords):
        bar0 = ci * bars_per_chord * 4
        triad = [degree(c), degree(c + 2), degree(c + 4)]
        if pad:
            for p in triad:
                song.play("pad", p - 12 if p - root > 7 else p, bar0, 4 * bars_per_chord - 0.25, 0.12)
        for b in range(4 * bars_per_chord):
            song.play("bass", degree(c, -2) + (7 if b % 4 == 2 else 0), bar0 + b, 0.9, 0.35)
        if arp:
            for s in range(8 * bars_per_chord):
                p = triad[[0, 1, 2, 1][s % 4]] + (12 if s % 8 >= 4 else 0)
                song.play(arp, p, bar0 + s * 0.5 + (swing if s % 2 else 0), 0.45, 0.16)
        # melody: the motif bent towards this chord, varied a little every second pass
        t = 0.0
        for m in range(len(motif)):
            if rnd.random() > density:
                t += 0.5
                continue
            d = c + motif[m] + (rnd.choice([-1, 0, 1]) if ci % 2 else 0)
            length = rnd.choice([0.5, 0.5, 1.0]) if m < 7 else 1.0
            song.play(lead, degree(d, 1), bar0 + t + (swing if (t * 2) % 2 else 0), length * 0.95, lead_volume)
            t += 0.5
            if t >= 4 * bars_per_chord:
                break
        for b in range(4 * bars_per_chord):
            beat = bar0 + b
            if drums in ("basic", "busy"):
                if b % 2 == 0:
                    song.play("kick", 0, beat, 0.5, 0.8)
                else:
                    song.play("snare", 0, beat, 0.5, 0.45)
                song.play("hat", 0, beat + 0.5 + swing, 0.2, 0.35)
                if drums == "busy":
                    song.play("hat", 0, beat, 0.2, 0.2)
                    if b % 4 == 3:
                        song.play("kick", 0, beat + 0.5, 0.5, 0.5)
            elif drums == "soft":
                if b % 4 == 0:
                    song.play("kick", 0, beat, 0.5, 0.5)
                song.play("shaker", 0, beat + 0.5, 0.2, 0.5)
    return song.render(repeats)
