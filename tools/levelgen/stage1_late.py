"""Levels 21 to 40 of stage 1, described compactly (see levelgen.py and stage1.py).

The ramp goes on through the event families and the level features, one new thing a level,
first alone on open ground, then mixed with what came before: 21 falling spikes, 22 buzz saws,
23 springs, 24 flippers and the bumper, 25 water, 26 wind pipes, 27 propellers, 28 creatures,
29 toxic water, 30 the cannon, 31 the saucer, 32 props, 33 rocks and trash, 34 cars on a road,
35 the chasing monster, 36 ninjas on ropes and the warp disc, 37 a dark cave (the lantern
overlay), 38 blocks that hold still in the air (moving objects) under shafts of light, 39 water
with everything that lives in it, 40 the finale: a chase through all of it.

Every one of the 39 event types stands in at least one of these levels (levelgen checks it).
"""
import math

from levelgen import Level
from stage1 import spark_path, tunnel


# ---- 21-24: hazards that hang, spin and throw ------------------------------------------------------

def level21():
    """Falling spikes: they drop as the drone comes within reach below them."""
    lv = Level("1/21", "cave", start=(110, 236), goal=3250, width=3450, seed=21, song="song_02.mp3")
    lv.ground([(-100, 262), (3550, 262)], amp=3.0)
    lv.ceiling([(-100, 110), (700, 116)])
    lv.text(330, 170, "SPIKES DROP AS YOU PASS", 18, w=300)
    for x in (560, 660):
        lv.hang("spike", x, 116)
    lv.ceiling([(900, 96), (1900, 100)])
    for x in (1000, 1150, 1300, 1450, 1600, 1750):
        lv.hang("spike", x, 98)
    # a shaft up between two spikes for the star
    lv.ceiling([(2050, 130), (2300, 134)])
    lv.ceiling([(2400, 130), (3000, 134)])
    for x in (2100, 2250, 2450, 2600, 2750, 2900):
        lv.hang("spike", x, 132)
    spark_path(lv, 300, 1900, 12, lambda x: 215)
    lv.spark_line(2000, 215, 3100, 215, 8)
    lv.star(1375, 236)
    lv.star(2350, 60)
    lv.star(1900, 130)
    return lv


def level22():
    """Buzz saws: fixed, turning, and every touch hurts."""
    lv = Level("1/22", "factory", start=(110, 236), goal=3350, width=3550, seed=22, song="song_03.mp3")
    lv.ground([(-100, 262), (3650, 262)], amp=2.0)
    lv.text(360, 150, "SAWS CUT: KEEP CLEAR", 18, w=280)
    lv.stand("spikeBall", 700, 262)
    lv.ceiling([(900, 70), (1500, 74)])
    lv.stand("spikeBallSmall", 1000, 262)
    lv.hang("spikeBallSmall", 1150, 72)
    lv.stand("spikeBallSmall", 1300, 262)
    # saws on posts with a way over and under
    lv.rock([(1690, 262), (1690, 212), (1710, 212), (1710, 262)])
    lv.event("spikeBall", 1700, 170)
    lv.ceiling([(1800, 60), (2600, 66)])
    lv.on_post("spikeBall", 2000, 130, ceiling_y=64)
    lv.on_post("spikeBallSmall", 2250, 200, ground_y=262)
    lv.on_post("spikeBallSmall", 2250, 100, ceiling_y=64)
    lv.on_post("spikeBall", 2500, 190, ground_y=262)
    lv.stand("spikeBallSmall", 2850, 262)
    lv.on_post("spikeBallSmall", 3050, 150, ground_y=262)
    lv.spark_line(300, 200, 600, 200, 3)
    lv.spark_arc(700, 230, 90, 200, 340, 4)
    lv.spark_line(900, 170, 1400, 170, 5)
    lv.spark_line(1800, 230, 2400, 230, 4)
    lv.spark_line(2600, 140, 3200, 200, 4)
    lv.star(1150, 190)
    lv.star(1700, 110)
    lv.star(2250, 150)
    return lv


