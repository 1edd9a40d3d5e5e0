"""Finale levels: fast minor chase."""
from synth import compose


def render():
    return compose(key="D4", scale="minor", bpm=150, progression=(0, 5, 3, 4), sections=5, seed=81,
                   lead="lead", arp="pluck", drums="busy", density=0.8)
