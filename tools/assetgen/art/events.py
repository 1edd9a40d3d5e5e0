"""Events: hazards, machines, creatures and props, the editor's thumbnails of them, ragdoll parts,
blood sprite sheets and the other play-scene pictures.

Each object is drawn in a space four times its size in content units (so a 35 x 46 turret is drawn
in 140 x 184). The blank eye of events draws nothing, so creatures carry their own eyes.
"""
import math
import random

from .style import (C, INK, blob_path, circle, doc, ellipse, fmt, g, gear_path, highlight, line, linear, path,
                    poly, radial, rect, shade, star_points)

K = 4  # drawing units per content unit


def eyes(cx, cy, r, look=(0.3, 0.2), angry=False, n=2, gap=None):
    gap = gap if gap is not None else r * 2.3
    out = []
    xs = [cx] if n == 1 else [cx - gap / 2, cx + gap / 2]
    for i, x in enumerate(xs):
        out.append(circle(x, cy, r, "#ffffff", sw=r * 0.22))
        out.append(circle(x + look[0] * r, cy + look[1] * r, r * 0.45, INK, sw=0))
        out.append(circle(x + look[0] * r - r * 0.15, cy + look[1] * r - r * 0.18, r * 0.14, "#ffffff", sw=0))
        if angry:
            s = 1 if i == 0 else -1
            out.append(line(x - s * r * 1.1, cy - r * 1.35, x + s * r * 0.6, cy - r * 0.75, INK, r * 0.35))
    return "".join(out)


# ---- hazards and machines ---------------------------------------------------------------

def turret_base(w, h):
    W, H = w * K, h * K
    return (rect(14, H * 0.55, W - 28, H * 0.42, C["metalDark"], rx=10, sw=6)
            + rect(26, 18, W - 52, H * 0.55, C["metal"], rx=22, sw=6)
            + circle(W / 2, 18, 16, C["red"], sw=5) + circle(W / 2, 18, 6, "#ffd0d0", sw=0)
            + rect(30, H * 0.72, W - 60, 10, INK, rx=5, sw=0, opacity=0.35)
            + highlight(W * 0.36, H * 0.25, 10, 20, 0.5, rot=0))


def round_laser(w, h):
    W, H = w * K, h * K
    return (rect(10, 30, W - 20, H - 60, C["metal"], rx=30, sw=6)
            + circle(W / 2, 26, 18, C["red"], sw=5) + circle(W / 2, H - 26, 18, C["red"], sw=5)
            + circle(W / 2, 26, 7, "#ffe0e0", sw=0) + circle(W / 2, H - 26, 7, "#ffe0e0", sw=0)
            + line(W / 2 - 30, H / 2, W / 2 + 30, H / 2, INK, 5))


def lasercat(w, h):
    W, H = w * K, h * K
    body = ellipse(W / 2, H * 0.62, W * 0.42, H * 0.34, C["orange"], sw=6)
    ears = poly([(W * 0.2, H * 0.42), (W * 0.24, H * 0.08), (W * 0.44, H * 0.32)], C["orange"], sw=6) + \
        poly([(W * 0.8, H * 0.42), (W * 0.76, H * 0.08), (W * 0.56, H * 0.32)], C["orange"], sw=6)
    stripes = "".join(path(f"M{W * x:.0f},{H * 0.34:.0f} q6,16 0,30", "none", stroke=shade(C["orange"], -0.4), sw=6)
                      for x in (0.4, 0.5, 0.6))
    visor = rect(W * 0.2, H * 0.46, W * 0.6, H * 0.16, C["red"], rx=12, sw=5) + \
        rect(W * 0.26, H * 0.49, W * 0.2, H * 0.05, "#ffd0d0", rx=4, sw=0)
    whiskers = line(W * 0.08, H * 0.72, W * 0.3, H * 0.7, INK, 3) + line(W * 0.92, H * 0.72, W * 0.7, H * 0.7, INK, 3)
    return ears + body + stripes + visor + whiskers + path(f"M{W * 0.44},{H * 0.78} q{W * 0.06},12 {W * 0.12},0",
                                                          "none", stroke=INK, sw=4)


def spike(w, h):
    W, H = w * K, h * K
    return (poly([(W / 2, H - 4), (8, 30), (W - 8, 30)], C["metal"], sw=6)
            + rect(4, 6, W - 8, 30, C["metalDark"], rx=8, sw=6)
            + poly([(W / 2, H - 20), (W / 2 - 10, 40), (W / 2, 40)], "#ffffff", sw=0, opacity=0.5))