def level23():
    """Springs: up over walls, right along a floor, down out of a hole; one pushes back."""
    lv = Level("1/23", "meadow", start=(110, 236), goal=3250, width=3450, seed=23, song="song_04.mp3")
    lv.ground([(-100, 262), (500, 262), (510, 60), (590, 60), (600, 262), (1100, 262)], amp=2.0)
    lv.text(300, 130, "SPRINGS THROW YOU", 20, w=280)
    lv.stand("springUp", 450, 262)
    lv.stand("spring", 700, 262)
    lv.ceiling([(650, 170), (1050, 176)])
    lv.ground([(1100, 262), (1110, 170), (1300, 170), (1310, 262), (1700, 262)], amp=2.0)
    lv.stand("springUp", 1060, 262)
    # the spring that pushes left guards a pocket under a roof
    lv.ceiling([(1400, 180), (1650, 186)])
    lv.stand("springRight", 1640, 262)
    lv.ground([(1700, 262), (2300, 262)], amp=2.0)
    lv.rock([(1850, -100), (1950, -100), (1950, 140), (1850, 140)])
    lv.hang("springDown", 1900, 140)
    lv.stand("springUp", 2100, 262)
    lv.ground([(2300, 262), (2310, 120), (2400, 120), (2410, 262), (3550, 262)], amp=2.0)
    lv.stand("springUp", 2260, 262)
    lv.stand("spring", 2600, 262)
    lv.spark_line(300, 220, 420, 220, 2)
    lv.spark_line(450, 180, 450, 60, 3)
    lv.spark_line(760, 230, 1000, 230, 4)
    lv.spark_line(1150, 140, 1280, 140, 3)
    lv.spark_line(1750, 220, 2050, 220, 4)
    lv.spark_line(2340, 90, 2380, 90, 2)
    lv.spark_line(2700, 230, 3100, 230, 5)
    lv.star(550, 28)
    lv.star(1520, 236)
    lv.star(2355, 40)
    return lv


def level24():
    """Flippers kick up and sideways; the bumper throws away from its middle."""
    lv = Level("1/24", "night", start=(110, 236), goal=3350, width=3550, seed=24, song="song_04.mp3")
    lv.ground([(-100, 262), (3650, 262)], amp=2.0)
    lv.text(330, 140, "FLIPPERS KICK YOU UP", 18, w=280)
    lv.stand("flipper", 600, 262)
    lv.rock([(760, 262), (760, 120), (800, 120), (800, 262)])
    lv.stand("flipperRight", 900, 262)
    lv.on_post("flipperBumper", 1200, 170, ground_y=262)
    lv.ceiling([(1000, 60), (1400, 64)])
    lv.rock([(1500, 262), (1500, 110), (1540, 110), (1540, 262)])
    lv.stand("flipper", 1430, 262)
    lv.on_post("flipperBumper", 1750, 120, ground_y=262)
    lv.stand("flipperBumper", 1900, 262)
    lv.on_post("flipperBumper", 2100, 140, ground_y=262)
    lv.stand("flipper", 2400, 262)
    lv.stand("flipperRight", 2520, 262)
    lv.rock([(2600, 262), (2600, 100), (2640, 100), (2640, 262)])
    lv.ceiling([(2800, 130), (3100, 136)])
    lv.on_post("flipperBumper", 2950, 200, ground_y=262)
    lv.spark_line(300, 210, 560, 210, 3)
    lv.spark_line(640, 140, 760, 90, 3)
    # the line goes on over the stones: under the roof, above the bumpers on their posts, then
    # down between the next roof and the last bumper
    lv.spark_line(1000, 88, 1350, 96, 4)
    lv.spark_line(1600, 75, 2300, 52, 6)
    lv.sparks((2700, 200), (2825, 222), (2950, 153), (3075, 185), (3200, 200))
    lv.star(780, 90)
    lv.star(1200, 100)
    lv.star(2620, 70)
    return lv


# ---- 25-29: water, wind, propellers, creatures, toxic water -------------------------------------

