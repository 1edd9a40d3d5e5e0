"""Pickups, particles, buttons, icons and the small menu pieces."""
import math

from .style import (C, INK, circle, doc, ellipse, g, gear_path, highlight, line, linear, path, poly,
                    radial, rect, shade, star_points, text)


def star_orb(size, fill, rim):
    pts = star_points(50, 54, 46, 21)
    return doc(size, size, poly(pts, fill, sw=6) + poly(star_points(50, 54, 30, 14), rim, sw=0, opacity=0.55)
               + highlight(36, 34, 11, 6, 0.7), vb=(100, 100))


def spark(size):
    """The currency: a fat four-pointed gem. Levels draw it with the darken blend, which keeps
    only what is darker than the background, so it is drawn dark: it reads on the sky as on the
    cave and the night (a light gem would vanish on a dark look)."""
    d = "M50,2 Q60,38 98,50 Q60,62 50,98 Q40,62 2,50 Q40,38 50,2 Z"
    return doc(size, size, path(d, "#24123a", stroke="#0b0614", sw=6)
               + path("M50,22 Q55,44 74,50 Q55,56 50,60 Z", "#5a2f86", sw=0), vb=(100, 100))


def glow(size, col="#ffffff", id_="glow"):
    defs = radial(id_, [(0, col, 1), (0.35, col, 0.55), (1, col, 0)])
    return doc(size, size, circle(50, 50, 50, f"url(#{id_})", sw=0), vb=(100, 100), defs=defs)


def heart(size):
    d = "M50,88 C10,60 4,36 18,20 C32,6 48,14 50,28 C52,14 68,6 82,20 C96,36 90,60 50,88 Z"
    return doc(size, size, path(d, C["red"], sw=7) + highlight(30, 30, 9, 5, 0.6), vb=(100, 100))


def round_button(w, h, fill, icon, vb=(100, 63)):
    """A fat rounded button with a darker lip under it."""
    vw, vh = vb
    body = (rect(4, 8, vw - 8, vh - 12, shade(fill, -0.35), rx=(vh - 12) / 2, sw=0)
            + rect(4, 4, vw - 8, vh - 12, fill, rx=(vh - 12) / 2, sw=4)
            + rect(14, 9, vw - 40, 6, "#ffffff", rx=3, sw=0, opacity=0.35))
    return doc(w, h, body + icon, vb=vb)


def arrow_left(cx, cy, s, fill="#ffffff"):
    return poly([(cx - s, cy), (cx, cy - s * 0.8), (cx, cy - s * 0.35), (cx + s, cy - s * 0.35),
                 (cx + s, cy + s * 0.35), (cx, cy + s * 0.35), (cx, cy + s * 0.8)], fill, sw=3.5)


# The drawn part of the back arrow inside its 100 by 63 frame (x, y, width, height). The frame is
# placed near the top-left corner of the visible area and reaches past it on narrow screens, so
# the button is drawn where it is always on screen and clear of what stands right of it; the
# game's touch area is this part too (hovixUI's newBackButton).
BACK_ART = (22, 10, 48, 38)


def btn_back():
    x, y, w, h = BACK_ART
    body = (rect(x, y + 4, w, h - 4, shade(C["pink"], -0.35), rx=(h - 4) / 2, sw=0)
            + rect(x, y, w, h - 4, C["pink"], rx=(h - 4) / 2, sw=3)
            + rect(x + 9, y + 4, w - 22, 4, "#ffffff", rx=2, sw=0, opacity=0.35)
            + arrow_left(x + w / 2, y + (h - 4) / 2, 13))
    return doc(100, 63, body, vb=(100, 63))


def btn_pause():
    body = (circle(50, 50, 44, INK, sw=0, opacity=0.45) + circle(50, 50, 44, "none", stroke="#ffffff", sw=7)
            + rect(33, 28, 11, 44, "#ffffff", rx=3, sw=0) + rect(56, 28, 11, 44, "#ffffff", rx=3, sw=0))
    return doc(30, 30, body, vb=(100, 100))


def arrow_right():
    body = (circle(50, 55, 42, C["yellow"], sw=6)
            + poly([(36, 30), (70, 55), (36, 80)], "#ffffff", sw=5) + highlight(35, 30, 11, 6))
    return doc(34, 38, body, vb=(100, 110))


def ctrl_right(col="#ffffff"):
    body = (circle(50, 50, 44, "none", stroke=col, sw=6)
            + poly([(38, 28), (70, 50), (38, 72)], col, sw=0)
            + path("M30,78 Q50,90 70,78", "none", stroke=col, sw=5, transform="rotate(-90 50 50)"))
    return doc(62, 62, body, vb=(100, 100))


def gear():
    pts = gear_path(50, 50, 46, 36, 9)
    return doc(31, 31, poly(pts, INK, sw=0) + circle(50, 50, 14, "#ffffff", sw=0), vb=(100, 100))