def saw(w, h, teeth):
    W = w * K
    c = W / 2
    pts = []
    for i in range(teeth * 2):
        a = 2 * math.pi * i / (teeth * 2)
        r = c - 4 if i % 2 == 0 else c * 0.74
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    return (poly(pts, "#dfe6ea", sw=6) + circle(c, c, c * 0.6, C["metal"], sw=5)
            + circle(c, c, c * 0.16, C["metalDark"], sw=5)
            + path(f"M{c - c * 0.4},{c} A{c * 0.4},{c * 0.4} 0 0 1 {c},{c - c * 0.4}", "none",
                   stroke="#ffffff", sw=6, opacity=0.7))


def spring_base(w, h):
    W, H = w * K, h * K
    return (rect(6, 6, W - 12, H - 12, C["metalDark"], rx=14, sw=6)
            + rect(20, 20, W - 40, H - 40, C["metal"], rx=8, sw=4)
            + circle(28, 28, 5, INK, sw=0) + circle(W - 28, 28, 5, INK, sw=0)
            + circle(28, H - 28, 5, INK, sw=0) + circle(W - 28, H - 28, 5, INK, sw=0))


def spring_coil(w, h):
    """The coil points right (the game turns and mirrors it): a zigzag spring with a pad at its end."""
    W, H = w * K, h * K
    zig = "M10," + fmt(H / 2)
    for i in range(1, 8):
        zig += f" L{10 + i * (W - 50) / 7:.0f},{H * (0.15 if i % 2 else 0.85):.0f}"
    zig += f" L{W - 40:.0f},{H / 2:.0f}"
    return (path(zig, "none", stroke=INK, sw=14) + path(zig, "none", stroke=C["yellow"], sw=7)
            + rect(W - 42, 8, 34, H - 16, C["red"], rx=10, sw=6))


def flipper(w, h, right=False):
    W, H = w * K, h * K
    d = f"M{H / 2},{H / 2} m0,-{H * 0.42} L{W - 22},{H * 0.38} A18,18 0 0 1 {W - 22},{H * 0.74} L{H / 2},{H * 0.92} " \
        f"A{H * 0.42},{H * 0.42} 0 0 1 {H / 2},{H * 0.08} Z"
    body = path(d, C["pink"], sw=6) + circle(H / 2, H / 2, H * 0.16, C["yellow"], sw=5) + \
        path(f"M{H * 0.7},{H * 0.3} L{W - 40},{H * 0.46}", "none", stroke="#ffffff", sw=6, opacity=0.6)
    return g(body, transform=f"translate({W} 0) scale(-1 1)") if right else body


def bumper(w, h):
    W = w * K
    c = W / 2
    return (circle(c, c, c - 4, C["ljusTurkos"], sw=7) + circle(c, c, c * 0.68, C["yellow"], sw=6)
            + circle(c, c, c * 0.34, C["pink"], sw=5) + highlight(c * 0.65, c * 0.55, 16, 8))


def propeller(w, h, big=False):
    """A two-bladed rotor seen edge on: a long blade with a hub in the middle."""
    W, H = w * K, h * K
    blade = path(f"M{W / 2},{8} C{W - 6},{H * 0.2} {W - 6},{H * 0.4} {W / 2},{H / 2} "
                 f"C{6},{H * 0.6} {6},{H * 0.8} {W / 2},{H - 8} C{W - 14},{H * 0.75} {W - 14},{H * 0.6} {W / 2},{H / 2} "
                 f"C{14},{H * 0.4} {14},{H * 0.25} {W / 2},{8} Z", C["metal"] if not big else C["darkBlue2"], sw=6)
    return blade + circle(W / 2, H / 2, W * 0.3, C["red"], sw=6) + circle(W / 2, H / 2, W * 0.1, INK, sw=0)


def pipe(w, h):
    W, H = w * K, h * K
    return (rect(30, 60, W - 60, H - 64, C["green2"], sw=7) + rect(10, 6, W - 20, 64, C["green2"], rx=10, sw=7)
            + rect(40, 70, 20, H - 80, "#ffffff", sw=0, opacity=0.35) + rect(22, 14, 22, 44, "#ffffff", sw=0, opacity=0.35)
            + ellipse(W / 2, 16, W / 2 - 24, 8, shade(C["green2"], -0.5), sw=0))


def cannon_base(w, h):
    W, H = w * K, h * K
    return (rect(20, H * 0.45, W - 40, H * 0.4, C["woodDark"], rx=10, sw=6)
            + circle(W * 0.3, H * 0.85, H * 0.13, C["wood"], sw=6) + circle(W * 0.7, H * 0.85, H * 0.13, C["wood"], sw=6)
            + g(rect(-W * 0.28, -H * 0.2, W * 0.62, H * 0.4, "#40424a", rx=20, sw=6)
                + rect(W * 0.26, -H * 0.24, 18, H * 0.48, "#2c2d33", rx=6, sw=5),
                transform=f"translate({W / 2} {H * 0.42}) rotate(-145)"))  # up and to the left, where it fires