def level25():
    """Water: under its line the drone floats up, so a flooded pit is no fall."""
    lv = Level("1/25", "grass", start=(110, 236), goal=3250, width=3450, seed=25, song="song_01.mp3", water=280)
    lv.ground([(-100, 262), (500, 262), (540, 330)])
    lv.text(420, 150, "WATER LIFTS YOU UP", 20, w=280)
    lv.ground([(900, 330), (940, 262), (1200, 262), (1240, 330)])
    lv.ceiling([(600, 200), (800, 206)])
    lv.ground([(1600, 330), (1640, 240), (1800, 236), (1840, 330)])
    lv.ceiling([(1300, 210), (1550, 216)])
    lv.rock([(2000, 200), (2150, 194), (2170, 230), (2010, 236)])
    lv.ground([(2400, 330), (2440, 262), (3550, 262)])
    lv.ceiling([(2600, 150), (2900, 156)])
    lv.spark_line(300, 220, 500, 220, 3)
    lv.spark_line(600, 250, 860, 250, 4)
    lv.spark_line(1000, 220, 1200, 220, 3)
    lv.spark_line(1300, 250, 1560, 250, 4)
    lv.spark_line(1900, 250, 2350, 250, 5)
    lv.spark_line(2500, 220, 3100, 220, 6)
    lv.star(700, 250)
    lv.star(1720, 200)
    lv.star(2090, 260)
    return lv


def level26():
    """Wind pipes: up columns lift the drone over walls, down columns press it to the floor."""
    lv = Level("1/26", "factory", start=(110, 236), goal=3350, width=3550, seed=26, song="song_03.mp3")
    lv.ground([(-100, 262), (3650, 262)], amp=2.0)
    lv.text(320, 140, "RIDE THE WIND UP", 20, w=260)
    lv.stand("windPipe", 560, 262)
    lv.rock([(640, 262), (640, 40), (700, 40), (700, 262)])
    lv.ceiling([(800, 90), (1300, 96)])
    lv.hang("windPipeDown", 1050, 95)
    lv.stand("windPipe", 1450, 262)
    lv.rock([(1530, 262), (1530, 30), (1590, 30), (1590, 262)])
    lv.stand("windPipe", 1750, 262)
    lv.ceiling([(1900, 60), (2700, 66)])
    lv.hang("windPipeDown", 2100, 64)
    lv.hang("windPipeDown", 2450, 64)
    lv.stand("windPipe", 2850, 262)
    lv.rock([(2930, 262), (2930, 60), (2990, 60), (2990, 262)])
    lv.spark_line(300, 220, 500, 220, 3)
    lv.spark_line(560, 160, 560, 40, 3)
    lv.spark_line(800, 220, 1300, 220, 5)
    lv.spark_line(1450, 150, 1450, 40, 3)
    lv.spark_line(1900, 230, 2700, 230, 7)
    lv.spark_line(2850, 150, 2850, 50, 3)
    lv.spark_line(3050, 220, 3250, 220, 3)
    lv.star(670, 14)
    lv.star(1050, 236)
    lv.star(1750, 50)
    return lv


def level27():
    """Propellers: pinned in the gaps, turning, batting the drone aside."""
    lv = Level("1/27", "winter", start=(110, 236), goal=3350, width=3550, seed=27, song="song_05.mp3")
    lv.ground([(-100, 262), (3650, 262)], amp=3.0)
    lv.text(320, 130, "MIND THE BLADES", 20, w=260)
    lv.ceiling([(600, 120), (1000, 126)])
    lv.event("propeller", 750, 200)
    lv.event("reversePropeller", 900, 190)
    lv.ceiling([(1200, 30), (1800, 36)])
    lv.event("bigPropeller", 1400, 150)
    lv.event("propeller", 1650, 160)
    lv.ceiling([(2000, 130), (2200, 136)])
    lv.event("reversePropeller", 2300, 200)
    lv.event("bigPropeller", 2600, 150)
    lv.ceiling([(2800, 110), (3100, 116)])
    lv.event("propeller", 2950, 190)
    lv.spark_line(300, 210, 600, 210, 3)
    lv.spark_line(680, 240, 1000, 240, 4)
    lv.spark_line(1250, 240, 1800, 240, 5)
    lv.spark_line(2000, 230, 2500, 230, 5)
    lv.spark_line(2700, 240, 3200, 230, 5)
    lv.star(825, 150)
    lv.star(1520, 60)
    lv.star(2450, 236)
    return lv


