"""Menu art: the logo, the side characters, the consent and strong-drone offer screens, credits,
player-level tiles, badges, the reward photos, the remix icons, the menu pattern and the app icon.
Lettering uses Comic Neue (the game's font), which scripts/setup installs for rsvg-convert too."""
import math

from .drones import body as drone_body
from .style import (C, INK, circle, doc, ellipse, g, highlight, line, linear, path, poly, radial, rect, shade,
                    star_points, text)


def lettering(x, y, s, size, fill, outline=INK, width=None, shadow=True, anchor="middle"):
    sw = width if width is not None else size * 0.16
    out = ""
    if shadow:
        out += text(x + size * 0.05, y + size * 0.08, s, size, outline, anchor=anchor, stroke=outline, stroke_width=sw,
                    stroke_linejoin="round")
    out += text(x, y, s, size, fill, anchor=anchor, stroke=outline, stroke_width=sw, stroke_linejoin="round",
                paint_order="stroke")
    return out


def title():
    return doc(375, 82, lettering(187, 70, "HOVIX", 78, C["ljusTurkos"], width=9)
               + poly(star_points(332, 18, 14, 6), C["yellow"], sw=3) + poly(star_points(42, 24, 10, 4.5), C["pink"], sw=3))


def face(mood, col, cx=87, cy=110):
    """A commentator: a round robot head with big eyes; mood 1 worried, 2 happy."""
    parts = [rect(cx - 50, cy + 40, 100, 60, shade(col, -0.25), rx=24, sw=6),  # shoulders
             circle(cx, cy, 62, col, sw=6),
             line(cx, cy - 62, cx, cy - 84, INK, 5), circle(cx, cy - 88, 8, C["yellow"], sw=4),
             circle(cx - 24, cy - 8, 18, "#ffffff", sw=5), circle(cx + 24, cy - 8, 18, "#ffffff", sw=5)]
    if mood == 1:
        parts += [circle(cx - 22, cy - 2, 7, INK, sw=0), circle(cx + 22, cy - 2, 7, INK, sw=0),
                  line(cx - 40, cy - 34, cx - 12, cy - 26, INK, 5), line(cx + 40, cy - 34, cx + 12, cy - 26, INK, 5),
                  path(f"M{cx - 22},{cy + 34} Q{cx},{cy + 20} {cx + 22},{cy + 34}", "none", sw=6),
                  path(f"M{cx + 52},{cy - 30} q8,14 0,22 q-8,-8 0,-22 Z", "#8fd8ff", sw=3)]
    else:
        parts += [circle(cx - 22, cy - 10, 7, INK, sw=0), circle(cx + 22, cy - 10, 7, INK, sw=0),
                  path(f"M{cx - 28},{cy + 20} Q{cx},{cy + 50} {cx + 28},{cy + 20} Z", INK, sw=5),
                  path(f"M{cx - 16},{cy + 34} Q{cx},{cy + 44} {cx + 16},{cy + 34}", C["pink"], sw=0),
                  ellipse(cx - 42, cy + 14, 10, 6, C["pink"], sw=0, opacity=0.6),
                  ellipse(cx + 42, cy + 14, 10, 6, C["pink"], sw=0, opacity=0.6)]
    parts.append(highlight(cx - 30, cy - 38, 16, 9))
    return "".join(parts)


def character(mood, col):
    return doc(175, 194, face(mood, col))


def panel(w, h, fill="#ffffff", rx=18, sw=5):
    return rect(sw, sw, w - 2 * sw, h - 2 * sw, fill, rx=rx, sw=sw)


def button(w, h, fill, label, size, label_col="#ffffff"):
    return doc(w, h, rect(4, 8, w - 8, h - 12, shade(fill, -0.35), rx=(h - 12) / 2, sw=0)
               + rect(4, 4, w - 8, h - 12, fill, rx=(h - 12) / 2, sw=4)
               + (lettering(w / 2, h / 2 + size * 0.3, label, size, label_col, width=size * 0.12, shadow=False)
                  if label else ""))


def burst(w, h, fill, lines, size):
    pts = star_points(w / 2, h / 2, min(w, h) / 2 - 4, min(w, h) / 2 - 26, n=14)
    words = "".join(lettering(w / 2, h / 2 - (len(lines) - 1) * size * 0.55 + i * size * 1.1 + size * 0.35, s, size,
                              "#ffffff", width=size * 0.14) for i, s in enumerate(lines))
    return doc(w, h, poly(pts, fill, sw=6) + words)


