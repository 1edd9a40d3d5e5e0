"""Drone skins, thrusters, eyes and hats.

A skin is the round body only: the eyes are separate pictures the game places on it, so the
middle band of every face is left plain. Thrusters are one picture centred on the body (shifted by
the record's y) with two nozzles pointing down and out at 45 degrees, where the flames come out.
"""
import math

from .style import (C, INK, circle, doc, ellipse, g, highlight, line, path, poly, rect, shade,
                    star_points)

# id -> (picture size, body colour, feature)
DRONES = {
    "char1": (24, C["ljusTurkos"], "antenna"),
    "char2": (28, C["pink"], "horn"),
    "char3": (32, C["orange"], "spikes"),
    "char4": (24, "#f4f4f4", "stripes"),
    "char5": (26, "#6f8f5a", "armour"),
    "char6": (28, C["yellow2"], "dome"),
    "strongbot": (32, C["red"], "strong"),
}


def body(col, feature, seed=0):
    """A body in a 100 x 100 space, radius about 40 (the physics circle), features inside the box."""
    sw = 5
    parts = []
    if feature == "antenna":
        parts += [line(50, 12, 50, 4, INK, 4), circle(50, 5, 5, C["yellow"], sw=3)]
    if feature == "horn":
        parts.append(poly([(42, 14), (50, 1), (58, 14)], C["yellow"], sw=3.5))
    if feature == "spikes":
        for i in range(12):
            a = math.radians(i * 30 + 15)
            cx, cy = 50 + 40 * math.cos(a), 50 + 40 * math.sin(a)
            tip = (50 + 49 * math.cos(a), 50 + 49 * math.sin(a))
            left = (cx + 7 * math.cos(a + math.pi / 2), cy + 7 * math.sin(a + math.pi / 2))
            right = (cx - 7 * math.cos(a + math.pi / 2), cy - 7 * math.sin(a + math.pi / 2))
            parts.append(poly([left, tip, right], C["yellow"], sw=3))
    if feature == "strong":
        parts += [ellipse(14, 58, 12, 16, shade(col, -0.45), sw=4), ellipse(86, 58, 12, 16, shade(col, -0.45), sw=4)]
    r = 38 if feature == "spikes" else 42
    parts.append(circle(50, 52, r, col, sw=sw))
    # lower shade, drawn as a crescent inside the body
    parts.append(path(f"M{50 - r + 4},58 A{r - 4},{r - 4} 0 0 0 {50 + r - 4},58 "
                      f"A{r + 6},{r - 8} 0 0 1 {50 - r + 4},58 Z", shade(col, -0.22), sw=0))
    if feature == "stripes":
        for x0, w in ((22, 7), (38, 6), (56, 6), (72, 7)):
            parts.append(path(f"M{x0},{14} q{w},{10} 0,{18} M{x0 + 2},{72} q{w},{8} 0,{18}",
                              "none", stroke="#222222", sw=w * 0.8))
    if feature == "armour":
        parts.append(path("M14,40 Q50,18 86,40 L84,30 Q50,4 16,30 Z", shade(col, -0.35), sw=3.5))
        for x in (20, 80):
            parts.append(circle(x, 70, 3.5, C["metal"], sw=2))
    if feature == "dome":
        parts.append(path("M22,30 A30,26 0 0 1 78,30 Z", "#bdf3ff", sw=3.5, opacity=0.9))
        parts.append(path("M30,86 h14 v-6 h12 v6 h14", "none", stroke=shade(col, -0.45), sw=3))
    if feature == "strong":
        parts.append(path("M18,34 Q50,12 82,34 L78,42 Q50,24 22,42 Z", "#333333", sw=3))
        parts.append(poly(star_points(50, 82, 8, 3.5), C["yellow"], sw=2))
    if feature == "antenna":
        parts.append(rect(38, 80, 24, 6, shade(col, -0.4), rx=3, sw=0))
    if feature == "horn":
        parts.append(path("M34,82 Q50,90 66,82", "none", stroke=INK, sw=3))
    parts.append(highlight(33, 28, 13, 7))
    return "".join(parts)


