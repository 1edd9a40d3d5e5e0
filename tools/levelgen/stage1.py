"""The intro level and levels 1 to 20 of stage 1, described compactly (see levelgen.py).

The ramp: the intro and levels 1-2 fly with one thruster over open hills; 3-4 need both thrusters
(walls) and the left one (braking); 5-6 are tunnels; 7 brings loose boxes to push; 8 is a star hunt;
9-10 bring laser turrets; 11-20 mix them in caves, factories, snow and the night town, each level
a little tighter. Sparks follow the good line. Of the three stars one lies on the good line, one a
little off it, and one where it takes some skill to reach.

The play area: the drone starts resting on the ground, the view is 320 high, the drone is pushed
down above y -30 and is lost below y 350.
"""
import math

from levelgen import Level


def wave(x0, x1, step, fn):
    """Points (x, fn(x)) from x0 to x1 (both included) about `step` apart."""
    n = max(1, int(round((x1 - x0) / step)))
    return [(x0 + (x1 - x0) * i / n, fn(x0 + (x1 - x0) * i / n)) for i in range(n + 1)]


def tunnel(lv, x0, x1, centre, gap, step=40, amp=3.0, pockets=()):
    """Ground and ceiling around a centre line: centre(x) is the middle, gap(x) the height.
    pockets: (x, width, depth) dents, depth > 0 into the floor, < 0 up into the roof."""
    def dent(x, floor):
        d = 0
        for px, w, depth in pockets:
            if (depth > 0) == floor and abs(x - px) < w / 2:
                d += abs(depth) * 0.5 * (1 + math.cos(2 * math.pi * (x - px) / w))
        return d
    xs = sorted(set([x for x, _ in wave(x0, x1, step, centre)] +
                    [px + w * k / 8 for px, w, _ in pockets for k in range(-4, 5)]))
    lv.ground([(x, centre(x) + gap(x) / 2 + dent(x, True)) for x in xs], amp=amp)
    lv.ceiling([(x, centre(x) - gap(x) / 2 - dent(x, False)) for x in xs], amp=amp)


def spark_path(lv, x0, x1, n, fn):
    for i in range(n):
        x = x0 + (x1 - x0) * i / (n - 1)
        lv.spark(x, fn(x))


# ---- the intro --------------------------------------------------------------------------------

def intro():
    lv = Level("intro/1", "grass", start=(110, 236), goal=1700, width=1850, seed=100, song="song_01.mp3", shop=False)
    lv.ground([(-100, 262), (300, 260), (420, 246), (560, 258), (700, 262), (742, 250), (760, 96),
               (850, 92), (868, 250), (900, 262), (1400, 264), (1500, 258), (1950, 260)])
    lv.ceiling([(1040, 168), (1150, 176), (1260, 172), (1360, 168)])
    lv.text(300, 120, "HOLD RIGHT TO FLY", 24)
    lv.spark_line(260, 226, 560, 150, 6)
    lv.star(610, 140)
    lv.text(640, 40, "HOLD BOTH SIDES TO CLIMB", 20, w=360)
    lv.spark_line(725, 220, 725, 100, 4)
    lv.sparks((790, 62), (830, 62))
    lv.star(805, 40)
    lv.text(960, 120, "LET GO TO SINK", 20, w=220)
    lv.spark_line(1060, 228, 1340, 228, 6)
    lv.star(1200, 236)
    lv.text(1560, 130, "FLY THROUGH THE GOAL", 20, w=300)
    return lv


# ---- 1-2: one thruster over hills ---------------------------------------------------------------