def level28():
    """Creatures: a monster and a fish leap from pits, a blob hops, a snail rolls at you."""
    lv = Level("1/28", "meadow", start=(110, 236), goal=3450, width=3650, seed=28, song="song_04.mp3")
    lv.ground([(-100, 262), (600, 262)])
    lv.text(330, 140, "THEY JUMP OUT AT YOU", 18, w=280)
    lv.ground([(800, 262), (1300, 262)])
    lv.event("monster", 700, 300)
    lv.stand("blob", 1150, 262)
    lv.ground([(1450, 262), (2000, 262)])
    lv.event("monsterFish", 1375, 290)
    lv.stand("snail", 1800, 262)
    lv.ceiling([(1500, 120), (2000, 126)])
    lv.ground([(2160, 262), (3750, 262)])
    lv.event("monster", 2080, 300)
    lv.stand("blob", 2500, 262)
    lv.stand("snail", 2900, 262)
    lv.stand("blob", 3100, 262)
    lv.spark_line(300, 210, 560, 210, 3)
    lv.spark_arc(700, 262, 100, 200, 340, 4)
    lv.spark_line(850, 200, 1250, 200, 4)
    lv.spark_arc(1375, 262, 75, 200, 340, 3)
    lv.spark_line(1500, 220, 1950, 220, 4)
    lv.spark_line(2250, 200, 3300, 200, 8)
    lv.star(700, 160)
    lv.star(1375, 310)
    lv.star(2700, 236)
    return lv


def level29():
    """Toxic water: green, and flying low over it hurts."""
    lv = Level("1/29", "cave", start=(110, 236), goal=3350, width=3550, seed=29, song="song_02.mp3",
               water=285, toxic=True)
    lv.ground([(-100, 262), (500, 262), (540, 340)])
    lv.ceiling([(-100, 100), (3650, 106)])
    lv.text(360, 160, "TOXIC: STAY HIGH", 20, w=260)
    lv.ground([(800, 340), (840, 240), (1000, 236), (1040, 340)])
    lv.ground([(1300, 340), (1340, 230), (1480, 226), (1520, 340)])
    lv.rock([(1650, 106), (1700, 106), (1690, 190), (1660, 190)])
    lv.ground([(1800, 340), (1840, 200), (1900, 196), (1940, 340)])
    lv.ground([(2200, 340), (2240, 250), (2400, 246), (2440, 340)])
    lv.rock([(2600, 106), (2660, 106), (2650, 200), (2610, 200)])
    lv.ground([(2850, 340), (2890, 262), (3650, 262)])
    lv.spark_line(300, 220, 500, 220, 3)
    spark_path(lv, 600, 3000, 20, lambda x: 165 if 1780 < x < 1960 else 215 if abs(x - 1675) < 60 or abs(x - 2630) < 60 else 200)
    lv.star(920, 210)
    lv.star(1675, 230)
    lv.star(2630, 240)
    return lv


# ---- 30-34: machines, props and traffic ------------------------------------------------------------

def level30():
    """Cannons: a ball up and to the left every second and a half."""
    lv = Level("1/30", "night", start=(110, 236), goal=3450, width=3650, seed=30, song="song_03.mp3")
    lv.ground([(-100, 262), (3750, 262)], amp=2.0)
    lv.text(320, 130, "CANNONS FIRE BACK AT YOU", 18, w=300)
    lv.stand("cannon", 800, 262)
    lv.rock([(1100, 262), (1100, 200), (1220, 200), (1220, 262)])
    lv.stand("cannon", 1190, 200)
    lv.ceiling([(1300, 110), (1700, 116)])
    lv.stand("cannon", 1750, 262)
    lv.rock([(2100, 262), (2100, 150), (2200, 150), (2200, 262)])
    lv.stand("cannon", 2170, 150)
    lv.stand("cannon", 2700, 262)
    lv.laser(2450, 262)
    lv.ceiling([(2800, 120), (3100, 126)])
    lv.stand("cannon", 3150, 262)
    lv.spark_line(300, 200, 1050, 180, 7)
    lv.spark_line(1300, 200, 1700, 200, 4)
    lv.spark_line(1850, 190, 2050, 150, 3)
    lv.sparks((2150, 80))
    lv.spark_line(2300, 140, 2600, 160, 3)
    lv.spark_line(2800, 200, 3300, 200, 5)
    lv.star(1160, 120)
    lv.star(1500, 236)
    lv.star(2150, 60)
    return lv