def cannonball(w, h):
    c = w * K / 2
    return circle(c, c, c - 4, "#2f3038", sw=5) + highlight(c * 0.7, c * 0.6, c * 0.3, c * 0.18, 0.5)


def ufo(w, h):
    W, H = w * K, h * K
    return (ellipse(W / 2, H * 0.36, W * 0.22, H * 0.3, "#bdf3ff", sw=6)
            + eyes(W / 2, H * 0.36, 12, gap=36)
            + ellipse(W / 2, H * 0.6, W / 2 - 6, H * 0.24, C["metal"], sw=6)
            + ellipse(W / 2, H * 0.66, W / 2 - 30, H * 0.1, C["metalDark"], sw=0)
            + "".join(circle(W * x, H * 0.6, 8, C["yellow"], sw=4) for x in (0.2, 0.35, 0.5, 0.65, 0.8)))


# ---- creatures ---------------------------------------------------------------------------

def monster(w, h):
    W, H = w * K, h * K
    fur = blob_path(W / 2, H / 2 + 8, W * 0.44, 0.08, 14, 7)
    return (path(fur, C["violet"], sw=7)
            + poly([(W * 0.22, H * 0.2), (W * 0.28, 4), (W * 0.38, H * 0.16)], C["yellow"], sw=5)
            + poly([(W * 0.78, H * 0.2), (W * 0.72, 4), (W * 0.62, H * 0.16)], C["yellow"], sw=5)
            + eyes(W / 2, H * 0.4, 30, angry=True, gap=115)
            + path(f"M{W * 0.26},{H * 0.66} Q{W / 2},{H * 0.86} {W * 0.74},{H * 0.66} Z", INK, sw=5)
            + poly([(W * 0.34, H * 0.67), (W * 0.39, H * 0.75), (W * 0.44, H * 0.7)], "#ffffff", sw=0)
            + poly([(W * 0.56, H * 0.7), (W * 0.61, H * 0.75), (W * 0.66, H * 0.67)], "#ffffff", sw=0))


def monster_fish(w, h):
    """A tall eel-like fish standing on its tail, eye near the top."""
    W, H = w * K, h * K
    body = path(f"M{W / 2},8 C{W - 4},{H * 0.12} {W - 8},{H * 0.6} {W * 0.62},{H * 0.86} L{W - 6},{H - 6} "
                f"L{6},{H - 6} L{W * 0.38},{H * 0.86} C{8},{H * 0.6} {4},{H * 0.12} {W / 2},8 Z", C["blueLight"], sw=7)
    fins = "".join(path(f"M{W * 0.2},{H * y} q{W * 0.3},-20 {W * 0.6},0", "none", stroke=shade(C["blueLight"], -0.35),
                        sw=6) for y in (0.4, 0.5, 0.6, 0.7))
    mouth = path(f"M{W * 0.25},{H * 0.25} Q{W / 2},{H * 0.31} {W * 0.75},{H * 0.25}", "none", stroke=INK, sw=6)
    return body + fins + eyes(W / 2, H * 0.12, 22, angry=True, n=1) + mouth


def blob_creature(w, h):
    W, H = w * K, h * K
    d = (f"M12,{H - 8} C4,{H * 0.4} {W * 0.3},8 {W / 2},8 C{W * 0.7},8 {W - 4},{H * 0.4} {W - 12},{H - 8} "
         f"Q{W * 0.75},{H - 20} {W / 2},{H - 8} Q{W * 0.25},{H - 20} 12,{H - 8} Z")
    return path(d, C["green5"], sw=7) + eyes(W / 2, H * 0.42, 22, n=1) + highlight(W * 0.28, H * 0.28, 16, 9)


def snail(w, h):
    W, H = w * K, h * K
    shell = circle(W * 0.56, H * 0.46, W * 0.3, C["orange"], sw=7)
    swirl = path(f"M{W * 0.56},{H * 0.46} m-10,0 a10,10 0 1 1 20,0 a22,22 0 1 1 -44,0 a34,34 0 1 1 68,0", "none",
                 stroke=shade(C["orange"], -0.45), sw=6)
    foot = path(f"M10,{H - 14} Q{W * 0.2},{H * 0.5} {W * 0.28},{H * 0.3} L{W * 0.34},{H * 0.72} L{W - 10},{H * 0.78} "
                f"Q{W - 6},{H - 10} {W * 0.6},{H - 10} Z", C["yellow"], sw=6)
    stalks = line(W * 0.24, H * 0.34, W * 0.16, H * 0.1, INK, 5) + line(W * 0.3, H * 0.32, W * 0.32, H * 0.08, INK, 5)
    return foot + shell + swirl + stalks + eyes(W * 0.24, H * 0.1, 11, gap=36)


