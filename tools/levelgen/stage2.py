"""Stage 2: the event test levels, one small arena per event family, and the test bed with one
event of every type (see levelgen.py). The event test screen opens stage 2's level n from its
slot n, and `eventTests` lists the same levels; the test bed is the row `testbed`.

An arena is short and open: flat ground, the family's events in a row with room to watch each
one work, a title naming them, sparks on a line that flies past all of them.
"""
from levelgen import Level

GROUND = 262

# (title, look, [(event name, x, how it stands, eventData)]): "ground" stands on the floor,
# "roof" hangs under the arena's roof, "air" floats where it is put (its y), "pit" sits in the
# pit under the floor that the arena then has at that x.
ARENAS = [
    ("LASERS", "factory", [("laser", 500, "ground"), ("roundLaser", 750, "air", 170), ("lasercat", 1000, "ground")]),
    ("FALLING SPIKES", "cave", [("spike", x, "roof") for x in (500, 650, 800, 950)]),
    ("BUZZ SAWS", "factory", [("spikeBall", 550, "ground"), ("spikeBallSmall", 800, "air", 160),
                              ("spikeBallSmall", 1000, "ground")]),
    ("SPRINGS", "meadow", [("springUp", 450, "ground"), ("spring", 650, "ground"), ("springDown", 850, "roof"),
                           ("springRight", 1050, "ground")]),
    ("FLIPPERS AND BUMPER", "night", [("flipper", 500, "ground"), ("flipperBumper", 750, "air", 170),
                                      ("flipperRight", 1000, "ground")]),
    ("WIND PIPES", "factory", [("windPipe", 550, "ground"), ("windPipeDown", 900, "roof")]),
    ("PROPELLERS", "winter", [("propeller", 500, "air", 190), ("reversePropeller", 700, "air", 190),
                              ("bigPropeller", 950, "air", 150)]),
    ("CREATURES", "meadow", [("monster", 500, "pit"), ("monsterFish", 750, "pit"), ("blob", 950, "ground"),
                             ("snail", 1150, "ground")]),
    ("CANNON", "night", [("cannon", 700, "ground"), ("cannon", 1000, "ground")]),
    ("SAUCER", "night", [("ufo", 700, "air", 110)]),
    ("CRATES AND PLANKS", "grass", [("crateSmall", 500, "ground"), ("crateBig", 650, "ground"),
                                    ("planka", 800, "ground"), ("planka2", 900, "ground")]),
    ("PILLARS, HEADS AND A BALL", "grass", [("pillar", 500, "ground"), ("head", 650, "ground"),
                                            ("onion", 850, "ground")]),
    ("ROCKS AND TRASH", "cave", [("asteroid", 500, "ground"), ("asteroidSmall", 650, "ground"),
                                 ("asteroidSmall", 700, "ground"), ("trash", 800, "ground"),
                                 ("trash", 850, "ground"), ("trash", 900, "ground")]),
    ("CARS", "night", [("car", 900, "ground"), ("policeCar", 1200, "ground"), ("superPoliceCar", 1500, "ground")]),
    ("WARP DISC", "night", [("warpzone", 600, "air", 120, 3), ("warpzone", 900, "air", 200, 12)]),
    ("NINJA ON A ROPE", "night", [("ninja", 650, "air", 150), ("ninja", 950, "air", 170)]),
]
ROOF = 70  # every arena has a roof over its events at this height (the ninjas hook on to it)
LOW_ROOF = {"PROPELLERS": 30}  # room for the big propeller to turn


def place(lv, name, x, how, y=None, data=None, roof=ROOF):
    if how == "ground":
        lv.stand(name, x, GROUND, data)
    elif how == "roof":
        lv.hang(name, x, roof, data)
    elif how == "pit":
        lv.event(name, x, 300 if name == "monster" else 330, data)
    elif name in ("spikeBallSmall", "spikeBall", "flipperBumper"):
        lv.on_post(name, x, y, ground_y=GROUND, data=data)  # a saw or bumper stands on a post
    else:
        lv.event(name, x, y, data)


def arena(n, title, look, events):
    last = max(e[1] for e in events)
    goal = max(1300, last + 350)
    lv = Level(f"2/{n}", look, start=(110, 236), goal=goal, width=goal + 200, seed=200 + n,
               song="song_03.mp3", shop=False)
    pits = sorted(e[1] for e in events if e[2] == "pit")
    x0 = -100
    for px in pits:
        lv.ground([(x0, GROUND), (px - 90, GROUND)], rough=False)
        x0 = px + 90
    lv.ground([(x0, GROUND), (goal + 300, GROUND)], rough=False)
    roof = LOW_ROOF.get(title, ROOF)
    lv.ceiling([(380, roof), (last + 150, roof)], rough=False)
    lv.text(220, 120, title, 20, w=360)
    for e in events:
        place(lv, e[0], e[1], e[2], *(list(e[3:]) + [None] * (2 - len(e[3:]))), roof=roof)
    lv.spark_line(300, 215, goal - 100, 215, max(3, int((goal - 400) // 120)))
    return lv


def testbed():
    """One event of every type, 1 to 39 in order, along one long floor under a high roof."""
    lv = Level("tests/testbed", "factory", start=(110, 236), goal=6500, width=6700, seed=300,
               song="song_03.mp3", shop=False)
    lv.ground([(-100, GROUND), (6800, GROUND)], rough=False)
    lv.ceiling([(300, 40), (6300, 40)], rough=False)
    lv.text(260, 120, "ONE OF EVERY EVENT", 20, w=360)
    kinds = {
        "propeller": ("air", 190), "asteroid": ("ground",), "laser": ("ground",), "ufo": ("air", 110),
        "asteroidSmall": ("ground",), "trash": ("ground",), "monster": ("ground",), "car": ("ground",),
        "policeCar": ("ground",), "crateSmall": ("ground",), "crateBig": ("ground",),
        "flipperBumper": ("air", 150), "spikeBall": ("ground",), "bigPropeller": ("air", 140),
        "spike": ("roof",), "onion": ("ground",), "planka": ("ground",), "monsterFish": ("ground",),
        "ninja": ("air", 130), "planka2": ("ground",), "windPipe": ("ground",), "roundLaser": ("air", 150),
        "windPipeDown": ("roof",), "blob": ("ground",), "spikeBallSmall": ("air", 150),
        "superPoliceCar": ("ground",), "flipper": ("ground",), "cannon": ("ground",), "pillar": ("ground",),
        "lasercat": ("ground",), "flipperRight": ("ground",), "head": ("ground",), "snail": ("ground",),
        "reversePropeller": ("air", 190), "spring": ("ground",), "springRight": ("ground",),
        "springUp": ("ground",), "springDown": ("roof",), "warpzone": ("air", 120),
    }
    from levelgen import EVENTS
    for name, t in sorted(EVENTS.items(), key=lambda kv: kv[1]):
        x = 400 + (t - 1) * 150
        how = kinds[name]
        if how[0] == "ground":
            lv.stand(name, x, GROUND)
        elif how[0] == "roof":
            lv.hang(name, x, 40)
        elif name in ("spikeBallSmall", "flipperBumper"):
            lv.on_post(name, x, how[1], ground_y=GROUND)
        else:
            lv.event(name, x, how[1], 5 if name == "warpzone" else None)
    lv.spark_line(300, 215, 6400, 215, 40)
    return lv


def levels():
    return [arena(n + 1, *a) for n, a in enumerate(ARENAS)] + [testbed()]
