#!/usr/bin/env python3
"""The game's sound effects.

    sfx.py --list            the runtime paths this script makes (under assets/), one a line
    sfx.py PATH OUT.wav      synthesises one of them into a WAV file (the build turns .mp3 names into MP3)
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from synth import (RATE, concat, crush, decay_env, env, fade, fm, gain, highpass, hz, lowpass, midi,  # noqa: E402
                   mix, noise, pluck, ring, silence, tone, write_wav)


def loop_crossfade(sig, seconds):
    """Makes a signal loop seamlessly: its last part is faded into its start and cut off."""
    x = int(seconds * RATE)
    body, tail = sig[:-x], sig[-x:]
    out = list(body)
    for i in range(x):
        w = i / x
        out[i] = body[i] * w + tail[i] * (1 - w)
    return out


# ---- user interface ---------------------------------------------------------------------

def button():
    return mix((0, decay_env(tone(880, 0.09, "square", freq_end=1320), 40), 0.4),
               (0.0, decay_env(tone(1760, 0.05, "sine"), 60), 0.5))


def button_small():
    return decay_env(tone(1500, 0.05, "triangle", freq_end=1900), 70)


def button_back():
    return mix((0, decay_env(tone(990, 0.1, "square", freq_end=600), 35), 0.4),
               (0.03, decay_env(tone(500, 0.08, "triangle"), 40), 0.6))


def switch_bot():
    return concat(decay_env(tone(660, 0.06, "pulse"), 40), decay_env(tone(990, 0.1, "pulse"), 30))


def switch_hat():
    return mix((0, decay_env(tone(1200, 0.06, "triangle", freq_end=700), 45), 0.7),
               (0.04, decay_env(noise(0.08, 11), 50), 0.2))


def settings_change():
    return concat(decay_env(tone(1040, 0.04, "square"), 60), silence(0.02), decay_env(tone(1560, 0.06, "square"), 50))


def orb():
    notes = [midi("E6"), midi("G#6"), midi("B6"), midi("E7")]
    return mix(*[(i * 0.06, decay_env(fm(hz(n), 0.6, ratio=2, index=1.2), 6), 0.5) for i, n in enumerate(notes)])


def spark(variant):
    base = [1568, 1760, 1976][variant - 1]
    return mix((0, decay_env(tone(base, 0.18, "sine"), 22), 0.7),
               (0.035, decay_env(tone(base * 1.5, 0.18, "sine"), 26), 0.5),
               (0, decay_env(tone(base * 3, 0.05, "triangle"), 80), 0.2))


def confetti():
    pop = decay_env(lowpass(noise(0.3, 21), 2500), 25)
    crackle = []
    rnd = random.Random(4)
    for _ in range(30):
        crackle.append((0.05 + rnd.random() * 0.7, decay_env(highpass(noise(0.02, rnd.randint(1, 999)), 3000), 150), 0.3))
    return mix((0, tone(90, 0.2, "sine", freq_end=40), 0.6), (0, pop, 1.0), *crackle)


def applause():
    rnd = random.Random(9)
    claps = []
    for _ in range(140):
        t = rnd.random() * 2.2
        claps.append((t, decay_env(lowpass(highpass(noise(0.03, rnd.randint(1, 9999)), 800), 4000), 120),
                      0.3 * (1.0 - t / 2.6)))
    return fade(mix(*claps), 0.05, 0.4)


def win():
    seq = ["C5", "E5", "G5", "C6"]
    parts = [(i * 0.11, env(tone(hz(midi(n)), 0.16, "square"), release=0.05), 0.3) for i, n in enumerate(seq)]
    chord = [(0.45, decay_env(fm(hz(midi(n)), 1.1, ratio=2, index=1.0), 2.6), 0.35) for n in ("C5", "E5", "G5", "C6")]
    return mix(*parts, *chord)


def die():
    fall = decay_env(tone(600, 0.9, "square", freq_end=80, curve=0.7), 2.5)
    boom = decay_env(lowpass(noise(0.8, 13), 600), 5)
    return mix((0, crush(fall, 6), 0.35), (0.05, boom, 0.8))


def dash():
    return env(lowpass(highpass(noise(0.3, 15), 600), lambda i: 6000 - i / RATE * 15000), attack=0.02, release=0.2)


def editor_add():
    return mix((0, decay_env(tone(523, 0.2, "triangle", freq_end=784), 14), 0.6),
               (0.07, decay_env(fm(1046, 0.3, ratio=2, index=0.8), 10), 0.4))


def editor_remove():
    return mix((0, decay_env(tone(700, 0.25, "triangle", freq_end=220), 12), 0.7),
               (0, decay_env(lowpass(noise(0.2, 17), 1500), 20), 0.3))


def editor_duplicate():
    return concat(decay_env(tone(880, 0.08, "triangle"), 35), decay_env(tone(880, 0.12, "triangle"), 30))


def level_published():
    seq = ["G4", "C5", "E5", "G5", "E5", "G5", "C6"]
    parts = [(i * 0.09, decay_env(fm(hz(midi(n)), 0.5, ratio=3, index=1.2), 5), 0.4) for i, n in enumerate(seq)]
    return mix(*parts)


# ---- the drone ------------------------------------------------------------------------------

def thruster(seed):
    body = lowpass(highpass(noise(1.3, seed), 200), 1700)
    rumble = lowpass(noise(1.3, seed + 1), 180)
    sig = [b * 0.8 + r * 1.4 for b, r in zip(body, rumble)]
    return loop_crossfade(sig, 0.3)


def hit_static(variant):
    f = [120, 150, 95][variant - 1]
    return mix((0, decay_env(tone(f, 0.15, "sine", freq_end=f * 0.6), 30), 0.8),
               (0, decay_env(lowpass(noise(0.1, 30 + variant), 1200), 45), 0.6))


def damage(variant):
    f = [420, 360, 480, 300][variant - 1]
    zap = decay_env(crush(tone(f, 0.3, "square", freq_end=f * 0.4), 4), 9)
    crunch = decay_env(lowpass(noise(0.2, 40 + variant), 2200), 18)
    return mix((0, zap, 0.35), (0, crunch, 0.7))


def hit_wood(variant):
    f = [260, 320][variant - 1]
    knock = decay_env(tone(f, 0.15, "triangle", freq_end=f * 0.8), 28)
    return mix((0, knock, 0.8), (0, decay_env(lowpass(noise(0.06, 50 + variant), 2500), 70), 0.4))


def hit_metal(variant):
    f = [620, 710, 540][variant - 1]
    clang = decay_env(fm(f, 0.6, ratio=2.76, index=3, index_decay=3), 7)
    return mix((0, clang, 0.6), (0, decay_env(highpass(noise(0.04, 60 + variant), 2000), 90), 0.3))


# ---- events ------------------------------------------------------------------------------

def laser_on():
    buzz = tone(220, 0.25, "saw", vibrato=0.01, vib_rate=30)
    return env(mix((0, buzz, 0.4), (0, tone(1800, 0.25, "sine", freq_end=2600), 0.2)), attack=0.01, release=0.04)


def spring():
    return decay_env(tone(180, 0.45, "sine", freq_end=700, curve=0.5, vibrato=0.12, vib_rate=22), 6)


def bumper():
    return mix((0, decay_env(tone(330, 0.3, "square", freq_end=660), 12), 0.35),
               (0, decay_env(fm(660, 0.3, ratio=1.5, index=2), 10), 0.5))


def flipper():
    return mix((0, decay_env(lowpass(noise(0.12, 70), 3000), 35), 0.6),
               (0, decay_env(tone(200, 0.12, "square", freq_end=120), 30), 0.4))


def monster(variant):
    f = [70, 55, 85][variant - 1]
    growl = lowpass(ring(tone(f, 1.0, "saw", vibrato=0.08, vib_rate=9), f * 0.5), 900)
    return env(mix((0, growl, 0.9), (0, lowpass(noise(1.0, 80 + variant), 400), 0.4)), attack=0.08, release=0.4)


def snail():
    return env(lowpass(tone(300, 0.7, "triangle", freq_end=250, vibrato=0.05, vib_rate=5), 900),
               attack=0.1, release=0.3)


def cat():
    meow = env(lowpass(tone(600, 0.5, "saw", freq_end=900, curve=0.6, vibrato=0.02), 2400),
               attack=0.05, release=0.25)
    zap = env(tone(1200, 0.5, "sine", freq_end=3000), attack=0.2, release=0.1)
    return mix((0, meow, 0.7), (0.3, zap, 0.25))


def cannon(variant):
    boom = decay_env(lowpass(noise(0.9, 90 + variant), [500, 420, 600][variant - 1]), 5)
    thump = decay_env(tone(110, 0.4, "sine", freq_end=40), 8)
    return mix((0, boom, 1.0), (0, thump, 0.8))


def blob(variant):
    f = [260, 200, 320][variant - 1]
    glug = tone(f, 0.3, "sine", freq_end=f * 2.2, curve=0.5)
    return mix((0, decay_env(glug, 10), 0.8), (0.12, decay_env(tone(f * 0.8, 0.2, "sine", freq_end=f * 1.6), 14), 0.5))


# ---- voices: cartoon babble ---------------------------------------------------------------

def babble(seed, base, mood, syllables):
    """A mumbled line: syllables of a buzzy voice through a moving low-pass ("vowels").
    mood "worried" falls and wobbles, "happy" rises and bounces."""
    rnd = random.Random(seed)
    parts, t = [], 0.0
    for k in range(syllables):
        length = rnd.uniform(0.08, 0.16)
        rise = (1.25 if mood == "happy" else 0.8) ** (k / max(1, syllables - 1))
        f0 = base * rise * rnd.uniform(0.92, 1.1)
        f1 = f0 * (1.15 if mood == "happy" else 0.88)
        voice = tone(f0, length, "saw", freq_end=f1, vibrato=0.03 if mood == "worried" else 0.0, vib_rate=11)
        vowel = rnd.choice([700, 1100, 1600, 2200])
        parts.append((t, env(lowpass(voice, vowel), attack=0.015, release=0.04), 0.8))
        t += length + rnd.uniform(0.01, 0.05)
    return mix(*parts)


def voice(who, mood, variant):
    base = 230 if who == 1 else 150
    return babble(who * 100 + variant * 7 + (0 if mood == "happy" else 50), base, mood, 3 + variant)


def sideninja(n):
    return babble(500 + n, 190, "happy" if n % 3 else "worried", 4 + n % 4)


# ---- remix screens ----------------------------------------------------------------------

def countdown():
    return decay_env(tone(880, 0.15, "square"), 20)


def gameover():
    seq = ["G4", "F#4", "F4", "E4"]
    return mix(*[(i * 0.3, env(tone(hz(midi(n)), 0.3 if i < 3 else 0.8, "square", vibrato=0.01 * i),
                             release=0.1), 0.3) for i, n in enumerate(seq)])


def gameover_text():
    return mix((0, decay_env(lowpass(noise(0.4, 120), 900), 8), 0.8), (0, decay_env(tone(90, 0.4, "sine"), 8), 0.7))


def gameover_button():
    return decay_env(tone(500, 0.12, "square", freq_end=350), 25)


def gameover_count():
    return decay_env(tone(1320, 0.05, "triangle"), 60)


SOUNDS = {
    "button.mp3": button, "buttonSmall.mp3": button_small, "switchBot.mp3": switch_bot,
    "switchHat.mp3": switch_hat, "buttonBack.mp3": button_back, "laser_on.wav": laser_on,
    "settingsChange.mp3": settings_change, "dash.mp3": dash, "orb.mp3": orb, "die.mp3": die,
    "win.mp3": win, "confetti.mp3": confetti, "applause.mp3": applause,
    "editorAddObject.mp3": editor_add, "editorRemoveObject.mp3": editor_remove,
    "editorDuplicate.mp3": editor_duplicate, "levelPublished.mp3": level_published,
    "thrusterLeft.wav": lambda: thruster(201), "thrusterRight.wav": lambda: thruster(301),
    "spring.wav": spring, "bumper.wav": bumper, "flipper.wav": flipper, "snail.mp3": snail, "cat.mp3": cat,
    "countdown.wav": countdown, "gameover.mp3": gameover, "gameovertext.mp3": gameover_text,
    "gameoverbutton.mp3": gameover_button, "gameovercount.mp3": gameover_count,
}
for _i in (1, 2, 3):
    SOUNDS[f"hitStatic{_i}.wav"] = lambda v=_i: hit_static(v)
    SOUNDS[f"spark{_i}.wav"] = lambda v=_i: spark(v)
    SOUNDS[f"hitmetal{_i}.wav"] = lambda v=_i: hit_metal(v)
    SOUNDS[("monster.mp3", "monster2.mp3", "monster3.mp3")[_i - 1]] = lambda v=_i: monster(v)
    SOUNDS[("cannon.mp3", "cannon2.mp3", "cannon3.mp3")[_i - 1]] = lambda v=_i: cannon(v)
    SOUNDS[("blob.mp3", "blob2.mp3", "blob3.mp3")[_i - 1]] = lambda v=_i: blob(v)
for _i in (1, 2):
    SOUNDS[f"hitwood{_i}.wav"] = lambda v=_i: hit_wood(v)
for _i in (1, 2, 3, 4):
    SOUNDS[f"damage{_i}.wav"] = lambda v=_i: damage(v)
    for _who in (1, 2):
        for _mood in ("worried", "happy"):
            SOUNDS[f"char{_who}_{_mood}{_i}.mp3"] = lambda w=_who, m=_mood, v=_i: voice(w, m, v)
for _i in range(1, 13):
    SOUNDS[f"sideninja/{_i}.mp3"] = lambda v=_i: sideninja(v)


def main(argv):
    if argv[1:] == ["--list"]:
        for name in sorted(SOUNDS):
            print("sounds/" + name)
        return
    rel, out = argv[1], argv[2]
    name = rel[len("sounds/"):] if rel.startswith("sounds/") else rel
    sig = SOUNDS[name]()
    looping = name.startswith("thruster")
    write_wav(out, sig if looping else fade(sig, 0.002, 0.01))


if __name__ == "__main__":
    main(sys.argv)