def chase_monster():
    """The huge creature that rolls in from the left in chase levels, 700 x 333."""
    W, H = 700, 333
    body = path(blob_path(W * 0.46, H * 0.55, W * 0.46, 0.06, 22, 9, ry=H * 0.44), C["violet"], sw=8)
    horns = "".join(poly([(x - 30, 90), (x, 2), (x + 30, 80)], C["yellow"], sw=6) for x in (230, 420))
    mouth = path(f"M{W * 0.5},{H * 0.6} Q{W * 0.78},{H * 0.55} {W * 0.94},{H * 0.45} Q{W * 0.86},{H * 0.9} {W * 0.5},{H * 0.82} Z",
                 INK, sw=6)
    teeth = "".join(poly([(x, H * 0.6 - (x - 350) * 0.1), (x + 14, H * 0.7), (x + 28, H * 0.58 - (x - 350) * 0.1)],
                         "#ffffff", sw=0) for x in range(370, 620, 40))
    return doc(W, H, horns + body + mouth + teeth + eyes(W * 0.62, H * 0.32, 42, look=(0.5, 0.1), angry=True, gap=130)
               + highlight(W * 0.25, H * 0.3, 60, 24, 0.3))


# ---- props and vehicles ------------------------------------------------------------------

def rock(w, h, seed):
    W, H = w * K, h * K
    d = blob_path(W / 2, H / 2, W / 2 * 0.84, 0.16, 9, seed, ry=H / 2 * 0.84)
    return path(d, C["rock"], sw=min(6, min(W, H) * 0.1)) + highlight(W * 0.35, H * 0.3, W * 0.1, H * 0.08, 0.4) + \
        "".join(circle(W * x, H * y, min(W, H) * 0.06, C["rockDark"], sw=0) for x, y in ((0.6, 0.55), (0.42, 0.65)))


def crate(w, h):
    W = w * K
    return (rect(4, 4, W - 8, W - 8, C["wood"], rx=6, sw=6) + rect(16, 16, W - 32, W - 32, "none", stroke=C["woodDark"], sw=6)
            + line(20, 20, W - 20, W - 20, C["woodDark"], 8) + line(20, W - 20, W - 20, 20, C["woodDark"], 8)
            + "".join(circle(x, y, 4, INK, sw=0) for x in (12, W - 12) for y in (12, W - 12)))


def onion(w, h):
    """The big ball (type 16): a striped beach ball."""
    W = w * K
    c = W / 2
    parts = [circle(c, c, c - 4, "#ffffff", sw=8)]
    for i, col in enumerate((C["red"], C["yellow"], C["darkBlue2"])):
        a = i * 120
        parts.append(path(f"M{c},{c} L{c},{8} A{c - 8},{c - 8} 0 0 1 {c + (c - 8) * math.sin(math.radians(60)):.1f},"
                          f"{c - (c - 8) * math.cos(math.radians(60)):.1f} Z", col, sw=0,
                          transform=f"rotate({a} {c} {c})"))
    parts.append(circle(c, c, c - 4, "none", sw=8))
    parts.append(circle(c, c, c * 0.12, "#ffffff", sw=5))
    parts.append(highlight(c * 0.6, c * 0.5, c * 0.25, c * 0.13, 0.6))
    return "".join(parts)


def plank(w, h):
    W, H = w * K, h * K
    horiz = W > H
    body = rect(3, 3, W - 6, H - 6, C["wood"], rx=min(W, H) * 0.25, sw=5)
    grain = (line(12, H * 0.4, W * 0.6, H * 0.4, C["woodDark"], 3) + line(W * 0.4, H * 0.66, W - 12, H * 0.66, C["woodDark"], 3)) \
        if horiz else (line(W * 0.4, 12, W * 0.4, H * 0.6, C["woodDark"], 3) + line(W * 0.66, H * 0.4, W * 0.66, H - 12, C["woodDark"], 3))
    return body + grain


def pillar(w, h):
    W, H = w * K, h * K
    return (rect(24, 20, W - 48, H - 40, "#e9e3d3", sw=6)
            + "".join(line(x, 28, x, H - 28, "#bfb7a3", 5) for x in (W * 0.38, W * 0.5, W * 0.62))
            + rect(6, 4, W - 12, 24, "#f5efe0", rx=6, sw=6) + rect(6, H - 28, W - 12, 24, "#f5efe0", rx=6, sw=6))