def level31():
    """The saucer: it chases for six seconds, then flies off to the left for four."""
    lv = Level("1/31", "night", start=(110, 236), goal=3450, width=3650, seed=31, song="song_05.mp3")
    lv.ground([(-100, 262), (3750, 262)], amp=3.0)
    lv.text(330, 130, "THE SAUCER WANTS YOU", 18, w=280)
    lv.event("ufo", 800, 120)
    lv.rock([(1000, 262), (1000, 190), (1080, 190), (1080, 262)])
    lv.ceiling([(1300, 100), (1700, 106)])
    lv.rock([(1500, 262), (1500, 200), (1560, 200), (1560, 262)])
    lv.event("ufo", 2100, 110)
    lv.laser(2300, 262)
    lv.ceiling([(2500, 130), (2900, 136)])
    lv.event("roundLaser", 2700, 200)
    lv.spark_line(300, 200, 900, 200, 5)
    lv.spark_line(1100, 160, 1450, 180, 4)
    lv.spark_line(1600, 200, 2450, 200, 7)
    lv.spark_line(2550, 240, 3200, 220, 6)
    lv.star(1040, 160)
    lv.star(1530, 170)
    lv.star(2700, 150)
    return lv


def level32():
    """Props of a fallen temple: crates, planks, pillars, statue heads and a ball to push."""
    lv = Level("1/32", "grass", start=(110, 236), goal=3450, width=3650, seed=32, song="song_04.mp3")
    lv.ground([(-100, 262), (3750, 262)], amp=2.0)
    lv.text(330, 130, "PUSH THROUGH THE RUINS", 18, w=280)
    lv.stand("crateSmall", 600, 262)
    lv.stand("crateSmall", 600, 232)
    lv.stand("crateBig", 800, 262)
    lv.ceiling([(700, 140), (950, 146)])
    lv.stand("pillar", 1100, 262)
    lv.stand("planka2", 1180, 262 - 75)
    lv.stand("pillar", 1260, 262)
    lv.stand("head", 1180, 262)
    lv.ceiling([(1400, 110), (1800, 116)])
    lv.stand("planka", 1500, 262)
    lv.stand("planka", 1560, 262)
    lv.stand("planka", 1620, 262)
    lv.stand("onion", 2000, 262)
    lv.ceiling([(2150, 120), (2500, 126)])
    lv.stand("crateBig", 2300, 262)
    lv.stand("crateSmall", 2300, 202)
    lv.stand("head", 2700, 262)
    lv.stand("pillar", 2800, 262)
    lv.stand("head", 2800, 187)
    lv.stand("crateSmall", 3000, 262)
    lv.spark_line(300, 210, 560, 200, 3)
    lv.spark_line(680, 200, 950, 190, 4)
    lv.spark_line(1050, 150, 1300, 150, 4)
    lv.spark_line(1400, 180, 1800, 180, 4)
    lv.spark_arc(2000, 200, 110, 200, 340, 4)
    lv.spark_line(2200, 170, 3200, 200, 8)
    lv.star(1180, 240)
    lv.star(2000, 60)
    lv.star(2450, 236)
    return lv


