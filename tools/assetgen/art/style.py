"""Shared look of every picture: flat bright shapes, one dark outline, a soft highlight.

Each drawing is an SVG document whose width and height are the picture's size in content units
(the @1x pixel size); its viewBox may be finer so that shapes are written in round numbers.
"""
import math

# The palette of the game (the `color` table of start-up) plus the few art-only tones.
C = {
    "mainBack": "#ffff00", "button": "#11ca4a", "grey": "#2b2b2b", "greyLight": "#535353",
    "greyLighter": "#898989", "green1": "#8abf26", "green2": "#10be45", "green3": "#b9f44e",
    "green4": "#0b8732", "green5": "#1af95f", "yellow": "#ffe333", "yellow2": "#f8bf31",
    "darkBlue": "#3386a4", "darkBlue2": "#45abd0", "speedrunYellow": "#ffff01",
    "darkTurkos": "#15a9a0", "ljusTurkos": "#28d0c6", "darkerTurkos": "#176a64", "delete": "#ca2711",
    "ljusRosa": "#ffd2d3", "white": "#ffffff", "blueLight": "#43b5bf", "blueLight2": "#28b2d0",
    "greyYellow": "#9a9d7b", "pink": "#f66d94", "caveTint": "#28a189", "black": "#000000",
    # art-only
    "ink": "#1e1b2b", "orange": "#ff9a2e", "red": "#f2484b", "violet": "#8a5cf6", "cream": "#fff6d8",
    "sky": "#7fd6f5", "skyDeep": "#3fb1e3", "wood": "#c98a4b", "woodDark": "#8c5a2b", "metal": "#a9b7c2",
    "metalDark": "#66737d", "rock": "#9c8f84", "rockDark": "#6d625a", "leaf": "#5fc44a",
}
INK = C["ink"]


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{fmt(v)}"')
    return " ".join(out)


def doc(width, height, body, vb=None, defs=""):
    """An SVG document of width x height units; vb = (w, h) of the drawing space (default the same)."""
    vw, vh = vb if vb else (width, height)
    d = f"<defs>{defs}</defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(width)}" height="{fmt(height)}" '
            f'viewBox="0 0 {fmt(vw)} {fmt(vh)}">\n{d}{body}\n</svg>\n')


def g(*items, transform=None, opacity=None, **kw):
    return f"<g {attrs(transform=transform, opacity=opacity, **kw)}>" + "".join(items) + "</g>"


def circle(cx, cy, r, fill, stroke=INK, sw=None, **kw):
    return f"<circle {attrs(cx=cx, cy=cy, r=r, fill=fill, stroke=stroke if sw != 0 else None, stroke_width=sw, **kw)}/>"


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=None, **kw):
    return f"<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke if sw != 0 else None, stroke_width=sw, **kw)}/>"


def rect(x, y, w, h, fill, rx=0, stroke=INK, sw=None, **kw):
    return f"<rect {attrs(x=x, y=y, width=w, height=h, rx=rx or None, fill=fill, stroke=stroke if sw != 0 else None, stroke_width=sw, **kw)}/>"


def path(d, fill, stroke=INK, sw=None, **kw):
    return f"<path {attrs(d=d, fill=fill, stroke=stroke if sw != 0 else None, stroke_width=sw, stroke_linejoin='round', stroke_linecap='round', **kw)}/>"


def poly(points, fill, stroke=INK, sw=None, **kw):
    pts = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)
    return f"<polygon {attrs(points=pts, fill=fill, stroke=stroke if sw != 0 else None, stroke_width=sw, stroke_linejoin='round', **kw)}/>"


def line(x1, y1, x2, y2, stroke=INK, sw=1, **kw):
    return f"<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=sw, stroke_linecap='round', **kw)}/>"


def text(x, y, s, size, fill, weight="bold", anchor="middle", **kw):
    return (f"<text {attrs(x=x, y=y, font_size=size, fill=fill, font_weight=weight, text_anchor=anchor, font_family='Comic Neue, sans-serif', **kw)}>"
            f"{s}</text>")


def radial(id_, stops):
    """stops: [(offset 0..1, colour, opacity)]"""
    st = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}" stop-opacity="{fmt(a)}"/>' for o, c, a in stops)
    return f'<radialGradient id="{id_}" cx="0.5" cy="0.5" r="0.5">{st}</radialGradient>'


def linear(id_, stops, x2=0, y2=1):
    st = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}" stop-opacity="{fmt(a)}"/>' for o, c, a in stops)
    return f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}">{st}</linearGradient>'


def shade(hexcol, k):
    """k < 0 darkens, k > 0 lightens (towards white), |k| <= 1."""
    r, gg, b = (int(hexcol[i:i + 2], 16) for i in (1, 3, 5))
    if k >= 0:
        r, gg, b = (int(v + (255 - v) * k) for v in (r, gg, b))
    else:
        r, gg, b = (int(v * (1 + k)) for v in (r, gg, b))
    return f"#{r:02x}{gg:02x}{b:02x}"


def highlight(cx, cy, rx, ry, opacity=0.45, rot=-30):
    """The soft white shine every round thing carries at its upper left."""
    return ellipse(cx, cy, rx, ry, "#ffffff", sw=0, opacity=opacity, transform=f"rotate({rot} {fmt(cx)} {fmt(cy)})")


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def gear_path(cx, cy, r_out, r_in, teeth):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def blob_path(cx, cy, r, wobble, n, seed, ry=None):
    """A closed smooth lumpy outline (rocks, clouds, splashes); ry makes it an oval."""
    import random
    rnd = random.Random(seed)
    ry = r if ry is None else ry
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + rnd.uniform(-wobble, wobble)
        pts.append((cx + r * k * math.cos(a), cy + ry * k * math.sin(a)))
    return smooth_closed(pts)


def smooth_closed(pts):
    """Catmull-Rom through the points, as a closed cubic path."""
    n = len(pts)
    d = f"M{fmt(float(pts[0][0]))},{fmt(float(pts[0][1]))}"
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += (f" C{fmt(float(c1[0]))},{fmt(float(c1[1]))} {fmt(float(c2[0]))},{fmt(float(c2[1]))} "
              f"{fmt(float(p2[0]))},{fmt(float(p2[1]))}")
    return d + " Z"