def statue_head(w, h):
    W, H = w * K, h * K
    return (path(f"M{W * 0.2},{H - 6} L{W * 0.14},{H * 0.3} Q{W * 0.2},8 {W / 2},8 Q{W * 0.8},8 {W * 0.86},{H * 0.3} "
                 f"L{W * 0.8},{H - 6} Z", "#b9bfa8", sw=6)
            + rect(W * 0.2, H * 0.36, W * 0.26, H * 0.08, "#7e846f", rx=4, sw=0)
            + rect(W * 0.56, H * 0.36, W * 0.26, H * 0.08, "#7e846f", rx=4, sw=0)
            + path(f"M{W * 0.5},{H * 0.42} L{W * 0.42},{H * 0.66} H{W * 0.56}", "none", stroke="#7e846f", sw=5)
            + rect(W * 0.34, H * 0.76, W * 0.34, H * 0.07, "#7e846f", rx=3, sw=0))


def car(w, h, police=False):
    W, H = w * K, h * K
    col = "#ffffff" if police else C["red"]
    body = path(f"M10,{H * 0.76} L14,{H * 0.5} Q{W * 0.1},{H * 0.42} {W * 0.22},{H * 0.42} L{W * 0.32},{H * 0.12} "
                f"L{W * 0.7},{H * 0.12} L{W * 0.82},{H * 0.42} Q{W - 10},{H * 0.44} {W - 8},{H * 0.58} L{W - 10},{H * 0.76} Z",
                col, sw=7)
    windows = poly([(W * 0.34, H * 0.18), (W * 0.49, H * 0.18), (W * 0.49, H * 0.42), (W * 0.27, H * 0.42)], "#bdf3ff", sw=5) + \
        poly([(W * 0.53, H * 0.18), (W * 0.67, H * 0.18), (W * 0.76, H * 0.42), (W * 0.53, H * 0.42)], "#bdf3ff", sw=5)
    extra = ""
    if police:
        extra = (rect(10, H * 0.54, W - 20, H * 0.1, C["darkBlue"], sw=0)
                 + rect(W * 0.42, H * 0.02, W * 0.08, H * 0.1, C["red"], rx=4, sw=4)
                 + rect(W * 0.5, H * 0.02, W * 0.08, H * 0.1, C["darkBlue2"], rx=4, sw=4))
    wheels = "".join(circle(W * x, H * 0.78, H * 0.17, "#2f3038", sw=6) + circle(W * x, H * 0.78, H * 0.07, C["metal"], sw=0)
                     for x in (0.22, 0.78))
    # Drawn nose right, then turned to face left, the way the vehicles drive.
    art = body + windows + extra + wheels + circle(W - 20, H * 0.56, 8, C["yellow"], sw=4)
    return g(art, transform=f"translate({W} 0) scale(-1 1)")


TRASH_COLOURS = [C["red"], C["darkBlue2"], C["green2"], C["yellow2"], C["metal"], C["wood"], C["pink"],
                 C["ljusTurkos"], C["greyLighter"], C["orange"]]


def trash(w, h, k):
    W, H = w * K, h * K
    col = TRASH_COLOURS[k - 1]
    kind = k % 4
    if kind == 0:  # can
        return rect(4, 4, W - 8, H - 8, col, rx=min(W, H) * 0.2, sw=5) + rect(4, H * 0.35, W - 8, H * 0.3, "#ffffff",
                                                                               sw=0, opacity=0.5)
    if kind == 1:  # crumpled paper
        return path(blob_path(W / 2, H / 2, W / 2 * 0.75, 0.25, 8, k, ry=H / 2 * 0.75), col, sw=4)
    if kind == 2:  # box
        return rect(4, 4, W - 8, H - 8, col, rx=3, sw=5) + line(4, H / 2, W - 4, H / 2, INK, 3)
    return ellipse(W / 2, H / 2, W / 2 - 4, H / 2 - 4, col, sw=5) + highlight(W * 0.35, H * 0.35, W * 0.12, H * 0.08)


def laser_beam():
    defs = linear("beam", [(0, C["red"], 0), (0.3, "#ff5a5a", 0.9), (0.5, "#ffffff", 1), (0.7, "#ff5a5a", 0.9),
                           (1, C["red"], 0)], x2=1, y2=0)
    return doc(10, 45, rect(0, 0, 10, 45, "url(#beam)", sw=0), defs=defs)


def laser_glow():
    defs = radial("lg", [(0, "#ffffff", 1), (0.25, "#ff7a7a", 0.85), (1, C["red"], 0)])
    return doc(56, 56, circle(28, 28, 28, "url(#lg)", sw=0), defs=defs)


def cloud(size):
    return doc(size, size, path(blob_path(50, 52, 38, 0.2, 9, 3), "#ffffff", sw=0, opacity=0.9)
               + path(blob_path(44, 46, 22, 0.2, 7, 4), "#ffffff", sw=0), vb=(100, 100))