def skin(size, col, feature):
    return doc(size, size, body(col, feature), vb=(100, 100))


def thrusters(w, h, spacing, y, col):
    """Nozzle pods whose mouths sit where the flames start: (+-spacing, spacing) from the body centre;
    the picture's own centre is `y` below the body centre."""
    parts = []
    for sx in (-1, 1):
        mx, my = w / 2 + sx * spacing * 0.78, h / 2 + spacing * 0.78 - y
        ang = 45 if sx < 0 else -45
        pod = g(rect(-4.2, -3.2, 8.4, 6.4, col, rx=2.2, sw=1.1),
                rect(-2.6, 2.4, 5.2, 2.6, C["metal"], rx=0.8, sw=1.0),
                transform=f"translate({mx:.2f} {my:.2f}) rotate({ang})")
        parts.append(pod)
    body_ = "".join(parts)
    return doc(w, h, body_, vb=(w, h))


EYE_SKINS = {
    # skin -> (white colour, pupil colour, eye shape)
    "1": ("#ffffff", INK, "round"),
    "1_right": ("#ffffff", INK, "round"),
    "2": ("#fffbe8", "#3a1d5c", "lashes"),
    "3": ("#ffffff", "#0f4c5c", "tall"),
    "4": ("#e9fbff", "#00a2c8", "visor"),
    "5": ("#fff3c4", "#d9480f", "led"),
}


def eye_white(col, shape):
    if shape == "visor":
        return doc(11, 11, rect(6, 20, 88, 60, col, rx=18, sw=9), vb=(100, 100))
    if shape == "tall":
        return doc(11, 11, ellipse(50, 50, 36, 45, col, sw=9) + highlight(36, 28, 10, 6, 0.8), vb=(100, 100))
    extra = ""
    if shape == "lashes":
        extra = "".join(line(50 + 40 * math.cos(math.radians(a)), 50 + 40 * math.sin(math.radians(a)),
                             50 + 49 * math.cos(math.radians(a)), 50 + 49 * math.sin(math.radians(a)), INK, 7)
                        for a in (-150, -120, -90, -60, -30))
    if shape == "led":
        return doc(11, 11, circle(50, 50, 42, col, sw=9) + circle(50, 50, 30, "none", stroke="#f08c00", sw=4),
                   vb=(100, 100))
    return doc(11, 11, extra + circle(50, 50, 42, col, sw=9) + highlight(34, 30, 10, 6, 0.8), vb=(100, 100))


def pupil(col):
    return doc(4, 4, circle(50, 50, 46, col, sw=0) + circle(34, 34, 14, "#ffffff", sw=0, opacity=0.85), vb=(100, 100))


def eye_closed(shape):
    lid = path("M10,50 Q50,82 90,50", "none", stroke=INK, sw=14)
    if shape == "lashes":
        lid += line(30, 68, 22, 86, INK, 9) + line(50, 74, 50, 94, INK, 9) + line(70, 68, 78, 86, INK, 9)
    return doc(8, 8, lid, vb=(100, 100))


HATS = {
    # file -> (w, h, drawing in a w*10 x h*10 space)
    "no_hat.png": (15, 10, lambda: path("M20,80 L130,20 M20,20 L130,80", "none", stroke=C["delete"], sw=12)
                   + circle(75, 50, 44, "none", stroke=C["delete"], sw=10)),
    "hat_01.png": (15, 10, lambda: rect(8, 74, 134, 18, "#333333", rx=8, sw=6)
                   + rect(32, 8, 86, 72, "#333333", rx=8, sw=6) + rect(32, 54, 86, 14, C["red"], sw=0)),
    "hat_02.png": (15, 10, lambda: path("M10,88 Q75,-30 140,88 Z", C["pink"], sw=6)
                   + circle(75, 14, 12, C["yellow"], sw=5)),
    "hat_03.png": (17, 13, lambda: poly([(85, 6), (150, 120), (20, 120)], C["violet"], sw=7)
                   + poly(star_points(85, 80, 20, 9), C["yellow"], sw=4)),
    "hat_04.png": (18, 8, lambda: path("M10,70 Q90,-10 150,50 L176,60 Q120,80 10,76 Z", C["darkBlue2"], sw=6)),
    "hat_05.png": (19, 10, lambda: poly([(10, 90), (30, 20), (62, 60), (95, 8), (128, 60), (160, 20), (180, 90)],
                                        C["yellow"], sw=7)),
    "hat_06.png": (22, 6, lambda: rect(8, 10, 204, 40, "#222222", rx=20, sw=5)
                   + ellipse(62, 30, 40, 18, "#4a4a4a", sw=0) + ellipse(158, 30, 40, 18, "#4a4a4a", sw=0)),
}


