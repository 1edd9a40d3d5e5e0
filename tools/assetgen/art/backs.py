"""Background layers of the four scenes (sky, cave, menus, night town), the older two-strip
background's pictures, the editor's scene pictures and the remix silhouettes.

A scrolling strip is 660 wide and is laid twice side by side, so its outline repeats every 660:
every wavy edge is a sum of sines whose periods divide 660.
"""
import math
import random

from .style import C, INK, blob_path, circle, doc, ellipse, g, linear, path, poly, radial, rect, shade, star_points

W = 660


def wave(x, seed, amp, terms=3):
    rnd = random.Random(seed)
    y = 0.0
    for _ in range(terms):
        k = rnd.choice([1, 2, 3, 4, 5, 6])
        y += amp / k ** 0.6 * math.sin(2 * math.pi * k * x / W + rnd.uniform(0, 6.28))
    return y


def ridge(h, base, seed, amp, fill, stroke=INK, sw=3, step=10, width=W):
    """A filled band along the bottom of a strip h high whose top edge is a repeating wave at base.
    Only the wave is outlined: an outline down the band's ends would show as a seam where two
    tiles of the strip meet."""
    top = ""
    for x in range(0, width + step, step):
        top += f" L{x},{base + wave(x * W / width, seed, amp):.1f}"
    band = path(f"M0,{h + 5}{top} L{width},{h + 5} Z", fill, sw=0)
    return band + path("M" + top.strip()[1:], "none", stroke=stroke, sw=sw)


def sky_gradient(id_, top, bottom, w=693, h=320):
    return (linear(id_, [(0, top, 1), (1, bottom, 1)]), rect(0, 0, w, h, f"url(#{id_})", sw=0))


def clouds(seed, n, w, h, y_range, opacity=0.9):
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        x, y, r = rnd.uniform(30, w - 30), rnd.uniform(*y_range), rnd.uniform(18, 34)
        out.append(path(blob_path(x, y, r * 1.8, 0.15, 9, rnd.randint(1, 99), ry=r * 0.8), "#ffffff", sw=0,
                        opacity=opacity))
    return "".join(out)


# ---- scene 1: sky ------------------------------------------------------------------------

def sky(w=693, h=320):
    defs, body = sky_gradient("sky", "#5cc8f2", "#d8f6ff", w, h)
    return doc(w, h, body + clouds(3, 6, w, h, (40, 170)), defs=defs)


def light_rays(w, h, id_="rays"):
    defs = radial(id_, [(0, "#ffffff", 0.9), (1, "#ffffff", 0)])
    rays = "".join(poly([(w * 0.5, -40), (w * (0.1 + 0.16 * k), h), (w * (0.16 + 0.16 * k), h)], "#ffffff", sw=0,
                        opacity=0.35) for k in range(5))
    return doc(w, h, rays + ellipse(w * 0.5, 0, w * 0.4, h * 0.5, f"url(#{id_})", sw=0), defs=defs)


def strip(h, layers):
    return doc(W, h, "".join(layers))


def hills_far():
    h = 196
    return strip(h, [ridge(h, 90, 11, 30, "#a6dc8a", sw=3), ridge(h, 130, 12, 22, "#8fd074", sw=3)])


def hills_between():
    h = 110
    trees = []
    rnd = random.Random(5)
    for x in range(20, W, 55):
        x += rnd.randint(-10, 10)
        base = 52 + wave(x, 21, 14)
        trees.append(ellipse(x, base - 16, 16, 22, "#4fb04a", sw=3) + path(f"M{x},{base} v16", "none", sw=4))
    return strip(h, trees + [ridge(h, 52, 21, 14, "#6cc257", sw=3)])


def bushes_near():
    h = 95
    rnd = random.Random(8)
    bumps = "".join(circle(x, 42 + wave(x, 31, 8), rnd.uniform(16, 24), "#4ea53f", sw=3) for x in range(0, W + 30, 30))
    return strip(h, [bumps, ridge(h, 48, 31, 8, "#3f9a35", sw=3)])


