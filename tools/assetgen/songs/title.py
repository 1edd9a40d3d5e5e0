"""Menus: bright and bouncy, a major loop with marimba arpeggios."""
from synth import compose


def render():
    return compose(key="F4", scale="major", bpm=124, progression=(0, 4, 5, 3), bars_per_chord=1,
                   sections=4, seed=11, lead="lead", arp="marimba", drums="basic", swing=0.05)
