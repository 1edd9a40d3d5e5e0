"""Tense levels: driving mixolydian riff."""
from synth import compose


def render():
    return compose(key="E4", scale="mixolydian", bpm=140, progression=(0, 6, 3, 0), sections=4, seed=51,
                   lead="lead", arp="pluck", drums="busy", density=0.75)
