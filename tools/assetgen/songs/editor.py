"""Editor: calm plucked loop. The editor jumps to a random point up to 105 s in, so the
30-second loop is written six times over (120 s) and still loops cleanly."""
from synth import compose


def render():
    return compose(key="D4", scale="dorian", bpm=96, progression=(0, 3, 1, 4), bars_per_chord=2,
                   sections=1, seed=21, lead="bell", arp="pluck", drums="soft", lead_volume=0.35,
                   density=0.4, repeats=6)