def squid():
    body = path("M175,20 C260,20 290,120 250,170 L275,240 L225,190 L200,250 L175,195 L150,250 L125,190 L75,240 "
                "L100,170 C60,120 90,20 175,20 Z", C["pink"], sw=6)
    return doc(351, 253, body + ellipse(140, 100, 22, 28, "#ffffff", sw=5) + ellipse(210, 100, 22, 28, "#ffffff", sw=5)
               + circle(146, 106, 10, INK, sw=0) + circle(216, 106, 10, INK, sw=0)
               + path("M150,145 Q175,160 200,145", "none", sw=5))


def sun():
    rays = "".join(poly([(100 + 96 * math.cos(math.radians(a)), 100 + 96 * math.sin(math.radians(a))),
                         (100 + 62 * math.cos(math.radians(a - 9)), 100 + 62 * math.sin(math.radians(a - 9))),
                         (100 + 62 * math.cos(math.radians(a + 9)), 100 + 62 * math.sin(math.radians(a + 9)))],
                        C["yellow2"], sw=4) for a in range(0, 360, 30))
    return doc(200, 200, rays + circle(100, 100, 60, C["yellow"], sw=6) + circle(80, 80, 14, "#ffffff", sw=0, opacity=0.5))


# ---- scene 2: cave -----------------------------------------------------------------------

def cave_back(w=693, h=320):
    defs, body = sky_gradient("cave", "#0d3b3a", "#1f6e62", w, h)
    rnd = random.Random(4)
    tites = "".join(poly([(x, -2), (x + rnd.uniform(14, 26), -2), (x + rnd.uniform(6, 14), rnd.uniform(30, 80))],
                         "#0a2c2b", stroke="#061a1a", sw=2) for x in range(0, w, 30))
    return doc(w, h, body + tites, defs=defs)


def specks(w, h, seed, n, col):
    rnd = random.Random(seed)
    return doc(w, h, "".join(circle(rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(1, 3.5), col, sw=0,
                                    opacity=rnd.uniform(0.4, 1)) for _ in range(n)))


def cave_far():
    h = 128
    return strip(h, [ridge(h, 40, 41, 26, "#17544d", stroke="#0b2e2a", sw=3),
                     ridge(h, 80, 42, 18, "#123f3a", stroke="#0b2e2a", sw=3)])


def cave_near():
    h = 110
    rnd = random.Random(9)
    mites = "".join(poly([(x, h), (x + 12, 30 + rnd.uniform(0, 30)), (x + 24, h)], "#0f3a35", stroke="#071f1c", sw=3)
                    for x in range(0, W, 44))
    return strip(h, [mites, ridge(h, 78, 51, 10, "#0c2f2b", stroke="#071f1c", sw=3)])


def cave_glow():
    defs = radial("cg", [(0, "#7dffd9", 0.8), (1, "#7dffd9", 0)])
    rnd = random.Random(13)
    blobs = "".join(ellipse(x, 320 - rnd.uniform(10, 90), rnd.uniform(30, 60), rnd.uniform(20, 40), "url(#cg)", sw=0)
                    for x in range(40, W, 110))
    crystals = "".join(poly([(x, 320), (x + 6, 290 - rnd.uniform(0, 20)), (x + 12, 320)], "#9ffff0", sw=0, opacity=0.6)
                       for x in range(60, W, 110))
    return doc(W, 320, blobs + crystals, defs=defs)


# ---- scene 3: menus ------------------------------------------------------------------------

def menu_back(w=693, h=320):
    defs, body = sky_gradient("menu", "#fff27a", "#ffd34e", w, h)
    rays = "".join(poly([(w / 2, h * 1.1), (w / 2 + 900 * math.cos(math.radians(a)), h * 1.1 + 900 * math.sin(math.radians(a))),
                         (w / 2 + 900 * math.cos(math.radians(a + 8)), h * 1.1 + 900 * math.sin(math.radians(a + 8)))],
                        "#ffffff", sw=0, opacity=0.18) for a in range(180, 360, 16))
    return doc(w, h, body + rays, defs=defs)


def menu_middle():
    h = 160
    rnd = random.Random(17)
    puffs = "".join(path(blob_path(x, 100 + rnd.uniform(-20, 20), 50, 0.12, 9, x, ry=24), "#ffffff", sw=0, opacity=0.8)
                    for x in range(30, W, 110))
    return strip(h, [puffs])