def level33():
    """A junkyard cave: big and small rocks and trash lie about; saws guard the way."""
    lv = Level("1/33", "cave", start=(110, 236), goal=3450, width=3650, seed=33, song="song_02.mp3")
    lv.ground([(-100, 262), (400, 262), (440, 252)])
    lv.ceiling([(-100, 110), (440, 120)])
    centre = lambda x: 180 + 40 * math.sin((x - 440) / 260)
    gap = lambda x: 120
    tunnel(lv, 440, 3200, centre, gap, step=30, amp=4.0)
    lv.ground([(3200, centre(3200) + 60), (3300, 262), (3750, 262)])
    for i, x in enumerate((700, 1250, 1900, 2600)):
        lv.stand("asteroid", x, centre(x) + 60 - 4)
    for i, x in enumerate((900, 940, 1500, 1540, 2200, 2240, 2800)):
        lv.stand("asteroidSmall", x, centre(x) + 60 - 4)
    for x in (1050, 1080, 1700, 1730, 2400, 2430, 3000):
        lv.stand("trash", x, centre(x) + 60 - 4)
    for x in (1400, 2100, 2900):
        lv.event("spikeBallSmall", x, centre(x) - 60 + 20)
    spark_path(lv, 480, 3150, 22, centre)
    lv.star(1000, centre(1000) + 30)
    lv.star(1650, centre(1650) - 36)
    lv.star(2900, centre(2900) + 40)
    return lv


def level34():
    """A road at night: cars and police come at the drone, fall off the end and come again."""
    lv = Level("1/34", "night", start=(110, 236), goal=3550, width=3750, seed=34, song="song_03.mp3")
    lv.ground([(-100, 262), (420, 262)], amp=2.0)
    lv.text(300, 130, "TRAFFIC! HOP OVER", 20, w=260)
    lv.ground([(560, 262), (3850, 262)], amp=1.0)
    lv.stand("car", 1300, 262)
    lv.stand("policeCar", 2100, 262)
    lv.stand("car", 2700, 262)
    lv.stand("superPoliceCar", 3300, 262)
    lv.ceiling([(1500, 90), (1900, 96)])
    lv.ceiling([(2400, 100), (2800, 106)])
    lv.spark_line(300, 200, 560, 200, 3)
    lv.spark_line(700, 150, 1400, 150, 6)
    lv.spark_line(1500, 170, 1900, 170, 4)
    lv.spark_line(2000, 150, 3400, 150, 10)
    lv.star(490, 300)
    lv.star(1700, 236)
    lv.star(3000, 60)
    return lv


# ---- 35-40: the chase, ropes, darkness, blocks in the air, water life, the finale --------------

def level35():
    """The monster chase: it comes from the left and does not stop."""
    lv = Level("1/35", "meadow", start=(110, 236), goal=3950, width=4150, seed=35, song="song_06.mp3",
               monster_speed=1.6)
    lv.ground([(-100, 262), (700, 262), (900, 230), (1100, 262), (1500, 262)])
    lv.text(330, 120, "RUN!", 34, w=200)
    lv.ceiling([(800, 120), (1000, 126)])
    lv.stand("spring", 1300, 262)
    lv.ground([(1640, 262), (2300, 262), (2310, 150), (2390, 150), (2400, 262), (2800, 262)])
    lv.stand("springUp", 2260, 262)
    lv.ceiling([(1700, 140), (2100, 146)])
    lv.ground([(2950, 262), (4250, 262)])
    lv.hang("spike", 3150, 120)
    lv.ceiling([(3050, 120), (3500, 126)])
    lv.hang("spike", 3350, 124)
    lv.spark_line(300, 210, 1500, 210, 10)
    lv.spark_arc(1570, 262, 70, 200, 340, 3)
    lv.spark_line(1700, 220, 2200, 220, 4)
    lv.spark_line(2350, 120, 2350, 80, 2)
    lv.spark_arc(2875, 262, 75, 200, 340, 3)
    lv.spark_line(3000, 210, 3800, 210, 7)
    lv.star(900, 190)
    lv.star(2350, 40)
    lv.star(3250, 236)
    return lv


