"""Playful levels: pentatonic marimba tune."""
from synth import compose


def render():
    return compose(key="C4", scale="pentatonic", bpm=116, progression=(0, 3, 2, 4), sections=3, seed=61,
                   lead="marimba", arp="pluck", drums="basic", lead_volume=0.6, swing=0.08)