def strongdrone(size):
    eyes = (circle(34, 50, 12, "#ffffff", sw=4) + circle(66, 50, 12, "#ffffff", sw=4)
            + circle(36, 52, 5.5, INK, sw=0) + circle(68, 52, 5.5, INK, sw=0)
            + line(22, 36, 44, 42, INK, 5) + line(78, 36, 56, 42, INK, 5))
    shine = poly(star_points(86, 14, 10, 3, n=4), "#ffffff", sw=0)
    return doc(size, size, drone_body(C["red"], "strong") + eyes + shine, vb=(100, 100))


def needhelp_back(w=570, h=360):
    defs = radial("nb", [(0, "#ffe96b", 1), (1, "#ff7b3a", 1)])
    rays = "".join(poly([(w / 2, h / 2), (w / 2 + 700 * math.cos(math.radians(a)), h / 2 + 700 * math.sin(math.radians(a))),
                         (w / 2 + 700 * math.cos(math.radians(a + 10)), h / 2 + 700 * math.sin(math.radians(a + 10)))],
                        "#ffffff", sw=0, opacity=0.22) for a in range(0, 360, 20))
    return doc(w, h, rect(0, 0, w, h, "url(#nb)", sw=0) + rays, defs=defs)


def vignette(w=570, h=360):
    defs = radial("vg", [(0, "#ffffff", 0), (0.6, "#ffffff", 0), (1, "#ffffff", 1)])
    return doc(w, h, rect(0, 0, w, h, "url(#vg)", sw=0), defs=defs)


def seen_on_tv():
    return doc(87, 75, rect(6, 10, 75, 52, INK, rx=10, sw=0) + rect(10, 14, 67, 44, C["red"], rx=8, sw=0)
               + line(30, 2, 43, 10, INK, 4) + line(57, 2, 44, 10, INK, 4) + rect(26, 62, 35, 8, INK, rx=3, sw=0)
               + text(43.5, 32, "AS SEEN", 12, "#ffffff") + text(43.5, 49, "ON TV", 15, C["yellow"]))


def newspaper(headline, sub):
    lines = "".join(rect(20, y, 134, 5, "#b8b2a2", sw=0) for y in range(196, 300, 12))
    lines += "".join(rect(172, y, 134, 5, "#b8b2a2", sw=0) for y in range(250, 300, 12))
    photo = g(rect(0, 0, 134, 80, C["sky"], sw=3) + g(drone_body(C["ljusTurkos"], "antenna"),
                                                       transform="translate(42 10) scale(0.5)"),
              transform="translate(172 164)")
    return doc(326, 320, rect(4, 4, 318, 312, "#f7f2e3", sw=5) + text(163, 40, "THE DAILY DRONE", 26, INK)
               + line(16, 52, 310, 52, INK, 3) + lettering(163, 100, headline, 30, C["red"], width=3, shadow=False)
               + text(163, 140, sub, 16, INK) + lines + photo)


def theme_tile(theme, cleared):
    # Deep enough that the tile's white number, name and reward read on them.
    cols = {1: ("#2f86b8", "#3f8a34"), 2: ("#1f6e62", "#17544d"), 3: ("#a8640c", "#5e8a1c"), 4: ("#3a2a72", "#2c2163")}
    top, ground = cols[theme]
    base = rect(4, 4, 85, 78, top, rx=12, sw=0) + path("M4,60 Q30,46 50,56 T89,54 V70 Q89,82 77,82 H16 Q4,82 4,70 Z",
                                                         ground, sw=0)
    if cleared:
        base += rect(4, 4, 85, 78, "#d6fe90", rx=12, sw=0, opacity=0.45)
    return doc(93, 86, base)


def player_coins(s):
    return doc(54, 15, "".join(poly(star_points(9 + i * 18, 8, 7, 3.2), C["yellow"] if i < s else "#ffffff", sw=1.6,
                                    opacity=1 if i < s else 0.6) for i in range(3)))


def start_marker():
    return doc(54, 54, circle(27, 27, 24, "#ffffff", sw=0, opacity=0.35)
               + g(drone_body(C["ljusTurkos"], "antenna"), transform="translate(9 6) scale(0.36)")
               + text(27, 50, "START", 10, INK))


def pattern():
    """The slowly drifting menu pattern (drawn at alpha 0.02): little drones and stars on a tile."""
    return doc(128, 128, g(drone_body("#ffffff", "antenna"), transform="translate(8 8) scale(0.4)")
               + g(drone_body("#ffffff", "antenna"), transform="translate(72 72) scale(0.4)")
               + poly(star_points(96, 28, 12, 5), "#ffffff", sw=3) + poly(star_points(32, 96, 12, 5), "#ffffff", sw=3))