def level36():
    """Ninjas hang on ropes in the way; a warp disc turns in a pocket of the roof."""
    lv = Level("1/36", "night", start=(110, 236), goal=3450, width=3650, seed=36, song="song_05.mp3")
    lv.ground([(-100, 262), (3750, 262)], amp=2.0)
    lv.text(320, 130, "NINJAS ON ROPES", 20, w=260)
    lv.ceiling([(500, 60), (1500, 66)])
    for x in (700, 1000, 1300):
        lv.event("ninja", x, 150)
    lv.ceiling([(1600, 90), (1800, 96), (1810, 10), (1950, 10), (1960, 96), (2200, 100)])
    lv.event("warpzone", 1880, 60, data=7)
    lv.event("ninja", 2050, 170)
    lv.ceiling([(2400, 70), (3100, 76)])
    for x in (2550, 2800):
        lv.event("ninja", x, 160)
    lv.event("roundLaser", 2950, 190)
    lv.spark_line(300, 210, 1500, 220, 10)
    lv.spark_line(1600, 200, 2200, 200, 5)
    lv.spark_line(2400, 230, 3200, 220, 7)
    lv.star(850, 236)
    lv.star(1700, 130)
    lv.star(2680, 236)
    return lv


def level37():
    """A dark cave: only the drone's side of the view is lit; spikes and saws in the dark."""
    lv = Level("1/37", "cave", start=(110, 236), goal=3550, width=3750, seed=37, song="song_02.mp3",
               overlay="lantern")
    lv.ground([(-100, 262), (380, 262), (420, 250)])
    lv.ceiling([(-100, 110), (420, 126)])
    centre = lambda x: 180 + 55 * math.sin((x - 420) / 240) * math.cos((x - 420) / 700)
    gap = lambda x: 110 + 10 * math.cos((x - 420) / 300)
    tunnel(lv, 420, 3300, centre, gap, step=30, amp=4.0)
    lv.ground([(3300, centre(3300) + gap(3300) / 2), (3400, 262), (3850, 262)])
    for x in (900, 1600, 2500):
        lv.hang("spike", x, centre(x) - gap(x) / 2 + 2)
    for x in (1250, 2100, 2900):
        lv.stand("spikeBallSmall", x, centre(x) + gap(x) / 2 - 2)
    spark_path(lv, 480, 3250, 22, centre)
    lv.star(1100, centre(1100))
    lv.star(1800, centre(1800) - gap(1800) / 2 + 16)
    lv.star(2700, centre(2700) + gap(2700) / 2 - 16)
    return lv


def level38():
    """Stone blocks hold still in the air under shafts of light; springs and blades between."""
    lv = Level("1/38", "grass", start=(110, 236), goal=3450, width=3650, seed=38, song="song_01.mp3",
               overlay="rays")
    lv.ground([(-100, 262), (600, 262)])
    lv.text(320, 120, "STEP ON THE STONES", 20, w=260)
    # each stone stands on a slim pillar out of the pit
    lv.mover(740, 230, 90, 28, target=(740, 180), time=3000)
    lv.post(740, 242, 420, w=16)
    lv.mover(960, 200, 90, 28, target=(960, 250), time=3000)
    lv.post(960, 212, 420, w=16)
    lv.ground([(1100, 262), (1500, 262)])
    lv.stand("springUp", 1450, 262)
    lv.mover(1650, 120, 120, 28, target=(1750, 120), time=2500)
    lv.post(1650, 132, 420, w=16)
    lv.mover(1900, 220, 90, 28, rot=0.5)
    lv.post(1900, 232, 420, w=16)
    lv.event("propeller", 2050, 150)
    lv.ground([(2150, 262), (2700, 262)])
    lv.mover(2400, 150, 40, 120, texture="column.png", target=(2400, 120), time=2000)
    lv.mover(2850, 210, 90, 28, target=(2950, 210), time=2000)
    lv.post(2850, 222, 420, w=16)
    lv.ground([(3050, 262), (3750, 262)])
    lv.spark_line(300, 210, 560, 210, 3)
    lv.spark_line(700, 190, 1000, 160, 4)
    lv.spark_line(1150, 220, 1400, 220, 3)
    lv.spark_line(1450, 180, 1450, 100, 2)
    lv.spark_line(1600, 90, 1900, 180, 4)
    lv.spark_line(2200, 220, 2650, 220, 4)
    lv.spark_line(2800, 180, 3300, 210, 5)
    lv.star(850, 300)
    lv.star(1650, 80)
    lv.star(2400, 236)
    return lv