def level1():
    lv = Level("1/1", "grass", start=(110, 236), goal=2650, width=2850, seed=1, flags={"tutorial": True})
    lv.ground([(-100, 262), (250, 260), (420, 238), (560, 252), (760, 200), (900, 160), (1010, 172),
               (1120, 232), (1250, 262), (1420, 262)])
    lv.ground([(1560, 262), (1700, 240), (1850, 182), (1950, 178), (2100, 250), (2300, 262), (2500, 246),
               (2950, 252)])
    # hanging rocks: the way goes under them, not along the top of the sky
    lv.ceiling([(480, 110), (550, 124), (620, 112)])
    lv.ceiling([(1150, 130), (1250, 142), (1350, 134)])
    lv.ceiling([(2180, 140), (2260, 150), (2350, 142)])
    spark_path(lv, 300, 700, 5, lambda x: 215 - (x - 300) * 0.12)
    lv.spark_arc(900, 230, 120, 200, 320, 5)
    lv.star(905, 108)
    lv.spark_arc(1490, 262, 110, 200, 340, 5)
    lv.star(1490, 196)
    lv.star(1490, 300)
    spark_path(lv, 1750, 2150, 5, lambda x: 130 + 30 * math.cos((x - 1900) / 160))
    lv.spark_line(2300, 220, 2550, 210, 4)
    return lv


def level2():
    lv = Level("1/2", "grass", start=(110, 236), goal=3050, width=3250, seed=2)
    lv.ground([(-100, 262), (300, 262), (500, 250), (700, 262), (900, 262)])
    lv.ground([(1020, 262), (1300, 244), (1500, 262), (1800, 262)])
    lv.ground([(1950, 262), (2200, 250), (2450, 202), (2650, 200), (2800, 262), (3350, 262)])
    lv.ceiling([(560, 140), (700, 152), (850, 146)])
    lv.ceiling([(1200, 168), (1330, 172), (1345, 104), (1405, 104), (1420, 172), (1560, 176), (1700, 168)])
    lv.ceiling([(2380, 92), (2550, 100), (2700, 96)])
    lv.spark_line(560, 215, 840, 215, 5)
    lv.star(700, 215)
    lv.spark_arc(960, 262, 90, 200, 340, 4)
    lv.spark_line(1220, 222, 1680, 222, 7)
    lv.star(1375, 128)
    lv.spark_arc(1875, 262, 100, 200, 340, 4)
    lv.star(1875, 232)
    lv.spark_line(2420, 150, 2680, 150, 5)
    return lv


# ---- 3-4: both thrusters, and braking ---------------------------------------------------------------

def level3():
    lv = Level("1/3", "meadow", start=(110, 236), goal=2850, width=3050, seed=3)
    lv.ground([(-100, 262), (400, 262), (420, 252), (432, 160), (560, 158), (572, 252), (590, 262),
               (880, 262), (892, 250), (904, 72), (990, 70), (1002, 250), (1014, 262), (1200, 262),
               (1210, 222), (1300, 220), (1310, 182), (1400, 180), (1410, 142), (1510, 140),
               (1522, 252), (1590, 262), (1598, 310), (1652, 310), (1660, 262), (1880, 262),
               (1892, 250), (1904, 48), (1960, 46), (1972, 250), (1984, 262), (3150, 262)], amp=2.0)
    lv.ceiling([(700, 172), (780, 176), (846, 174)])
    lv.ceiling([(1700, 186), (1780, 190), (1858, 188)])
    lv.spark_line(440, 130, 550, 130, 3)
    lv.star(496, 106)
    lv.spark_line(872, 230, 872, 90, 5)
    lv.sparks((930, 44), (966, 44))
    lv.spark_line(1255, 196, 1455, 116, 4)
    lv.star(1625, 292)
    lv.spark_line(1878, 230, 1878, 70, 5)
    lv.star(1932, 22)
    lv.spark_line(2200, 220, 2600, 220, 5)
    return lv


