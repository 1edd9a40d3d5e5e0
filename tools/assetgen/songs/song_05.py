"""Night levels: slow dorian pads and a bell melody."""
from synth import compose


def render():
    return compose(key="B3", scale="dorian", bpm=90, progression=(0, 3, 4, 6), bars_per_chord=2,
                   sections=1, seed=71, lead="bell", arp="marimba", drums="soft", lead_volume=0.4, density=0.5)
