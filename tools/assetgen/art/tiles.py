"""Terrain: fill tiles, edge strips and corner knobs for every colour config.

The game tints the fill with the config's c1 and the edge and corner with c2, so these are drawn
in light greys (a tint multiplies them) with dark ink for outlines and cracks. A fill tile repeats
every 32 units, so whatever crosses its border is drawn again on the other side.
An edge strip is stretched over the edge's height (edgeHeight + 2): its lowest tenth lies inside
the terrain, the rest stands out over the edge.
"""
import math
import random

from .style import INK, circle, doc, ellipse, path, poly, rect


def wrapped(draw, size=32):
    """Draws an element at its place and at the eight wrapped places around the tile."""
    out = []
    for dx in (-size, 0, size):
        for dy in (-size, 0, size):
            out.append(draw(dx, dy))
    return "".join(out)


def tile_dots(seed, base, spot, crack):
    rnd = random.Random(seed)
    parts = [rect(0, 0, 32, 32, base, sw=0)]
    for _ in range(7):
        x, y, r = rnd.uniform(0, 32), rnd.uniform(0, 32), rnd.uniform(1.2, 2.6)
        parts.append(wrapped(lambda dx, dy, x=x, y=y, r=r: ellipse(x + dx, y + dy, r * 1.3, r, spot, sw=0)))
    for _ in range(2):
        x, y = rnd.uniform(0, 32), rnd.uniform(0, 32)
        parts.append(wrapped(lambda dx, dy, x=x, y=y: path(f"M{x + dx:.1f},{y + dy:.1f} l3,2 l2,-1 l3,3", "none",
                                                            stroke=crack, sw=0.8)))
    return doc(32, 32, "".join(parts))


def tile_bricks(base, mortar):
    parts = [rect(0, 0, 32, 32, base, sw=0)]
    for row in range(4):
        y = row * 8
        parts.append(rect(0, y, 32, 0.8, mortar, sw=0))
        off = 0 if row % 2 == 0 else 8
        for k in range(3):
            parts.append(rect((off + k * 16) % 32, y, 0.8, 8, mortar, sw=0))
    for x, y in ((3, 3), (19, 11), (11, 19), (27, 27)):
        parts.append(circle(x, y, 0.9, mortar, sw=0, opacity=0.6))
    return doc(32, 32, "".join(parts))


def tile_crystals(seed, base):
    rnd = random.Random(seed)
    parts = [rect(0, 0, 32, 32, base, sw=0)]
    for _ in range(5):
        x, y, s = rnd.uniform(0, 32), rnd.uniform(0, 32), rnd.uniform(2, 4)
        parts.append(wrapped(lambda dx, dy, x=x, y=y, s=s: poly(
            [(x + dx, y + dy - s), (x + dx + s * 0.6, y + dy), (x + dx, y + dy + s), (x + dx - s * 0.6, y + dy)],
            "#ffffff", stroke="#9a9a9a", sw=0.5, opacity=0.8)))
    return doc(32, 32, "".join(parts))


def bumpy_band(seed, w_range, crest, rest_y):
    """The outline of a band along the bottom of a 64 x 12 strip whose top is a row of bumps:
    each bump w_range wide, its control point at crest(rnd) and its ends at rest_y."""
    rnd = random.Random(seed)
    d, x = f"M0,12 L0,{rest_y}", 0.0
    while x < 64:
        x2 = min(64.0, x + rnd.uniform(*w_range))
        d += f" Q{(x + x2) / 2:.1f},{crest(rnd):.1f} {x2:.1f},{rest_y}"
        x = x2
    return d + " L64,12 Z"


def edge_grass(seed):
    """Rounded tufts over a band; transparent above the tufts."""
    d = bumpy_band(seed, (5, 8), lambda rnd: rnd.uniform(-1.5, 1.5), 5.5)
    return doc(64, 12, path(d, "#ffffff", sw=0.9) + rect(0, 10.8, 64, 1.2, "#d9d9d9", sw=0))


def edge_rocks(seed):
    rnd = random.Random(seed)
    parts = [rect(0, 6, 64, 6, "#ffffff", sw=0)]
    x = -2.0
    while x < 66:
        w = rnd.uniform(6, 11)
        parts.append(path(f"M{x:.1f},12 L{x + 1:.1f},{rnd.uniform(3, 6):.1f} L{x + w * 0.5:.1f},{rnd.uniform(0.5, 3):.1f} "
                          f"L{x + w - 1:.1f},{rnd.uniform(3, 6):.1f} L{x + w:.1f},12 Z", "#ffffff", sw=0.8))
        x += w * 0.85
    return doc(64, 12, "".join(parts))


def edge_metal():
    parts = [rect(0, 3, 64, 9, "#ffffff", sw=0.8)]
    for x in range(4, 64, 16):
        parts.append(circle(x, 7, 1.3, "#bdbdbd", sw=0.5))
    parts.append(rect(0, 3, 64, 1.5, "#eeeeee", sw=0))
    return doc(64, 12, "".join(parts))


def edge_snow(seed):
    d = bumpy_band(seed, (8, 14), lambda rnd: rnd.uniform(0, 2), 5)
    drips = "".join(path(f"M{x},10 q1.5,4 3,0", "#ffffff", sw=0.6) for x in (9, 30, 51))
    return doc(64, 12, path(d, "#ffffff", sw=0.9) + drips)


def corner(kind):
    if kind == "rock":
        return doc(12, 12, poly([(6, 0.8), (11, 4), (10, 10), (3, 11), (1, 5)], "#ffffff", sw=0.9), vb=(12, 12))
    if kind == "bolt":
        return doc(12, 12, circle(6, 6, 5, "#ffffff", sw=0.9) + path("M3.5,6 h5 M6,3.5 v5", "none", stroke="#9a9a9a", sw=0.9))
    return doc(12, 12, circle(6, 6, 5.2, "#ffffff", sw=0.9) + ellipse(4.5, 4.3, 1.8, 1.1, "#ffffff", sw=0, opacity=0.7))


def cave_arrows():
    """The editor's paint over conveyor movers: chevrons pointing right, repeating."""
    parts = [rect(0, 0, 32, 32, "#ffffff", sw=0, opacity=0.0)]
    for y in (4, 20):
        for x in (2, 18):
            parts.append(poly([(x, y), (x + 7, y + 4), (x, y + 8), (x + 3, y + 4)], "#ffffff", stroke=INK, sw=0.8,
                              opacity=0.85))
    return doc(32, 32, "".join(parts))


def files():
    return {
        # default set (grass)
        "tiles/tile.png": tile_dots(1, "#f2f2f2", "#d4d4d4", "#b0b0b0"),
        "tiles/top.png": edge_grass(2),
        "tiles/corner.png": corner("knob"),
        # cave: crystal rock
        "tiles/tile_cave.png": tile_crystals(3, "#dedede"),
        "tiles/top_cave.png": edge_rocks(4),
        "tiles/corner_cave.png": corner("rock"),
        # factory: riveted plates and bricks
        "tiles/tile_bricks.png": tile_bricks("#f0f0f0", "#bcbcbc"),
        "tiles/top_metal.png": edge_metal(),
        "tiles/corner_metal.png": corner("bolt"),
        # winter
        "tiles/tile_ice.png": tile_dots(5, "#fafafa", "#e3e3e3", "#c8c8c8"),
        "tiles/top_snow.png": edge_snow(6),
        "tiles/corner_snow.png": corner("knob"),
        "tiles/tile_cave_arrows.png": cave_arrows(),
    }