def lock():
    body = (path("M28,48 V32 A22,22 0 0 1 72,32 V48", "none", stroke=INK, sw=12)
            + rect(12, 46, 76, 84, C["yellow2"], rx=12, sw=6)
            + circle(50, 78, 10, INK, sw=0) + rect(46, 80, 8, 26, INK, rx=3, sw=0))
    return doc(18, 25, body, vb=(100, 139))


def trashcan():
    body = (rect(10, 12, 80, 12, "#ffffff", rx=4, sw=6) + rect(38, 2, 24, 12, "#ffffff", rx=4, sw=6)
            + path("M18,28 L26,116 H74 L82,28 Z", "#ffffff", sw=6)
            + line(38, 44, 40, 100, INK, 6) + line(62, 44, 60, 100, INK, 6))
    return doc(14, 17, body, vb=(100, 121))


def newbadge():
    pts = star_points(50, 50, 48, 38, n=12)
    return doc(20, 20, poly(pts, C["red"], sw=5) + text(50, 60, "NEW", 30, "#ffffff"), vb=(100, 100))


def checkmark():
    return doc(30, 30, path("M14,54 L40,80 L88,22", "none", stroke="#ffffff", sw=16), vb=(100, 100))


def loader():
    """A ring of dots fading round, turned by the game."""
    parts = []
    for i in range(10):
        a = math.radians(i * 36 - 90)
        parts.append(circle(50 + 38 * math.cos(a), 50 + 38 * math.sin(a), 5 + i * 0.6, "#ffffff", sw=0,
                            opacity=0.15 + i * 0.085))
    return doc(75, 75, "".join(parts), vb=(100, 100))


def screw():
    return doc(9, 9, circle(50, 50, 42, "#d8dde2", sw=10) + line(24, 50, 76, 50, INK, 12), vb=(100, 100))


def statsbar():
    return doc(2, 9, rect(0, 0.8, 2, 7.4, "#ffffff", sw=0))


def statsbar_end():
    return doc(4, 9, path("M0,0.8 H0.3 A3.7,3.7 0 0 1 0.3,8.2 H0 Z", "#ffffff", sw=0))


def button_pattern():
    """The riveted panels' fill: diagonal tread plate in greys; the game tints it."""
    parts = [rect(0, 0, 140, 140, "#d4d4d4", sw=0)]
    for row in range(7):
        for col in range(7):
            cx, cy = col * 20 + (10 if row % 2 else 0), row * 20 + 10
            ang = 45 if (row + col) % 2 else -45
            parts.append(g(rect(-7, -2, 14, 4, "#e9e9e9", rx=2, sw=0),
                           rect(-7, 1, 14, 1.5, "#b5b5b5", rx=1, sw=0),
                           transform=f"translate({cx} {cy}) rotate({ang})"))
            if row % 2 and col == 6:
                parts.append(g(rect(-7, -2, 14, 4, "#e9e9e9", rx=2, sw=0),
                               rect(-7, 1, 14, 1.5, "#b5b5b5", rx=1, sw=0),
                               transform=f"translate({cx - 140} {cy}) rotate({ang})"))
    return doc(140, 140, "".join(parts))


# The drawn coin inside the 150 by 150 frame (centre x, centre y, radius). The shop places the
# frame 40 units in from the visible left edge and 52 up from the bottom, so its left 35 and
# bottom 23 units lie off screen: the coin is drawn in the part that shows, above the "+ 100"
# the game writes 40 units under the frame's centre; the game's touch area is the coin too.
GET_SPARKS_COIN = (80, 62, 38)


def getmoresparks():
    cx, cy, r = GET_SPARKS_COIN
    sparkle = "M50,4 Q58,42 96,50 Q58,58 50,96 Q42,58 4,50 Q42,42 50,4 Z"
    body = (circle(cx, cy, r, C["yellow"], sw=5) + circle(cx, cy, r * 0.8, C["yellow2"], sw=0)
            + g(path(sparkle, "#ffffff", sw=6), transform=f"translate({cx - 30} {cy - 28}) scale(0.45)")
            + g(path(sparkle, "#fff6c4", sw=5), transform=f"translate({cx - 2} {cy - 6}) scale(0.3)")
            + highlight(cx - 15, cy - 24, 11, 6))
    return doc(150, 150, body)


def share():
    body = (circle(50, 50, 44, C["blueLight2"], sw=6)
            + line(34, 50, 64, 32, "#ffffff", 6) + line(34, 50, 64, 68, "#ffffff", 6)
            + circle(34, 50, 9, "#ffffff", sw=4) + circle(64, 32, 9, "#ffffff", sw=4) + circle(64, 68, 9, "#ffffff", sw=4))
    return doc(100, 100, body, vb=(100, 100))