def warp():
    defs = radial("wp", [(0, "#ffffff", 1), (0.5, C["violet"], 0.9), (1, "#3b1e7a", 1)])
    swirl = "".join(path(f"M50,50 q{18 * math.cos(math.radians(a)):.1f},{18 * math.sin(math.radians(a)):.1f} "
                         f"{36 * math.cos(math.radians(a + 60)):.1f},{36 * math.sin(math.radians(a + 60)):.1f}",
                         "none", stroke="#ffffff", sw=4, opacity=0.8) for a in range(0, 360, 60))
    return doc(59, 57, circle(50, 50, 46, "url(#wp)", sw=5) + swirl, vb=(100, 100), defs=defs)


def goal():
    """The goal line: a tall checkered band, drawn additively (dark parts vanish)."""
    defs = linear("gl", [(0, "#000000", 1), (0.5, "#7dffb0", 1), (1, "#000000", 1)], x2=1, y2=0)
    checks = "".join(rect(13 + (k % 2) * 7, k * 7, 7, 7, "#ffffff", sw=0, opacity=0.8) for k in range(0, 46))
    return doc(39, 320, rect(0, 0, 39, 320, "url(#gl)", sw=0) + checks, defs=defs)


def hit_flash():
    defs = radial("hf", [(0, "#ffffff", 1), (0.3, "#ffd27a", 0.8), (1, C["red"], 0)])
    burst = poly(star_points(50, 50, 50, 22, n=8), "url(#hf)", sw=0)
    return doc(80, 80, burst, vb=(100, 100), defs=defs)


def circle_mask():
    """The iris: opaque white (the black curtain shows) with a black hole (the scene shows through).
    Outside the image counts as its white border."""
    return doc(512, 512, rect(0, 0, 512, 512, "#ffffff", sw=0) + circle(256, 256, 232, "#000000", sw=0))


def rope_glowing():
    defs = linear("rg", [(0, "#ff4fd8", 0), (0.5, "#ffffff", 1), (1, "#ff4fd8", 0)], x2=1, y2=0)
    return doc(20, 10, rect(0, 0, 20, 10, "url(#rg)", sw=0), defs=defs)


# ---- blood -------------------------------------------------------------------------------

def splash_frame(k, col, dark):
    """Frame k (1..23) of a 128 x 128 splash: a burst that spreads, then drips and fades."""
    rnd = random.Random(77)
    t = (k - 1) / 22
    grow = min(1.0, t * 2.2)
    alpha = 1.0 if t < 0.55 else max(0.0, 1 - (t - 0.55) / 0.45)
    parts = [path(blob_path(64, 64, 10 + 24 * grow, 0.35, 12, 5), col, stroke=dark, sw=2, opacity=alpha)]
    for i in range(9):
        a = rnd.uniform(0, 2 * math.pi)
        dist = (18 + rnd.uniform(10, 40)) * grow
        r = rnd.uniform(3, 7) * (1 - 0.5 * t)
        parts.append(circle(64 + dist * math.cos(a), 64 + dist * math.sin(a) + t * 14, r, col, stroke=dark, sw=1.5,
                            opacity=alpha))
    return "".join(parts)