def level4():
    lv = Level("1/4", "grass", start=(110, 236), goal=3050, width=3250, seed=4)
    # a slope down into a dip with a low roof and a post right behind it: slow down to get over
    lv.ground([(-100, 262), (250, 262), (520, 236), (760, 270), (960, 272), (1090, 270), (1100, 146),
               (1150, 144), (1160, 270), (1400, 272)])
    lv.ceiling([(880, 196), (940, 204), (1000, 198)])
    # stepping stones over a wide gap under a roof: hop from one to the next
    lv.rock([(1520, 240), (1600, 236), (1610, 262), (1510, 264)])
    lv.rock([(1740, 228), (1820, 224), (1830, 250), (1730, 252)])
    lv.rock([(1960, 240), (2040, 236), (2050, 262), (1950, 264)])
    lv.ceiling([(1450, 110), (1700, 118), (1950, 112), (2150, 116)])
    lv.ground([(2180, 262), (2400, 260), (2460, 200), (2520, 198), (2540, 262), (2600, 264),
               (2800, 262), (3350, 262)])
    # the well behind the block: drop in for the star, climb out
    lv.ceiling([(2560, 150), (2640, 156), (2700, 150)])
    lv.spark_line(300, 220, 820, 240, 6)
    lv.spark_line(1040, 240, 1040, 150, 3)
    lv.sparks((1125, 116))
    lv.star(1200, 246)
    lv.spark_line(1560, 200, 2000, 200, 7)
    lv.star(1780, 196)
    lv.star(1890, 150)
    lv.spark_line(2300, 230, 2490, 170, 4)
    lv.spark_line(2650, 230, 2950, 230, 5)
    lv.text(700, 130, "HOLD LEFT TO BRAKE", 20, w=260)
    return lv


# ---- 5-6: tunnels ------------------------------------------------------------------------------------

def level5():
    lv = Level("1/5", "grass", start=(110, 236), goal=3150, width=3350, seed=5)
    lv.ground([(-100, 262), (420, 262), (480, 250)])
    centre = lambda x: 190 - 40 * math.sin((x - 480) / 260)
    gap = lambda x: 130 - 20 * math.sin((x - 480) / 700) ** 2
    # pockets for the stars: one up in the roof, one down in the floor
    tunnel(lv, 480, 2760, centre, gap, pockets=((2000, 90, -60), (2230, 90, 50)))
    lv.ground([(2760, centre(2760) + gap(2760) / 2), (2900, 262), (3450, 262)])
    spark_path(lv, 560, 2700, 16, centre)
    lv.star(1100, centre(1100))
    lv.star(2230, centre(2230) + gap(2230) / 2 + 30)
    lv.star(2000, centre(2000) - gap(2000) / 2 - 40)
    return lv


def level6():
    lv = Level("1/6", "meadow", start=(110, 236), goal=3350, width=3550, seed=6)
    lv.ground([(-100, 262), (420, 262), (460, 252)])
    centre = lambda x: 160 + 80 * math.sin((x - 460) / 180)
    gap = lambda x: 100
    tunnel(lv, 460, 3000, centre, gap, step=30)
    lv.ground([(3000, centre(3000) + 50), (3120, 262), (3650, 262)])
    spark_path(lv, 520, 2940, 22, centre)
    # at the tops and the bottom of the waves, the last two close to the rock
    lv.star(460 + 180 * math.pi * 1.5, centre(460 + 180 * math.pi * 1.5))
    lv.star(460 + 180 * math.pi * 2.5, centre(460 + 180 * math.pi * 2.5) + 30)
    lv.star(460 + 180 * math.pi * 3.5, centre(460 + 180 * math.pi * 3.5) - 30)
    return lv


# ---- 7: loose boxes ---------------------------------------------------------------------------------