def publish_www():
    body = (circle(50, 50, 44, C["button"], sw=6)
            + circle(50, 50, 28, "none", stroke="#ffffff", sw=4)
            + ellipse(50, 50, 12, 28, "none", stroke="#ffffff", sw=4)
            + line(22, 50, 78, 50, "#ffffff", 4) + path("M27,36 H73 M27,64 H73", "none", stroke="#ffffff", sw=3))
    return doc(100, 100, body, vb=(100, 100))


def thruster_fire():
    """The flame under a nozzle, drawn additively: hot core at the top, fading out downwards."""
    defs = linear("fire", [(0, "#fffbe0", 1), (0.35, C["yellow"], 0.95), (0.7, C["orange"], 0.7), (1, C["red"], 0)])
    body = (path("M50,2 C88,10 84,60 50,212 C16,60 12,10 50,2 Z", "url(#fire)", sw=0)
            + path("M50,8 C66,14 64,50 50,110 C36,50 34,14 50,8 Z", "#ffffff", sw=0, opacity=0.7))
    return doc(15, 32, body, vb=(100, 213), defs=defs)


def emitter_textures():
    """Particle pictures for the particle definitions (their textureFileName), all white so the
    definitions colour them."""
    soft = radial("soft", [(0, "#ffffff", 1), (0.4, "#ffffff", 0.6), (1, "#ffffff", 0)])
    smoke = radial("smoke", [(0, "#ffffff", 0.8), (0.7, "#ffffff", 0.35), (1, "#ffffff", 0)])
    return {
        "emitters/particle.png": doc(32, 32, circle(50, 50, 50, "url(#soft)", sw=0), vb=(100, 100), defs=soft),
        "emitters/smoke.png": doc(64, 64, path("M50,8 C80,8 96,30 90,52 C98,78 72,96 50,90 C26,98 4,78 10,52 "
                                               "C4,28 22,8 50,8 Z", "url(#smoke)", sw=0), vb=(100, 100), defs=smoke),
        "emitters/star.png": doc(32, 32, poly(star_points(50, 52, 48, 20), "#ffffff", sw=0), vb=(100, 100)),
        "emitters/spark.png": doc(32, 32, path("M50,2 Q56,44 98,50 Q56,56 50,98 Q44,56 2,50 Q44,44 50,2 Z",
                                               "#ffffff", sw=0), vb=(100, 100)),
        "emitters/drop.png": doc(16, 16, path("M50,4 C70,40 86,56 86,70 A36,28 0 0 1 14,70 C14,56 30,40 50,4 Z",
                                              "#ffffff", sw=0), vb=(100, 100)),
        "emitters/streak.png": doc(8, 48, rect(0, 0, 8, 48, "url(#streakg)", rx=4, sw=0),
                                   defs=linear("streakg", [(0, "#ffffff", 0), (0.5, "#ffffff", 1), (1, "#ffffff", 0)])),
    }


def files():
    return {
        **emitter_textures(),
        "thruster_fire.png": thruster_fire(),
        "diamond.png": star_orb(60, C["yellow"], C["orange"]),
        "diamondSilver.png": star_orb(30, "#dfe8ee", "#9fb3c2"),
        "coinSmall.png": doc(4, 4, circle(50, 50, 44, C["yellow"], sw=10), vb=(100, 100)),
        "spark.png": spark(10),
        "spark_perf.png": spark(15),
        "sparkglow.png": glow(50),
        "star.png": doc(6, 6, poly(star_points(50, 52, 48, 22), "#ffffff", sw=0), vb=(100, 100)),
        "heart.png": heart(15),
        "confetti.png": doc(5, 5, rect(0, 0, 5, 5, "#ffffff", sw=0)),
        "confetti2.png": doc(6, 6, circle(50, 50, 46, "#ffffff", sw=0, opacity=0.9), vb=(100, 100)),
        "confetti3.png": doc(5, 5, circle(50, 50, 46, "#ffffff", sw=0), vb=(100, 100)),
        "btn_back.png": btn_back(),
        "btn_pause.png": btn_pause(),
        "arrowRight.png": arrow_right(),
        "ctrl_right.png": ctrl_right(),
        "silhouette/ctrl_right.png": ctrl_right("#ffffff"),  # over the dark silhouette skies
        "gear.png": gear(),
        "lock.png": lock(),
        "trashcan.png": trashcan(),
        "newbadge.png": newbadge(),
        "playerlevelselect/checkmark.png": checkmark(),
        "loader.png": loader(),
        "screw.png": screw(),
        "statsbar.png": statsbar(),
        "statsbar_end.png": statsbar_end(),
        "button_pattern.jpg": button_pattern(),
        "getmoresparks.png": getmoresparks(),
        "share.png": share(),
        "publish_www.png": publish_www(),
    }
