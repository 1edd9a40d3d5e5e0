"""Cave levels: minor, echoing bells over a soft beat."""
from synth import compose


def render():
    return compose(key="A3", scale="minor", bpm=100, progression=(0, 5, 2, 6), bars_per_chord=1,
                   sections=3, seed=41, lead="bell", arp="marimba", drums="soft", lead_volume=0.4)