def level7():
    lv = Level("1/7", "grass", start=(110, 236), goal=3150, width=3350, seed=7, song="song_04.mp3")
    lv.ground([(-100, 262), (700, 262), (1000, 258), (1300, 262), (1500, 262)])
    lv.stack(560, 262, 2, 3)
    lv.ceiling([(500, 108), (600, 114), (700, 108)])
    lv.stack(900, 262, 1, 4, size=30)
    lv.ceiling([(860, 84), (960, 90)])
    # a tunnel plugged with boxes: push them out of the way
    lv.ceiling([(1150, 180), (1300, 186), (1480, 182)])
    lv.stack(1320, 262, 1, 2, size=36)
    # a slope with balls, then a gap with a plank on it
    lv.ground([(1620, 262), (1800, 200), (1900, 196), (2140, 262), (2300, 262)])
    lv.box(1860, 170, 36, 36, "ball.png", 500, bounce=0.3, circle=True)
    lv.box(1930, 166, 28, 28, "ball.png", 400, bounce=0.3, circle=True)
    lv.ground([(2420, 262), (2700, 262), (2900, 250), (3450, 262)])
    lv.box(2360, 250, 170, 16, "plank_long.png", 400)
    lv.ceiling([(2250, 128), (2360, 134), (2480, 128)])
    lv.stack(2780, 258, 3, 2, size=30, texture="stone_block.png", mass=900)
    lv.ceiling([(2740, 118), (2820, 124), (2900, 118)])
    lv.spark_line(300, 220, 520, 200, 4)
    lv.spark_arc(592, 200, 70, 210, 330, 4)
    lv.spark_line(1180, 230, 1460, 230, 5)
    lv.spark_line(1700, 180, 2100, 180, 5)
    lv.spark_arc(2360, 262, 90, 200, 340, 4)
    lv.spark_line(2600, 200, 2950, 190, 5)
    lv.star(920, 112)
    lv.star(1400, 240)
    lv.star(2360, 224)
    return lv


# ---- 8: a star hunt ---------------------------------------------------------------------------------

def level8():
    lv = Level("1/8", "meadow", start=(110, 236), goal=3250, width=3450, seed=8, song="song_04.mp3")
    lv.ground([(-100, 262), (500, 262), (600, 240), (800, 262), (1000, 262)])
    # an island with a star in a cave under it
    lv.rock([(1050, 120), (1200, 110), (1350, 124), (1340, 170), (1300, 172), (1295, 200), (1250, 206),
             (1245, 165), (1155, 165), (1150, 204), (1110, 204), (1060, 170)])
    lv.ground([(1000, 262), (1110, 262), (1200, 284), (1290, 262), (1400, 262), (1500, 272), (1600, 262)])
    # a tall spire: over it, or round its foot where the roof is low
    lv.ground([(1600, 262), (1700, 262), (1730, 60), (1790, 58), (1820, 262), (2100, 262)])
    lv.ceiling([(1840, 150), (1960, 160), (2080, 150)])
    lv.ground([(2250, 262), (2500, 262), (2600, 226), (2700, 262), (3550, 262)])
    # a hanging hook: the star sits in its crook
    lv.rock([(2850, -100), (2880, -100), (2880, 140), (2960, 140), (2960, 110), (2980, 110),
             (2980, 160), (2850, 160)])
    lv.spark_line(300, 220, 980, 230, 8)
    lv.spark_line(1060, 80, 1330, 80, 5)
    lv.star(1200, 195)
    lv.spark_line(1730, 30, 1800, 30, 2)
    lv.spark_line(1860, 210, 2060, 210, 4)
    lv.spark_arc(2175, 262, 70, 200, 340, 4)
    lv.star(2175, 300)
    lv.spark_line(2500, 200, 2800, 200, 4)
    lv.star(2925, 126)
    lv.spark_line(3000, 220, 3200, 220, 3)
    return lv


# ---- 9-10: lasers -----------------------------------------------------------------------------------

def level9():
    lv = Level("1/9", "factory", start=(110, 236), goal=3150, width=3350, seed=9, song="song_03.mp3")
    lv.ground([(-100, 262), (3450, 262)], amp=2.0)
    # turrets under a roof: pass each beam while it is off (2 s on, 2 s off)
    lv.ceiling([(500, 90), (1400, 96), (1500, 130), (2300, 136), (2400, 100), (2900, 96)])
    for x in (700, 1050, 1700, 2050, 2600):
        lv.laser(x, 262)
    lv.spark_line(300, 200, 2950, 200, 24)
    lv.star(880, 236)
    lv.star(1880, 160)
    lv.star(2600, 110)
    lv.text(420, 160, "WAIT FOR THE BEAM TO GO OUT", 18, w=320)
    return lv