def menu_over():
    # The ground reaches well below the content area: a 4:3 window shows 20 units under it.
    h = 150
    return strip(h, [ridge(h, 50, 61, 16, C["green3"], sw=3), ridge(h, 74, 62, 10, C["green1"], sw=3)])


# ---- scene 4: night town -------------------------------------------------------------------

def night_back(w=693, h=320):
    defs, body = sky_gradient("night", "#1b1446", "#5b3a8c", w, h)
    rnd = random.Random(23)
    stars = "".join(circle(rnd.uniform(0, w), rnd.uniform(0, h * 0.7), rnd.uniform(0.8, 2), "#ffffff", sw=0,
                           opacity=rnd.uniform(0.5, 1)) for _ in range(70))
    return doc(w, h, body + stars + circle(w * 0.8, 70, 34, "#fff6c8", sw=0) + circle(w * 0.8 + 14, 62, 30, "#3a2a72",
                                                                                     sw=0), defs=defs)


def skyline(h, seed, col, win, tall):
    rnd = random.Random(seed)
    parts, x = [], 0
    while x < W:
        bw = rnd.randint(30, 60)
        bw = min(bw, W - x)
        bh = rnd.uniform(tall * 0.4, tall)
        parts.append(rect(x, h - bh, bw, bh + 4, col, stroke="#120c2e", sw=2))
        for wy in range(int(h - bh + 8), h - 6, 12):
            for wx in range(x + 6, x + bw - 6, 10):
                if rnd.random() < 0.35:
                    parts.append(rect(wx, wy, 4, 5, win, sw=0))
        x += bw
    return "".join(parts)


def night_middle():
    return strip(150, [skyline(150, 71, "#2c2163", "#ffe98a", 140)])


def night_over():
    return strip(90, [skyline(90, 73, "#160f36", "#ffc94a", 80)])


# ---- older background: the ninja stage's middle strip ----------------------------------------

def middle_ninja():
    rnd = random.Random(31)
    stalks = "".join(rect(x, 60, 10, 260, "#6fae3a", stroke="#2d5a14", sw=2) +
                     "".join(rect(x - 1, y, 12, 3, "#2d5a14", sw=0) for y in range(90, 320, rnd.randint(40, 60)))
                     for x in range(10, 580, 36))
    return doc(580, 320, stalks + ridge(320, 250, 81, 12, "#4f8a2a", sw=3, width=580))


# ---- the editor's scene pictures ------------------------------------------------------------

def nested(doc_svg, x, y, w, h):
    inner = doc_svg.split(">", 1)[1].rsplit("</svg>", 1)[0]
    head = doc_svg.split(">", 1)[0]
    vb = head.split('viewBox="')[1].split('"')[0]
    return (f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="{vb}" preserveAspectRatio="none">'
            f"{inner}</svg>")


def scene_picture(back, middle, middle_h, over, over_h):
    """178 x 100: the scene's back image with its strips laid over the lower part, as the game shows it."""
    s = 100 / 320
    body = nested(back, 0, 0, 178, 100)
    body += nested(middle, 0, 100 - middle_h * s - 6, 178, middle_h * s)
    body += nested(over, 0, 100 - over_h * s, 178, over_h * s)
    return doc(178, 100, body + rect(1, 1, 176, 98, "none", rx=6, stroke="#ffffff", sw=2))


# ---- remix silhouettes ------------------------------------------------------------------------

SILHOUETTE_SKIES = [
    ("#2b1055", "#d53369", "#ffb86c"), ("#0f2027", "#2c5364", "#6dd5ed"), ("#41295a", "#d76d77", "#ffaf7b"),
    ("#1a2a6c", "#b21f1f", "#fdbb2d"), ("#134e5e", "#3aa17e", "#c6ffdd"), ("#23074d", "#cc5333", "#f9d976"),
    ("#000428", "#004e92", "#70e1f5"), ("#360033", "#0b8793", "#a8e6cf"), ("#4b134f", "#c94b4b", "#ffd194"),
    ("#0b486b", "#f56217", "#ffe29f"),
]