def credits():
    # The screen lays its row of link icons over the lowest fifth (from y 190), so the words end above it.
    rows = ["HOVIX", "GAME, ART, SOUND", "AND MUSIC", "BY THE HOVIX TEAM", "", "FONT: COMIC NEUE", "THANKS FOR PLAYING!"]
    words = "".join(text(130.5, 48 + i * 21 + (8 if i else 0), s, 26 if i == 0 else 15, INK if i else C["darkTurkos"])
                    for i, s in enumerate(rows))
    return doc(261, 271, panel(261, 271, "#fffbe6") + words
               + g(drone_body(C["ljusTurkos"], "antenna"), transform="translate(196 18) scale(0.4)"))


def remix_logo():
    return doc(74, 40, rect(2, 2, 70, 36, "#000000", rx=8, sw=0) + text(37, 27, "REMIX", 18, "#ffffff"))


def icon():
    return doc(192, 192, rect(0, 0, 192, 192, C["yellow"], rx=40, sw=0)
               + g(drone_body(C["ljusTurkos"], "antenna"), transform="translate(26 18) scale(1.4)")
               + circle(80, 92, 14, "#ffffff", sw=4) + circle(112, 92, 14, "#ffffff", sw=4)
               + circle(83, 94, 6, INK, sw=0) + circle(115, 94, 6, INK, sw=0))


def files():
    out = {
        "title.png": title(),
        "characters/1.png": character(1, C["yellow2"]), "characters/1_02.png": character(2, C["yellow2"]),
        "characters/2.png": character(1, C["pink"]), "characters/2_02.png": character(2, C["pink"]),
        "consent/textRect.png": doc(294, 190, panel(294, 190)),
        "consent/agreeBtn.png": button(135, 55, C["button"], "", 0),
        "consent/nothanksBtn.png": doc(72, 28, rect(2, 2, 68, 24, "#ffffff", rx=12, sw=0, opacity=0.6)),
        "needhelp/needhelp_back.png": needhelp_back(),
        "needhelp/vignette.png": vignette(),
        "needhelp/call_now.png": doc(179, 15, text(89.5, 12.5, "CALL NOW! OPERATORS ARE STANDING BY!", 11, INK)),
        "needhelp/star_left.png": burst(249, 216, C["red"], ["NEW!", "IMPROVED!"], 30),
        "needhelp/star_right.png": burst(235, 229, C["violet"], ["ONLY", "TODAY!"], 32),
        "needhelp/strongdrone.png": strongdrone(235),
        "needhelp/seen_on_tv.png": seen_on_tv(),
        "needhelp/no_thanks.png": doc(108, 29, text(54, 21, "no thanks", 18, INK, weight="normal")),
        "needhelp/try_it_now.png": button(238, 56, C["button"], "TRY IT NOW!", 30),
        "credits.png": credits(),
        "newspaper.png": newspaper("DRONE WINS!", "Local hero clears the skies"),
        "newspaper2.png": newspaper("SWINGS HARDER!", "Second world falls to one drone"),
        # A thin ring at the very edge, clear of the reward line near the tile's bottom.
        "playerlevelselect/stroke.png": doc(100, 93, rect(2.5, 2.5, 95, 88, "none", rx=14, stroke="#ffffff", sw=4)),
        "editor/start.png": start_marker(),
        "pattern.png": pattern(),
        "remix/logo.png": remix_logo(),
        "remix/hit.png": doc(12, 12, poly([(6, 0), (12, 6), (6, 12), (0, 6)], "#ffffff", sw=0)
                             + path("M3,3 L9,9 M9,3 L3,9", "none", stroke="#000000", sw=1.5)),
        "remix/gamecenter.png": doc(21, 22, circle(8, 9, 6, "#ffffff", sw=0) + circle(14, 13, 6, "#ffffff", sw=0,
                                                                                      opacity=0.8)),
        "remix/gameservices.png": doc(31, 22, path("M4,18 L10,4 H21 L27,18 Z", "#ffffff", sw=0)
                                      + circle(15.5, 12, 3.5, "#000000", sw=0)),
        "Icon-xxxhdpi.png": icon(),
    }
    for theme in range(1, 5):
        out[f"playerlevelselect/theme_0{theme}.png"] = theme_tile(theme, False)
        out[f"playerlevelselect/theme_0{theme}_cleared.png"] = theme_tile(theme, True)
    for s in range(4):
        out[f"player_coins_{s}.png"] = player_coins(s)
    return out