def level10():
    lv = Level("1/10", "factory", start=(110, 236), goal=3350, width=3550, seed=10, song="song_03.mp3")
    lv.ground([(-100, 262), (700, 262), (900, 240), (1200, 240), (1300, 262), (1500, 262)])
    lv.ceiling([(600, 120), (1000, 110), (1400, 130)])
    lv.laser(800, 251)
    lv.laser(1250, 251)
    # a pit under a turret ledge
    lv.ground([(1640, 262), (1900, 262), (1920, 180), (2080, 180), (2100, 262), (2400, 262)])
    lv.laser(2000, 180)
    lv.ceiling([(1860, 40), (2140, 44)])
    lv.ground([(2520, 262), (2800, 252), (3650, 262)])
    lv.ceiling([(2700, 150), (3000, 160), (3200, 150)])
    lv.laser(2900, 256)
    lv.laser(3100, 262)
    lv.spark_line(300, 210, 1450, 190, 12)
    lv.spark_arc(1570, 262, 80, 200, 340, 4)
    lv.spark_line(1940, 120, 2060, 120, 3)
    lv.spark_arc(2460, 262, 70, 200, 340, 4)
    lv.spark_line(2720, 210, 3200, 210, 6)
    lv.star(1025, 200)
    lv.star(2000, 66)
    lv.star(1570, 306)
    return lv


# ---- 11-20 ------------------------------------------------------------------------------------------

def level11():
    lv = Level("1/11", "cave", start=(110, 236), goal=3350, width=3550, seed=11, song="song_02.mp3")
    lv.ground([(-100, 262), (380, 262), (420, 250)])
    lv.ceiling([(-100, 120), (420, 130)])
    centre = lambda x: 170 + 60 * math.sin((x - 420) / 220) * math.cos((x - 420) / 610)
    gap = lambda x: 88 + 16 * math.cos((x - 420) / 330)
    tunnel(lv, 420, 3100, centre, gap, step=30, amp=5.0)
    lv.ground([(3100, centre(3100) + gap(3100) / 2), (3200, 262), (3650, 262)])
    # stalactites and a stalagmite inside the cave
    for x, down in ((1000, True), (1700, False), (2400, True)):
        c, g = centre(x), gap(x)
        if down:
            lv.rock([(x - 22, c - g / 2 - 12), (x + 22, c - g / 2 - 12), (x + 4, c + 6), (x - 4, c + 6)])
        else:
            lv.rock([(x - 22, c + g / 2 + 12), (x - 4, c - 6), (x + 4, c - 6), (x + 22, c + g / 2 + 12)])
    spark_path(lv, 480, 3060, 22, centre)
    lv.star(1300, centre(1300))
    lv.star(1000, centre(1000) + gap(1000) / 2 - 18)
    lv.star(2400, centre(2400) + gap(2400) / 2 - 16)
    return lv


def level12():
    lv = Level("1/12", "factory", start=(110, 236), goal=3250, width=3450, seed=12, song="song_03.mp3")
    lv.ground([(-100, 262), (600, 262), (620, 280), (3450, 280)], amp=2.0)
    # floating blocks that fire up and down: cross their line while they are out
    for x, y in ((800, 150), (1200, 190), (1600, 120), (2000, 170), (2400, 140), (2750, 200)):
        lv.event("roundLaser", x, y)
    lv.ceiling([(1350, 40), (1850, 50)])
    lv.spark_line(300, 210, 3050, 200, 22)
    lv.star(1000, 250)
    lv.star(1800, 94)
    lv.star(2580, 40)
    return lv