def titlebot(size, col=C["ljusTurkos"]):
    """The big drone of the title and consent screens: the first skin with eyes and thrusters."""
    eyes = (circle(32, 50, 15, "#ffffff", sw=4) + circle(68, 50, 15, "#ffffff", sw=4)
            + circle(35, 52, 6.5, INK, sw=0) + circle(71, 52, 6.5, INK, sw=0)
            + circle(33, 49.5, 2.2, "#ffffff", sw=0) + circle(69, 49.5, 2.2, "#ffffff", sw=0))
    pods = (g(rect(-9, -7, 18, 14, col, rx=5, sw=4), rect(-6, 5, 12, 6, C["metal"], rx=2, sw=3),
              transform="translate(20 86) rotate(45)")
            + g(rect(-9, -7, 18, 14, col, rx=5, sw=4), rect(-6, 5, 12, 6, C["metal"], rx=2, sw=3),
                transform="translate(80 86) rotate(-45)"))
    flames = (path("M10,96 Q6,110 4,118 Q16,108 18,98 Z", C["orange"], sw=2.5, transform="rotate(10 10 96)")
              + path("M90,96 Q94,110 96,118 Q84,108 82,98 Z", C["orange"], sw=2.5, transform="rotate(-10 90 96)"))
    return doc(size, size, g(flames, pods, body(col, "antenna"), eyes, transform="translate(0 -6)"),
               vb=(100, 120))


def squarebot(size):
    """The remix look: a square drone."""
    return doc(size, size, rect(10, 10, 80, 80, "#ffffff", rx=14, sw=6) + rect(24, 36, 18, 18, INK, rx=3, sw=0)
               + rect(58, 36, 18, 18, INK, rx=3, sw=0), vb=(100, 100))


def files():
    out = {}
    for name, (size, col, feature) in DRONES.items():
        out[f"skins/{name}.png"] = skin(size, col, feature)
    out["thrusters.png"] = thrusters(24, 24, 13, 0, C["metalDark"])
    out["skins/char2_thrusters.png"] = thrusters(30, 30, 16, -1, shade(C["pink"], -0.3))
    out["skins/char3_thrusters.png"] = thrusters(45, 17, 17, 7, shade(C["orange"], -0.3))
    out["skins/char4_thrusters.png"] = thrusters(24, 24, 13, 0, "#333333")
    # drone 5, drone 6 and the strong drone share this file at 25, 27 and 28 units
    out["skins/char5_thrusters.png"] = thrusters(28, 28, 15, 1, "#4f5d45")
    for skin_id, (white, pup, shape) in EYE_SKINS.items():
        out[f"eyes/{skin_id}/eye_left.png"] = eye_white(white, shape)
        out[f"eyes/{skin_id}/pupil.png"] = pupil(pup)
        out[f"eyes/{skin_id}/eye_closed.png"] = eye_closed(shape)
    out["eyes/1/eye_left_sil.png"] = doc(8, 8, circle(50, 50, 46, "#ffffff", sw=0), vb=(100, 100))
    out["eyes/1/pupil_sil.png"] = doc(4, 4, circle(50, 50, 46, "#000000", sw=0), vb=(100, 100))
    for name, (w, h, draw) in HATS.items():
        out[f"hats/{name}"] = doc(w, h, draw(), vb=(w * 10, h * 10))
    out["titlebot.png"] = titlebot(256)
    out["remix/squarebot.png"] = squarebot(24)
    out["remix/pause_bot.png"] = squarebot(12)
    return out