def level39():
    """Water again, with what lives and fights around it: fish, blobs, cannons, a saucer."""
    lv = Level("1/39", "meadow", start=(110, 236), goal=3650, width=3850, seed=39, song="song_03.mp3", water=280)
    lv.ground([(-100, 262), (500, 262), (540, 330)])
    lv.ground([(1000, 330), (1040, 262), (1400, 262), (1440, 330)])
    lv.event("monsterFish", 700, 330)
    lv.event("monsterFish", 850, 330)
    lv.stand("blob", 1200, 262)
    lv.stand("cannon", 1380, 262)
    lv.ceiling([(1500, 170), (1900, 176)])
    lv.event("ufo", 2000, 100)
    lv.ground([(2200, 330), (2240, 262), (2600, 262), (2640, 330)])
    lv.stand("cannon", 2580, 262)
    lv.stand("windPipe", 2350, 262)
    lv.event("monsterFish", 2850, 330)
    lv.ground([(3050, 330), (3090, 262), (3950, 262)])
    lv.stand("springUp", 3200, 262)
    lv.ceiling([(3300, 150), (3500, 156)])
    lv.spark_line(300, 220, 500, 220, 3)
    lv.spark_line(600, 240, 950, 240, 4)
    lv.spark_line(1050, 200, 1400, 200, 4)
    lv.spark_line(1500, 250, 1900, 250, 4)
    lv.spark_line(2000, 230, 2200, 230, 2)
    lv.spark_line(2300, 120, 2600, 200, 4)
    lv.spark_line(2700, 240, 3000, 240, 3)
    lv.spark_line(3250, 220, 3500, 220, 3)
    lv.star(775, 180)
    lv.star(1700, 260)
    lv.star(2350, 40)
    return lv


def level40():
    """The finale: the monster chases through lasers, saws, springs, traffic and toxic pits."""
    lv = Level("1/40", "night", start=(110, 236), goal=4750, width=4950, seed=40, song="song_06.mp3",
               monster_speed=1.4, water=300, toxic=True)
    lv.ground([(-100, 262), (700, 262), (740, 340)])
    lv.text(330, 120, "THE LAST RUN", 28, w=280)
    lv.laser(600, 262)
    lv.ground([(900, 340), (940, 262), (1400, 262), (1440, 340)])
    lv.stand("spikeBall", 1150, 262)
    lv.ceiling([(1000, 80), (1350, 86)])
    lv.stand("springUp", 1380, 262)
    lv.ground([(1600, 340), (1640, 262), (2500, 262), (2540, 340)])
    lv.stand("car", 2300, 262)
    lv.ceiling([(1700, 100), (2100, 106)])
    lv.hang("spike", 1900, 104)
    lv.stand("cannon", 2470, 262)
    lv.ground([(2700, 340), (2740, 262), (3400, 262), (3440, 340)])
    lv.stand("windPipe", 2800, 262)
    lv.rock([(2880, 262), (2880, 60), (2930, 60), (2930, 262)])
    lv.on_post("flipperBumper", 3150, 160, ground_y=262)
    lv.stand("flipper", 3300, 262)
    lv.ground([(3600, 340), (3640, 262), (5050, 262)])
    lv.event("propeller", 3800, 170)
    lv.event("lasercat", 4100, 239)
    lv.event("roundLaser", 4350, 150)
    lv.spark_line(300, 210, 700, 210, 4)
    lv.spark_line(800, 230, 1100, 200, 3)
    lv.spark_line(1200, 160, 1380, 160, 2)
    lv.spark_line(1500, 230, 2200, 220, 6)
    lv.spark_line(2600, 220, 2800, 120, 3)
    lv.spark_line(2960, 200, 3500, 200, 5)
    lv.spark_line(3650, 220, 4600, 210, 8)
    lv.star(1150, 140)
    lv.star(2600, 240)
    lv.star(3800, 60)
    return lv


def levels():
    return [level21(), level22(), level23(), level24(), level25(), level26(), level27(), level28(),
            level29(), level30(), level31(), level32(), level33(), level34(), level35(), level36(),
            level37(), level38(), level39(), level40()]