def level13():
    lv = Level("1/13", "grass", start=(110, 236), goal=3450, width=3650, seed=13, song="song_04.mp3")
    lv.ground([(-100, 262), (600, 262)])
    # a bridge of planks over a pit: they drop when pushed
    lv.box(660, 250, 140, 14, "plank_long.png", 300)
    lv.ceiling([(560, 150), (660, 156), (760, 150)])
    lv.ground([(720, 262), (1100, 262)])
    lv.box(1170, 252, 150, 14, "plank_long.png", 300)
    lv.ceiling([(1080, 150), (1180, 156), (1280, 150)])
    lv.ground([(1240, 262), (1600, 262)])
    # a box-plugged tunnel
    lv.ceiling([(1500, 170), (1700, 176), (2000, 170)])
    lv.ground([(1600, 262), (2100, 262)])
    lv.stack(1660, 262, 2, 2, size=40, mass=500)
    lv.stack(1880, 262, 1, 2, size=40, texture="stone_block.png", mass=700)
    # columns standing on a slope
    lv.ground([(2200, 262), (2500, 230), (2800, 232), (2900, 262), (3750, 262)])
    lv.box(2560, 192, 42, 75, "column.png", 800)
    lv.box(2700, 194, 42, 75, "column.png", 800)
    lv.ceiling([(2450, 100), (2630, 106), (2800, 100)])
    lv.spark_arc(660, 262, 80, 200, 340, 4)
    lv.spark_arc(1170, 262, 80, 200, 340, 4)
    lv.spark_line(1520, 230, 1980, 230, 6)
    lv.spark_line(2300, 190, 2850, 140, 6)
    lv.spark_line(3000, 220, 3300, 220, 4)
    lv.star(900, 200)
    lv.star(1170, 310)
    lv.star(2630, 210)
    return lv


def level14():
    lv = Level("1/14", "winter", start=(110, 236), goal=3350, width=3550, seed=14, song="song_05.mp3")
    # shafts: climb one, cross the top, drop down the next
    lv.ground([(-100, 262), (500, 262), (520, 250), (640, 250), (660, 262), (1000, 262)])
    lv.ceiling([(300, 150), (560, 156), (620, 150)])
    lv.rock([(700, 300), (700, 70), (780, 70), (780, 300)])
    lv.ground([(1000, 262), (1200, 262)])
    lv.rock([(1150, -100), (1230, -100), (1230, 200), (1150, 200)])
    lv.ground([(1200, 262), (1500, 262), (1520, 120), (1620, 120), (1640, 262), (1900, 262)])
    lv.ceiling([(1300, 60), (1500, 60)])
    lv.ceiling([(1660, 150), (1880, 156)])
    lv.rock([(2000, 290), (2000, 40), (2100, 40), (2100, 290)])
    lv.ground([(1900, 262), (2400, 262)])
    lv.ceiling([(2150, 180), (2380, 186)])
    lv.ground([(2520, 262), (2700, 240), (3650, 262)])
    lv.rock([(2800, -100), (2860, -100), (2860, 170), (2800, 170)])
    lv.spark_line(540, 220, 640, 220, 2)
    lv.spark_line(680, 200, 680, 60, 4)
    lv.sparks((1100, 150), (1140, 215), (1190, 226), (1250, 220))
    lv.spark_line(1480, 230, 1480, 90, 4)
    lv.spark_line(1700, 215, 1880, 190, 3)
    lv.sparks((1935, 110), (1975, 25))
    lv.spark_line(2150, 230, 2350, 230, 4)
    lv.spark_arc(2460, 262, 60, 200, 340, 3)
    lv.spark_line(2750, 220, 2950, 220, 4)
    lv.star(740, 40)
    lv.star(1190, 236)
    lv.star(2050, 16)
    return lv


def level15():
    lv = Level("1/15", "factory", start=(110, 236), goal=3350, width=3550, seed=15, song="song_03.mp3")
    lv.ground([(-100, 262), (3650, 262)], amp=2.0)
    # cats on ledges fire up and to the left: pass under them, or time it
    for x, y in ((800, 200), (1400, 170), (2000, 210), (2600, 180)):
        lv.rock([(x - 40, y + 22), (x + 40, y + 22), (x + 40, y + 40), (x - 40, y + 40)])
        lv.event("lasercat", x, y)
    lv.ceiling([(1000, 60), (1200, 66)])
    lv.ceiling([(2200, 70), (2400, 76)])
    spark_path(lv, 300, 3100, 24, lambda x: 165 if abs(x - 800) < 60 else 175 if abs(x - 2000) < 60 else 230)
    lv.star(850, 120)
    lv.star(1450, 246)
    lv.star(2650, 100)
    return lv


