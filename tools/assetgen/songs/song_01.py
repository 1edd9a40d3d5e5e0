"""Sky levels: sunny and quick."""
from synth import compose


def render():
    return compose(key="G4", scale="major", bpm=132, progression=(0, 5, 3, 4), sections=4, seed=31,
                   lead="lead", arp="pluck", drums="busy")