def blood_sheet(col, dark):
    cells = []
    for k in range(1, 24):
        x, y = 2 + 130 * ((k - 1) % 7), 2 + 130 * ((k - 1) // 7)
        cells.append(g(splash_frame(k, col, dark), transform=f"translate({x} {y})"))
    return doc(912, 522, "".join(cells))


def drop(col, dark):
    return doc(8, 8, circle(50, 50, 44, col, stroke=dark, sw=8) + circle(36, 34, 10, "#ffffff", sw=0, opacity=0.5),
               vb=(100, 100))


# ---- ragdoll parts -------------------------------------------------------------------------

RAGDOLL_SKINS = {
    # skin number -> (skin, shirt, trousers, headband)
    "1": ("#ffeeaa", "#2e2e3a", "#1b1b24", C["red"]),
    "2": ("#ffd54a", "#f8bf31", "#b8860b", "#fff3a0"),
}


def ragdoll_parts(skin_tone, shirt, trousers, band, hi):
    s = 2 if hi else 1  # "high" pictures have twice the pixels per unit

    def part(w, h, body, vb):
        return doc(w * s, h * s, body, vb=vb)

    head = (circle(50, 50, 44, skin_tone, sw=6) + rect(6, 26, 88, 16, band, rx=6, sw=4)
            + circle(36, 56, 6, INK, sw=0) + circle(64, 56, 6, INK, sw=0)
            + path("M38,74 Q50,82 62,74", "none", stroke=INK, sw=4))
    torso = lambda k: rect(4, 4, 92, 59, shirt, rx=10 if k != 2 else 4, sw=6) + (  # noqa: E731
        rect(4, 40, 92, 10, band, sw=0) if k == 3 else "")
    out = {
        "head.png": part(26, 26, head, (100, 100)),
        "torso_01.png": part(30, 20, torso(1), (100, 67)),
        "torso_02.png": part(30, 20, torso(2), (100, 67)),
        "torso_03.png": part(30, 20, torso(3), (100, 67)),
        "leg_over.png": part(15, 44, rect(4, 4, 42, 139, trousers, rx=16, sw=6), (50, 147)),
        "leg_lower.png": part(12, 40, rect(4, 4, 32, 110, trousers, rx=12, sw=6)
                              + rect(2, 108, 36, 22, "#111111", rx=8, sw=5), (40, 133)),
        "arm_lower.png": part(36, 12, rect(4, 4, 96, 32, shirt, rx=14, sw=6) + circle(104, 20, 14, skin_tone, sw=5),
                              (120, 40)),
        "arm_over.png": part(36, 12, rect(4, 4, 112, 32, shirt, rx=14, sw=6), (120, 40)),
        "arm_over_flip.png": part(36, 12, g(rect(4, 4, 112, 32, shirt, rx=14, sw=6),
                                            transform="translate(120 0) scale(-1 1)"), (120, 40)),
    }
    return out


# ---- the catalogue --------------------------------------------------------------------------

OBJECTS = {
    # key -> (w, h, drawing(w, h))
    "turretBase": (35, 46, turret_base), "roundLaser": (36, 50, round_laser), "lasercat": (47, 45, lasercat),
    "spike": (25, 37, spike), "spikeBall": (80, 80, lambda w, h: saw(w, h, 14)),
    "spikesmall": (35, 35, lambda w, h: saw(w, h, 9)), "spring_base": (35, 35, spring_base),
    "flipper": (75, 36, flipper), "flipper_right": (75, 36, lambda w, h: flipper(w, h, True)),
    "flipperBumper": (60, 60, bumper), "propeller": (20, 100, propeller),
    "propellerBig": (40, 198, lambda w, h: propeller(w, h, True)), "pipe": (69, 109, pipe),
    "cannon_base": (51, 46, cannon_base), "cannonball": (17, 17, cannonball), "ufo": (112, 45, ufo),
    "monster": (104, 101, monster), "monsterFish": (48, 212, monster_fish), "blob": (54, 45, blob_creature),
    "snail": (63, 63, snail), "meteorit": (100, 50, lambda w, h: rock(w, h, 11)),
    "crateSmall": (30, 30, crate), "crateBig": (60, 60, crate), "onion": (120, 120, onion),
    "planka": (10, 45, plank), "plankaLiggande": (45, 10, plank), "pelare": (42, 75, pillar),
    "head": (30, 41, statue_head), "car": (133, 67, car), "police": (157, 71, lambda w, h: car(w, h, True)),
}
for _i, (_w, _h) in enumerate([(25, 13), (22, 14), (24, 19), (18, 13), (18, 9), (11, 7), (10, 5)], start=1):
    OBJECTS[f"meteoritSmall{_i}"] = (_w, _h, lambda w, h, s=_i: rock(w, h, 20 + s))
for _i, (_w, _h) in enumerate([(18, 17), (26, 17), (28, 18), (15, 29), (11, 23), (75, 6), (15, 14), (10, 14),
                               (34, 17), (18, 18)], start=1):
    OBJECTS[f"trash{_i}"] = (_w, _h, lambda w, h, k=_i: trash(w, h, k))

# Level objects that level files may name as `texture` (under assets/objects/)
TEXTURES = {
    "wood_box.png": (64, 64, crate), "stone_block.png": (64, 64, lambda w, h: rock(w, h, 31)),
    "plank_long.png": (128, 16, plank), "ball.png": (64, 64, onion), "column.png": (42, 75, pillar),
}


def editor_picture(key, inner_w, inner_h, body):
    """A 51 x 51 thumbnail holding an object's drawing, fitted and centred."""
    return doc(51, 51, f'<svg x="3" y="3" width="45" height="45" viewBox="0 0 {inner_w * K} {inner_h * K}" '
                       f'preserveAspectRatio="xMidYMid meet">{body}</svg>')


def polygon_thumb(sides):
    pts = [(25.5 + 20 * math.cos(2 * math.pi * i / sides - math.pi / 2),
            27 + 20 * math.sin(2 * math.pi * i / sides - math.pi / 2)) for i in range(sides)]
    return doc(51, 51, poly(pts, C["green1"], sw=2.5))


def conveyor(direction):
    arrows = "".join(poly([(x, 20), (x + 8 * direction, 25.5), (x, 31)], "#ffffff", sw=1.5) for x in
                     ((14, 24, 34) if direction > 0 else (37, 27, 17)))
    return doc(51, 51, rect(4, 14, 43, 23, C["greyLight"], rx=11, sw=2.5) + arrows
               + circle(15, 25.5, 3, C["metal"], sw=0) + circle(36, 25.5, 3, C["metal"], sw=0))


def spring_thumb(angle, mirror=False):
    w, h = 44 + 35, 35
    coil = g(spring_coil(44, 35), transform=f"translate({35 * K - 30} 0)")
    body = spring_base(35, 35) + coil
    t = f"rotate({angle} {w * K / 2} {h * K / 2})" + (f" translate({w * K} 0) scale(-1 1)" if mirror else "")
    return doc(51, 51, f'<svg x="3" y="3" width="45" height="45" viewBox="0 {-(w - h) * K / 2} {w * K} {w * K}">'
                       f'{g(body, transform=t)}</svg>')


def select_scanlines():
    return doc(72, 67, "".join(rect(0, y, 72, 1.2, "#c9d08a", sw=0) for y in range(0, 67, 3)))


def files():
    out = {}
    for key, (w, h, draw) in OBJECTS.items():
        out[f"objects/{key}.png"] = doc(w, h, draw(w, h), vb=(w * K, h * K))
    for name, (w, h, draw) in TEXTURES.items():
        out[f"objects/{name}"] = doc(w, h, draw(w, h), vb=(w * K, h * K))
    out["objects/laser.png"] = laser_beam()
    out["objects/lazerGlow.png"] = laser_glow()
    out["objects/spring.png"] = doc(44, 35, spring_coil(44, 35), vb=(44 * K, 35 * K))
    out["objects/cloud.png"] = cloud(64)
    out["warp.png"] = warp()
    out["goal.png"] = goal()
    out["hit.png"] = hit_flash()
    out["circle_mask.png"] = circle_mask()
    out["ropeGlowing.png"] = rope_glowing()
    out["blood.png"] = blood_sheet("#d81f26", "#7a0b10")
    out["bloodAlien.png"] = blood_sheet("#5ad62a", "#2a6b10")
    out["bloodDrop.png"] = drop("#d81f26", "#7a0b10")
    out["bloodAlienDrop.png"] = drop("#5ad62a", "#2a6b10")
    for number, tones in RAGDOLL_SKINS.items():
        for hi in (False, True):
            folder = f"skins/{number}/" + ("high/" if hi else "")
            for name, svg in ragdoll_parts(*tones, hi).items():
                out[folder + name] = svg
    # the chasing monster of levels that have one (copied into those level folders)
    out["levels_shared/monster.png"] = chase_monster()
    # editor thumbnails
    thumbs = {
        "propeller.png": "propeller", "cratesmall.png": "crateSmall", "cratebig.png": "crateBig",
        "spikeball.png": "spikeBall", "spikesmall.png": "spikesmall", "planka.png": "planka",
        "planka2.png": "plankaLiggande", "bumper.png": "flipperBumper", "fallingspike.png": "spike",
        "meteorit_small.png": "meteoritSmall3", "meteorit.png": "meteorit", "monster.png": "monster",
        "propeller2.png": "propellerBig", "onion.png": "onion", "monster_fish.png": "monsterFish", "ufo.png": "ufo",
        "laser.png": "turretBase", "roundLaser.png": "roundLaser", "statue_head.png": "head", "blob.png": "blob",
        "pelare.png": "pelare", "cannon.png": "cannon_base", "flipper.png": "flipper",
        "flipper_right.png": "flipper_right", "snail.png": "snail", "lasercat.png": "lasercat",
        "policecar.png": "police", "windpipe.png": "pipe",
    }
    for name, key in thumbs.items():
        w, h, draw = OBJECTS[key]
        out[f"editor/objects/{name}"] = editor_picture(key, w, h, draw(w, h))
    w, h, draw = OBJECTS["pipe"]
    out["editor/objects/windpipedown.png"] = editor_picture(
        "pipe", w, h, g(draw(w, h), transform=f"rotate(180 {w * K / 2} {h * K / 2})"))
    out["editor/objects/box.png"] = polygon_thumb(4)
    out["editor/objects/triangle.png"] = polygon_thumb(3)
    out["editor/objects/5sided.png"] = polygon_thumb(5)
    out["editor/objects/7sided.png"] = polygon_thumb(7)
    out["editor/objects/conveyor_right.png"] = conveyor(1)
    out["editor/objects/conveyor_left.png"] = conveyor(-1)
    out["editor/objects/spring_right.png"] = spring_thumb(0)
    out["editor/objects/spring_left.png"] = spring_thumb(0, mirror=True)
    out["editor/objects/spring_up.png"] = spring_thumb(270)
    out["editor/objects/spring_down.png"] = spring_thumb(90)
    out["editor/objects/select_scanlines.png"] = select_scanlines()
    return out