def level16():
    lv = Level("1/16", "winter", start=(110, 236), goal=3950, width=4150, seed=16, song="song_05.mp3")
    lv.ground([(-100, 262), (400, 262), (600, 232)])
    lv.rock([(760, 236), (900, 226), (960, 250), (820, 262)])
    lv.ceiling([(700, 110), (850, 118), (1000, 110)])
    lv.rock([(1100, 200), (1260, 190), (1300, 220), (1140, 232)])
    lv.rock([(1460, 240), (1600, 236), (1640, 262), (1480, 268)])
    lv.ceiling([(1400, 120), (1700, 130)])
    lv.ground([(1800, 262), (2000, 240), (2100, 150), (2200, 146), (2300, 240), (2500, 262)])
    lv.rock([(2650, 180), (2800, 170), (2820, 196), (2660, 204)])
    lv.rock([(2950, 220), (3080, 214), (3100, 240), (2960, 246)])
    lv.ceiling([(2600, 90), (2850, 98), (3100, 90)])
    lv.ground([(3250, 262), (4250, 262)])
    lv.ceiling([(3300, 140), (3600, 150), (3800, 140)])
    lv.spark_line(300, 210, 700, 190, 4)
    lv.spark_line(780, 190, 1600, 180, 8)
    lv.sparks((1850, 200), (2000, 190), (2150, 110), (2300, 190), (2450, 200))
    lv.spark_line(2600, 140, 3150, 170, 6)
    lv.spark_line(3300, 210, 3800, 210, 5)
    lv.star(1200, 160)
    lv.star(1550, 300)
    lv.star(3020, 296)
    return lv


def level17():
    lv = Level("1/17", "factory", start=(110, 236), goal=3750, width=3950, seed=17, song="song_03.mp3")
    lv.ground([(-100, 262), (400, 262), (420, 250), (4050, 250)], amp=2.0)
    lv.ceiling([(500, 130), (1300, 136)])
    lv.laser(700, 250)
    lv.laser(900, 250)
    lv.laser(1100, 250)
    lv.event("roundLaser", 1500, 150)
    lv.ceiling([(1700, 110), (2500, 116)])
    lv.rock([(1900, 250), (1900, 200), (2000, 200), (2000, 250)])
    lv.laser(2150, 250)
    lv.event("lasercat", 2400, 227)
    lv.event("roundLaser", 2800, 120)
    lv.event("roundLaser", 3100, 180)
    lv.ceiling([(3250, 140), (3600, 146)])
    lv.laser(3400, 250)
    lv.spark_line(300, 200, 3600, 200, 28)
    lv.star(1000, 160)
    lv.star(1950, 170)
    lv.star(2950, 60)
    return lv


def level18():
    lv = Level("1/18", "cave", start=(110, 236), goal=3350, width=3550, seed=18, song="song_02.mp3")
    lv.ground([(-100, 262), (380, 262), (420, 252)])
    lv.ceiling([(-100, 110), (420, 130)])
    centre = lambda x: 180 + 50 * math.sin((x - 420) / 300)
    gap = lambda x: 84
    tunnel(lv, 420, 3100, centre, gap, step=30, amp=4.0)
    lv.ground([(3100, centre(3100) + 42), (3200, 262), (3650, 262)])
    for x in (900, 1500, 2200, 2700):
        g = centre(x) + 42
        lv.stack(x - 15, g - 1, 1, 2, size=30, mass=350)
    spark_path(lv, 480, 3060, 20, centre)
    lv.star(1200, centre(1200) - 26)
    lv.star(1800, centre(1800) + 26)
    lv.star(2500, centre(2500))
    return lv