def silhouette_backdrop(id_, colours, sun_y, rnd):
    """A dusk sky 400 x 580 with a glowing sun: light enough low down for black shapes, dark
    enough above for white text."""
    top, mid, low = colours
    defs = linear(id_, [(0, top, 1), (0.55, mid, 1), (1, low, 1)]) + radial(id_ + "g", [(0, "#ffffff", 0.75),
                                                                                        (1, "#ffffff", 0)])
    sun_x = rnd.uniform(90, 310)
    body = rect(0, 0, 400, 580, f"url(#{id_})", sw=0)
    body += circle(sun_x, sun_y, 95, f"url(#{id_}g)", sw=0) + circle(sun_x, sun_y, 34, "#fff4d6", sw=0, opacity=0.9)
    return defs, body


def silhouette(n):
    """Level n's skyline: a far row of buildings in a deep shade of the sky, a near row in black.
    The near row starts well above the bottom, so the middle of the picture, which the screens
    show, holds its roofs."""
    rnd = random.Random(100 + n)
    colours = SILHOUETTE_SKIES[n % len(SILHOUETTE_SKIES)]
    defs, body = silhouette_backdrop("sil", colours, rnd.uniform(200, 300), rnd)
    far, near = [], []
    x = 0
    while x < 400:
        bw = rnd.randint(18, 40)
        hgt = rnd.uniform(150, 260)
        far.append(rect(x, 580 - hgt - 30, bw + 1, hgt + 30, shade(colours[0], -0.35), sw=0, opacity=0.85))
        x += bw
    x = 0
    kind = n % 3
    while x < 400:
        bw = rnd.randint(22, 48)
        if kind == 0:
            hgt = 150 + 70 * math.sin(x / 60 + n) + rnd.uniform(0, 40)
        elif kind == 1:
            hgt = rnd.choice([110, 160, 210, 250])
        else:
            hgt = 130 + 50 * math.sin(x / 35 + n) + rnd.uniform(0, 20)
        near.append(rect(x, 580 - hgt, bw + 1, hgt, "#000000", sw=0))
        if rnd.random() < 0.3:  # an antenna or a spire on some roofs
            near.append(rect(x + bw / 2 - 1.5, 580 - hgt - 26, 3, 27, "#000000", sw=0))
        x += bw
    return doc(400, 580, body + "".join(far) + "".join(near), defs=defs)


def silhouette_sky():
    """The sky of the last level and of a won run: the dawn, no city."""
    rnd = random.Random(140)
    defs, body = silhouette_backdrop("ssk", ("#1d2b64", "#f8617d", "#ffd3a5"), 330, rnd)
    return doc(400, 580, body + clouds(141, 5, 400, 580, (120, 360), opacity=0.35), defs=defs)


def files():
    out = {
        "back/sky.png": sky(), "back/b2.png": light_rays(580, 320, "r2"), "back/b3.png": light_rays(660, 320, "r3"),
        "back/01middle.png": hills_far(), "back/01between.png": hills_between(), "back/01over.png": bushes_near(),
        "back/cave_back.png": cave_back(), "back/b5.png": specks(660, 320, 5, 60, "#bffff0"),
        "back/02middle.png": cave_far(), "back/02over.png": cave_near(), "back/cave_glow_2.png": cave_glow(),
        "back/03_back.png": menu_back(), "back/03middle.png": menu_middle(), "back/03over.png": menu_over(),
        "back/04_back.png": night_back(), "back/04middle.png": night_middle(), "back/04over.png": night_over(),
        "back/middleNinja.png": middle_ninja(), "back/squid.png": squid(), "back/sun.png": sun(),
    }
    scenes = {1: ("sky", "01middle", 196, "01over", 95), 2: ("cave_back", "02middle", 128, "02over", 110),
              3: ("03_back", "03middle", 160, "03over", 100), 4: ("04_back", "04middle", 150, "04over", 90)}
    for n, (b, m, mh, o, oh) in scenes.items():
        out[f"editor/back{n}_simple.png"] = scene_picture(out[f"back/{b}.png"], out[f"back/{m}.png"], mh,
                                                          out[f"back/{o}.png"], oh)
    for n in range(10):
        out[f"remix/silhouette/{n}.png"] = silhouette(n)
    out["remix/silhouette/sky.png"] = silhouette_sky()
    return out