def level19():
    lv = Level("1/19", "night", start=(110, 236), goal=3550, width=3750, seed=19, song="song_05.mp3")
    lv.ground([(-100, 262), (600, 262), (650, 240), (900, 240), (950, 262), (1200, 262)])
    lv.laser(775, 240)
    lv.ceiling([(700, 140), (860, 146)])
    lv.ground([(1340, 262), (1600, 262)])
    lv.stack(1450, 262, 1, 3, size=32)
    lv.ceiling([(1300, 120), (1700, 126)])
    lv.ground([(1740, 262), (2200, 262), (2220, 100), (2300, 100), (2320, 262), (2600, 262)])
    lv.event("roundLaser", 2050, 190)
    lv.ceiling([(2380, 150), (2580, 156)])
    lv.event("lasercat", 2700, 237)
    lv.ground([(2600, 262), (3850, 262)])
    lv.ceiling([(2900, 120), (3300, 130)])
    lv.laser(3100, 262)
    lv.spark_line(300, 210, 1150, 200, 8)
    lv.spark_arc(1270, 262, 70, 200, 340, 3)
    lv.spark_line(1360, 200, 1560, 200, 3)
    lv.spark_line(1800, 220, 2190, 80, 5)
    lv.spark_line(2400, 210, 3400, 200, 9)
    lv.star(1000, 220)
    lv.star(2260, 70)
    lv.star(3300, 160)
    return lv


def level20():
    lv = Level("1/20", "night", start=(110, 236), goal=4750, width=4950, seed=20, song="song_06.mp3", flags={"ninja": True})
    lv.ground([(-100, 262), (500, 262), (700, 230), (900, 262), (1100, 262)])
    lv.ceiling([(600, 150), (1000, 160)])
    lv.laser(950, 262)
    centre = lambda x: 180 + 50 * math.sin((x - 1250) / 200)
    tunnel(lv, 1250, 2200, centre, lambda x: 96, step=30)
    lv.ground([(1100, 262), (1250, centre(1250) + 48)])
    lv.ceiling([(1100, 110), (1250, centre(1250) - 48)])
    lv.ground([(2200, centre(2200) + 48), (2400, 262), (2500, 262)])
    lv.stack(2440, 262, 1, 2, size=30)
    lv.ground([(2640, 262), (2900, 262), (2920, 120), (3000, 120), (3020, 262), (3400, 262)])
    lv.event("roundLaser", 2780, 160)
    lv.ceiling([(3050, 150), (3350, 156)])
    lv.laser(3200, 262)
    lv.ground([(3520, 262), (4000, 262)])
    lv.event("lasercat", 3700, 239)
    lv.ceiling([(3550, 110), (3900, 116)])
    # a pit with the last star at its bottom
    lv.ground([(4000, 262), (4270, 262)])
    lv.ground([(4380, 262), (5050, 262)])
    lv.event("roundLaser", 4200, 170)
    lv.event("roundLaser", 4450, 130)
    lv.spark_line(300, 210, 1080, 210, 7)
    spark_path(lv, 1300, 2150, 9, centre)
    lv.spark_arc(2570, 262, 70, 200, 340, 3)
    lv.spark_line(2700, 220, 2900, 100, 4)
    lv.spark_line(3050, 210, 3350, 210, 4)
    lv.spark_arc(3460, 262, 60, 200, 340, 3)
    lv.spark_line(3600, 200, 4600, 200, 9)
    lv.star(800, 200)
    lv.star(1250 + 200 * math.pi * 1.5, centre(1250 + 200 * math.pi * 1.5) + 30)
    lv.star(4325, 288)
    return lv


def levels():
    return [intro(), level1(), level2(), level3(), level4(), level5(), level6(), level7(), level8(),
            level9(), level10(), level11(), level12(), level13(), level14(), level15(), level16(),
            level17(), level18(), level19(), level20()]
