#!/usr/bin/python3
"""Sample art: draws every picture the shipped content names and writes it into its bundle.

Run it from anywhere, at any time (after adding a panel, a sprite name in the code or a template row):

    tools/make_art.py
    tools/make_art.py --dress content/bundles/<group>/prefab/NewPanel.json   # first dress a new panel

It needs Pillow (Debian's python3-pil, installed by scripts/setup), hence Debian's own interpreter.

Where names come from
  - every sprite entry of every bundle index and of the built-in resources (content/Resources);
  - every "sprite" an Image (or a particle system) of a panel template names: a name that no bundle
    surely loaded with the template's holds (its own, its dependencies, the groups every scene that loads
    it loads too, the built-in resources) is added to the template's own bundle, sized by the template's
    "spriteSize" or else the object's rect;
  - every sprite the code names as a literal, `LoadSprite(eABType::X, "name")` or `{AB::X, "name"}`:
    added to the bundle of group X;
  - the names the code builds at run time from the shipped tables (code_sprites below: add a row when
    new code builds a name);
  - the attachments of the sample figures (figures below) and of any shipped skeleton data.
An entry that carries a picture made elsewhere (a "file" but no "art") is left alone. "art" records the
look this tool drew; a "look" written by hand into an index entry picks the look outright.

How a name picks its look (the first rule that matches; case is ignored)
  logo ............................................ the logo (ink ground, seal, title)
  *glow* (not a frame), imgAnim ................... a glow (a soft gold border; panels fade it additively)
  loading_bg*, *mapbg*, *scenebg*, or 960x540 and up  a landscape (mist over ink mountains)
  btn*, *button* .................................. a button: *press*/*down* pressed, *disable*/*gray*/
                                                    *lock* greyed, *select*/*light* lit (sliced)
  tab*, *toggle* .................................. a tab; *select*/*on* the chosen one (sliced)
  *check* ......................................... a toggle's box
  *frame*, *border*, *kuang* ...................... a frame: a sliced border round an empty centre
  *fill*, *hpbar*, *apbar*, *mpbar*, *expbar* ..... a bar fill, coloured by hp/ap/mp/exp (sliced)
  *bar*, *slider*, *progress* ..................... a bar track (sliced)
  *redpoint*, *point, *dot ........................ a red dot
  *mask* .......................................... a plain white rounded shape
  *line*, *path*, *road* .......................... a map path;  *node*: a map node marker
  *star* .......................................... a star;      *arrow*: an arrow (*down*, imgUp: pointing down)
  *icon*, and the icon bundles (items, weapons, buffs, skills, event icons, avatars)
                                                    an icon: a coloured disc with a short glyph
  *bg*, *back*, *panel*, *di ...................... a panel background (sliced)
  a name holding a known word (gold, food, hp, card, hero, map... see WORDS), squarish, up to 200 px
                                                    an icon with that word's glyph
  anything else ................................... a stand-in tile that shows the name
Bundles named by ids (cards, hero portraits, items, quality marks...) have looks of their own below.

Output is deterministic: no clock, no unseeded randomness (seeds come from the names), one palette.
"""
import glob
import hashlib
import json
import math
import os
import random
import re
import sys

try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:
    sys.exit("make_art: Pillow is missing: run tools/make_art.py itself (Debian's python3 with python3-pil, "
             "which scripts/setup installs)")

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_content_bundles import write_json  # noqa: E402  (one index format for both tools)

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
CONTENT = os.path.join(REPO, "content")
BUNDLES = os.path.join(CONTENT, "bundles")
RESOURCES = os.path.join(CONTENT, "Resources")
SRC = os.path.join(REPO, "src")
TPL = os.path.join(BUNDLES, "unlesslogin", "tpl")
RES = "Resources"  # the key of the built-in resources among the bundles

FONT_FACES = ["/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
              "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
              "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"]

# ---------------------------------------------------------------- palette

INK = (30, 26, 24)            # the ground of screens
INK_PANEL = (46, 40, 36)      # panel bodies
INK_RAISED = (70, 62, 55)     # raised surfaces: tabs, ribbons
INK_LINE = (112, 98, 80)      # thin inner lines
PAPER = (240, 230, 208)       # rice paper: glyphs, titles
PAPER_DIM = (206, 192, 162)
GOLD = (200, 164, 92)         # trims and borders
GOLD_DIM = (150, 122, 72)
VERMILION = (172, 50, 36)     # seal red: buttons, dots, accents
VERMILION_LIT = (214, 74, 52)
JADE = (58, 124, 100)
INDIGO = (48, 78, 120)
MIST = (214, 208, 194)
GREY = (104, 98, 90)

QUALITY = {0: (132, 126, 116), 1: (168, 162, 150), 2: (78, 142, 80), 3: (62, 108, 170), 4: (128, 82, 160),
           5: (204, 122, 40), 6: (184, 52, 40), 7: (206, 170, 60)}
BARS = {"hp": (182, 48, 40), "ap": (214, 132, 40), "mp": (58, 108, 182), "exp": (62, 142, 104),
        "food": (164, 120, 62)}
FACTIONS = {"ZhongLi": (150, 128, 92), "HaoXia": (172, 50, 36), "CiKe": (92, 70, 128), "YouXia": (58, 124, 100),
            "QiZong": (52, 96, 160), "Null": (104, 98, 90), "DaoJian": (120, 132, 146), "QuangZhang": (194, 110, 44),
            "QuanZang": (194, 110, 44), "GunBang": (132, 92, 54), "AnQi": (64, 104, 72), "ZhenQi": (60, 140, 164),
            "Bing": (120, 170, 204), "Huo": (206, 82, 40), "Du": (98, 132, 52)}
# Card factions by the templates' "faction" number.
FACTION_IDS = {100: "ZhongLi", 101: "HaoXia", 102: "CiKe", 103: "YouXia", 104: "QiZong"}


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def rgba(c, a=255):
    return (c[0], c[1], c[2], a)


def seeded(*parts):
    h = hashlib.sha1("|".join(str(p) for p in parts).encode("utf-8")).digest()
    return random.Random(int.from_bytes(h[:8], "big"))


# ---------------------------------------------------------------- drawing kit

_fonts = {}


def font_path():
    for f in FONT_FACES:
        if os.path.isfile(f):
            return f
    sys.exit("make_art: no CJK font face found (scripts/setup installs fonts-wqy-microhei)")


def font(px):
    px = max(4, int(px))
    if px not in _fonts:
        _fonts[px] = ImageFont.truetype(font_path(), px)
    return _fonts[px]


class Pic:
    """A picture drawn supersampled and shrunk at the end, so that edges come out smooth."""

    def __init__(self, w, h, ss=4, ground=(0, 0, 0, 0)):
        self.w, self.h = max(1, int(round(w))), max(1, int(round(h)))
        area = self.w * self.h
        self.ss = min(ss, 4 if area <= 400 * 400 else 2 if area <= 1400 * 800 else 1)
        self.im = Image.new("RGBA", (self.w * self.ss, self.h * self.ss), ground)

    def _layer(self):
        return Image.new("RGBA", self.im.size, (0, 0, 0, 0))

    def S(self, v):
        return v * self.ss

    def box(self, x0, y0, x1, y1):
        return [self.S(x0), self.S(y0), max(self.S(x0), self.S(x1) - 1), max(self.S(y0), self.S(y1) - 1)]

    def _width(self, width):
        return max(1, int(round(self.S(width))))

    def rrect(self, x0, y0, x1, y1, r, fill=None, outline=None, width=0):
        lay = self._layer()
        b = self.box(x0, y0, x1, y1)
        r = max(0, min(self.S(r), (b[2] - b[0]) / 2, (b[3] - b[1]) / 2))
        ImageDraw.Draw(lay).rounded_rectangle(b, radius=r, fill=fill, outline=outline,
                                              width=self._width(width) if outline else 0)
        self.im.alpha_composite(lay)

    def ellipse(self, x0, y0, x1, y1, fill=None, outline=None, width=0):
        lay = self._layer()
        ImageDraw.Draw(lay).ellipse(self.box(x0, y0, x1, y1), fill=fill, outline=outline,
                                    width=self._width(width) if outline else 0)
        self.im.alpha_composite(lay)

    def disc(self, cx, cy, r, fill=None, outline=None, width=0):
        self.ellipse(cx - r, cy - r, cx + r, cy + r, fill, outline, width)

    def polygon(self, pts, fill=None, outline=None, width=0):
        lay = self._layer()
        d = ImageDraw.Draw(lay)
        p = [(self.S(x), self.S(y)) for x, y in pts]
        if fill:
            d.polygon(p, fill=fill)
        if outline:
            d.line(p + [p[0]], fill=outline, width=self._width(width), joint="curve")
        self.im.alpha_composite(lay)

    def line(self, pts, fill, width):
        lay = self._layer()
        ImageDraw.Draw(lay).line([(self.S(x), self.S(y)) for x, y in pts], fill=fill, width=self._width(width),
                                 joint="curve")
        self.im.alpha_composite(lay)

    def text(self, cx, cy, s, px, fill, stroke=0, stroke_fill=None, max_w=None):
        """Text centred on (cx, cy), made smaller until it fits max_w."""
        if not s:
            return
        px = max(4, px)
        while True:
            f = font(self.S(px))
            sw = int(round(self.S(stroke)))
            l, t, r, b = f.getbbox(s, stroke_width=sw)
            if max_w is None or (r - l) <= self.S(max_w) or px <= 6:
                break
            px -= 1
        lay = self._layer()
        ImageDraw.Draw(lay).text((self.S(cx) - (l + r) / 2, self.S(cy) - (t + b) / 2), s, font=f, fill=fill,
                                 stroke_width=sw, stroke_fill=stroke_fill)
        self.im.alpha_composite(lay)

    def paste(self, img, x, y):
        self.im.alpha_composite(img, (int(round(self.S(x))), int(round(self.S(y)))))

    def done(self):
        if self.ss == 1:
            return self.im
        return self.im.resize((self.w, self.h), Image.LANCZOS)


def encode(img, colours=96):
    """The picture as PNG bytes with a small palette: flat ink-and-paper shapes stay a few KB."""
    import io
    if img.mode != "RGBA":
        img = img.convert("RGBA")
    if img.getextrema()[3][0] == 255:
        q = img.convert("RGB").quantize(colors=colours, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    else:
        q = img.quantize(colors=colours, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
    out = io.BytesIO()
    q.save(out, "PNG", optimize=True)
    return out.getvalue()


def write_if_changed(path, data):
    """Writes only when the bytes differ, so a rerun leaves the tree as it was."""
    mode = "wb" if isinstance(data, bytes) else "w"
    if os.path.isfile(path):
        with open(path, "rb" if mode == "wb" else "r", **({} if mode == "wb" else {"encoding": "utf-8"})) as f:
            if f.read() == data:
                return False
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, mode, **({} if mode == "wb" else {"encoding": "utf-8"})) as f:
        f.write(data)
    return True


# ---------------------------------------------------------------- looks
# Each look draws (w, h, style) and answers (image, border or None). style holds what the naming rule
# found: glyph, colour, state, label, seed, frame.

def trim(p, x0, y0, x1, y1, r, colour=GOLD, inner=True):
    p.rrect(x0, y0, x1, y1, r, outline=rgba(colour), width=2)
    if inner and x1 - x0 > 24 and y1 - y0 > 24:
        p.rrect(x0 + 5, y0 + 5, x1 - 5, y1 - 5, max(0, r - 4), outline=rgba(INK_LINE), width=1)


def corner_marks(p, x0, y0, x1, y1, colour=GOLD, s=4):
    for cx, cy in ((x0 + 9, y0 + 9), (x1 - 9, y0 + 9), (x0 + 9, y1 - 9), (x1 - 9, y1 - 9)):
        p.polygon([(cx, cy - s), (cx + s, cy), (cx, cy + s), (cx - s, cy)], fill=rgba(colour))


def look_panel(w, h, style):
    sliced = style.get("sliced", True)
    w, h = max(64, int(w)), max(64, int(h))
    p = Pic(w, h)
    tone = style.get("colour", INK_PANEL)
    edge = style.get("trim", GOLD)
    p.rrect(0, 0, w, h, 12, fill=rgba(tone, 244))
    p.rrect(3, 3, w - 3, min(h * 0.45, 40), 9, fill=(255, 255, 255, 9))
    trim(p, 1, 1, w - 1, h - 1, 11, edge)
    corner_marks(p, 1, 1, w - 1, h - 1, edge)
    return p.done(), [24, 24, 24, 24] if sliced else None


def look_frame(w, h, style):
    w, h = max(64, int(w)), max(64, int(h))
    p = Pic(w, h)
    colour = style.get("colour", GOLD)
    p.rrect(0, 0, w, h, 12, outline=rgba(INK, 210), width=5)
    trim(p, 2, 2, w - 2, h - 2, 10, colour)
    corner_marks(p, 2, 2, w - 2, h - 2, colour)
    return p.done(), [22, 22, 22, 22]


def look_button(w, h, style):
    """A lacquered button with room for a label; its corners keep their size when it stretches."""
    state = style.get("state", "normal")
    h = max(28, int(h))
    w = max(int(h * 1.2), int(w))
    base = style.get("colour", VERMILION)
    tone = {"normal": base, "pressed": mix(base, INK, 0.35), "disabled": GREY, "selected": JADE}[state]
    edge = GOLD if state != "disabled" else (150, 144, 134)
    r = min(h * 0.28, 14)
    p = Pic(w, h)
    p.rrect(0, 3, w, h, r, fill=rgba(INK, 190))  # the shadow it stands on
    top = 2 if state == "pressed" else 0
    p.rrect(0, top, w, h - 3 + top, r, fill=rgba(tone))
    if state != "pressed":
        p.rrect(3, 3, w - 3, (h - 3) * 0.46, max(2, r - 3), fill=(255, 255, 255, 36))
    p.rrect(0, top, w, h - 3 + top, r, outline=rgba(edge), width=2)
    if style.get("label"):  # a title plate: its words drawn in, shown at its own size
        p.text(w / 2, (h - 3) / 2 + top, style["label"], h * 0.5, rgba(PAPER), 1, rgba(INK), max_w=w - 12)
        return p.done(), None
    b = int(min(r + 5, w / 2 - 1, h / 2 - 1))
    return p.done(), [b, b, b, b]


def look_tab(w, h, style):
    on = style.get("state") == "selected"
    label = style.get("label")
    h = max(28, int(h))
    w = max(int(h * 1.2), int(w))
    p = Pic(w, h)
    tone = VERMILION if on else INK_RAISED
    p.rrect(0, 0, w, h + 14, 12, fill=rgba(tone))
    p.rrect(0, 0, w, h + 14, 12, outline=rgba(GOLD if on else GOLD_DIM), width=2)
    if on:
        p.rrect(10, h - 6, w - 10, h - 3, 1, fill=rgba(GOLD))
    if label:
        p.text(w / 2, h / 2, label, h * 0.46, rgba(PAPER if on else PAPER_DIM), 1, rgba(INK), max_w=w - 14)
        return p.done(), None
    b = int(min(14, w / 2 - 1, h / 2 - 1))
    return p.done(), [b, b, b, b]


def look_bar(w, h, style):
    h = max(10, int(h))
    w = max(h + 8, int(w))
    p = Pic(w, h)
    r = h / 2
    if style.get("fill"):
        c = style.get("colour", GOLD)
        p.rrect(0, 0, w, h, r, fill=rgba(c))
        p.rrect(2, 1, w - 2, h * 0.48, max(1, r - 2), fill=(255, 255, 255, 64))
        p.rrect(1, h * 0.6, w - 1, h, r, fill=rgba(mix(c, INK, 0.35), 110))
    else:
        p.rrect(0, 0, w, h, r, fill=rgba(INK, 232))
        p.rrect(0, 0, w, h, r, outline=rgba(GOLD_DIM), width=2)
    b = int(min(r, w / 2 - 1))
    return p.done(), [b, b, b, b]


def look_dot(w, h, style):
    s = max(12, min(int(w), int(h), 48))
    p = Pic(s, s)
    p.disc(s / 2, s / 2, s / 2 - 1, fill=rgba(VERMILION_LIT), outline=rgba(PAPER), width=max(1.5, s / 14))
    p.disc(s * 0.4, s * 0.36, s * 0.12, fill=(255, 255, 255, 110))
    return p.done(), None


def look_check(w, h, style):
    """A toggle's box."""
    s = max(16, min(int(w), int(h)))
    p = Pic(s, s)
    p.rrect(1, 1, s - 1, s - 1, s * 0.18, fill=rgba(INK_PANEL), outline=rgba(GOLD), width=max(1.5, s / 16))
    return p.done(), None


def look_mask(w, h, style):
    w, h = max(8, int(w)), max(8, int(h))
    p = Pic(w, h)
    p.rrect(0, 0, w, h, min(w, h) * 0.12, fill=(255, 255, 255, 255))
    return p.done(), None


def look_path(w, h, style):
    """A dashed brush road between two map nodes."""
    w, h = max(8, int(w)), max(4, int(h))
    p = Pic(w, h)
    th = max(2, h * 0.5)
    dash = max(6, th * 2.2)
    x = 0
    while x < w:
        p.rrect(x, (h - th) / 2, min(w, x + dash), (h + th) / 2, th / 2, fill=rgba(PAPER_DIM, 220))
        x += dash * 1.7
    return p.done(), None


def look_node(w, h, style):
    s = max(24, min(int(w), int(h)))
    p = Pic(s, s)
    c = style.get("colour", VERMILION)
    p.disc(s / 2, s / 2, s / 2 - 1, fill=rgba(INK_PANEL), outline=rgba(GOLD), width=2)
    p.disc(s / 2, s / 2, s * 0.33, fill=rgba(c))
    if style.get("glyph"):
        p.text(s / 2, s / 2, style["glyph"], s * 0.36, rgba(PAPER), 1, rgba(INK))
    return p.done(), None


def star_points(cx, cy, r, n=5, inner=0.45, turn=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(turn + i * 180 / n)
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def look_star(w, h, style):
    s = max(12, min(int(w), int(h)))
    p = Pic(s, s)
    p.polygon(star_points(s / 2, s / 2 + s * 0.04, s / 2 - 1), fill=rgba(style.get("colour", GOLD)), outline=rgba(INK),
              width=max(1, s / 24))
    return p.done(), None


def look_arrow(w, h, style):
    w, h = max(12, int(w)), max(12, int(h))
    p = Pic(w, h)
    if style.get("down"):
        # A "more to come" marker under typed text: a chevron pointing down.
        p.polygon([(w * 0.15, h * 0.28), (w * 0.85, h * 0.28), (w * 0.5, h * 0.78)], fill=rgba(GOLD), outline=rgba(INK),
                  width=2)
        return p.done(), None
    p.polygon([(w * 0.1, h * 0.35), (w * 0.55, h * 0.35), (w * 0.55, h * 0.12), (w * 0.92, h * 0.5),
               (w * 0.55, h * 0.88), (w * 0.55, h * 0.65), (w * 0.1, h * 0.65)], fill=rgba(GOLD), outline=rgba(INK),
              width=2)
    return p.done(), None


def look_icon(w, h, style):
    """A coloured disc (a tile, or a seal) with an ink ring and a short glyph of what it stands for."""
    w, h = max(16, int(w)), max(16, int(h))
    p = Pic(w, h)
    c = style.get("colour", INDIGO)
    s = min(w, h)
    cx, cy = w / 2, h / 2
    shape = style.get("shape")
    if shape == "tile":
        m = max(1, s * 0.04)
        p.rrect(m, m, w - m, h - m, s * 0.16, fill=rgba(mix(c, INK, 0.3)))
        p.rrect(m + s * 0.08, m + s * 0.08, w - m - s * 0.08, h - m - s * 0.08, s * 0.1, fill=rgba(c))
        p.rrect(m, m, w - m, h - m, s * 0.16, outline=rgba(GOLD), width=max(1.5, s / 32))
    elif shape == "seal":
        m = s * 0.08
        p.rrect(cx - s / 2 + m, cy - s / 2 + m, cx + s / 2 - m, cy + s / 2 - m, s * 0.08, fill=rgba(c))
        p.rrect(cx - s / 2 + m * 1.8, cy - s / 2 + m * 1.8, cx + s / 2 - m * 1.8, cy + s / 2 - m * 1.8, s * 0.05,
                outline=rgba(PAPER, 200), width=max(1, s / 40))
    else:
        r = s / 2 - 1
        p.disc(cx, cy, r, fill=rgba(INK))
        p.disc(cx, cy, r * 0.88, fill=rgba(c))
        p.disc(cx, cy, r * 0.88, outline=rgba(PAPER_DIM, 170), width=max(1, s / 40))
        p.ellipse(cx - r * 0.6, cy - r * 0.78, cx + r * 0.6, cy - r * 0.12, fill=(255, 255, 255, 30))
    g = style.get("glyph", "")
    if g:
        size = s * (0.54 if len(g) == 1 else 0.38 if len(g) == 2 else 0.28)
        p.text(cx, cy, g, size, rgba(PAPER), max(1, s / 36), rgba(INK), max_w=s * 0.78)
    return p.done(), None


def look_standin(w, h, style):
    """A name no rule knows: a tile that says which sprite it stands for."""
    w, h = max(8, int(w)), max(8, int(h))
    if w < 56 or h < 28:
        return look_icon(w, h, {"glyph": style.get("glyph", "?")[:2], "colour": GREY})
    p = Pic(w, h)
    r = min(10, h / 4)
    p.rrect(0, 0, w, h, r, fill=rgba(INK_PANEL, 236))
    p.rrect(1, 1, w - 1, h - 1, r, outline=rgba(GOLD_DIM), width=2)
    p.text(w / 2, h / 2, style.get("name", "?"), min(h * 0.3, 22), rgba(PAPER), 1, rgba(INK), max_w=w - 12)
    return p.done(), None


def ridge(rng, w, base, amp, rough=0.55, steps=7):
    """A mountain line by midpoint displacement."""
    n = 2 ** steps
    ys = [0.0] * (n + 1)
    ys[0], ys[n] = rng.uniform(-amp, amp) * 0.5, rng.uniform(-amp, amp) * 0.5
    step, scale = n, amp
    while step > 1:
        half = step // 2
        for i in range(half, n, step):
            ys[i] = (ys[i - half] + ys[i + half]) / 2 + rng.uniform(-scale, scale)
        step, scale = half, scale * rough
    return [(w * i / n, base - ys[i]) for i in range(n + 1)]


def look_landscape(w, h, style):
    """Ink mountains in mist; the lowest band is dark ink, so light texts read over it."""
    w, h = int(w), int(h)
    rng = seeded("landscape", style.get("seed", ""))
    p = Pic(w, h, ss=1)
    if style.get("corner"):
        # A foreground corner laid over a whole landscape: near ridges only, no sky of its own.
        layers = [(0.5, 0.16, (90, 84, 76)), (0.68, 0.1, (54, 48, 44)), (0.84, 0.05, INK)]
    else:
        sky_top, sky_low = (226, 218, 198), (192, 186, 172)
        bands = 16
        for i in range(bands):
            c = mix(sky_top, sky_low, i / (bands - 1))
            p.rrect(0, h * 0.6 * i / bands, w, h * 0.6 * (i + 1) / bands + 1, 0, fill=rgba(c))
        p.rrect(0, h * 0.6, w, h, 0, fill=rgba(sky_low))
        # A pale sun low in the haze, half behind the far ridge: the screens' top bars stand over the
        # upper sky, and a strong disc there read as a stray button.
        sun_x, _ = rng.uniform(0.15, 0.85) * w, rng.uniform(0.14, 0.28)
        if style.get("sun", True):  # none behind the map screen's node grid, where it reads as a node
            p.disc(sun_x, h * 0.4, h * 0.05, fill=rgba(mix(sky_low, (250, 240, 214), 0.6), 170))
        layers = [(0.44, 0.13, (170, 166, 156)), (0.55, 0.13, (132, 126, 118)), (0.66, 0.12, (90, 84, 76)),
                  (0.77, 0.08, (54, 48, 44)), (0.86, 0.04, INK)]
    for base, amp, c in layers:
        pts = ridge(rng, w, h * base, h * amp)
        p.polygon(pts + [(w, h), (0, h)], fill=rgba(c))
    for k in range(rng.randint(3, 6)):  # pines on the near ridge
        x = rng.uniform(0.03, 0.97) * w
        y = h * 0.84
        t = h * rng.uniform(0.06, 0.1)
        p.line([(x, y), (x, y - t)], rgba(INK), 3)
        for j in range(3):
            yy = y - t * (0.35 + 0.28 * j)
            ww = t * (0.42 - 0.1 * j)
            p.polygon([(x - ww, yy + t * 0.08), (x, yy - t * 0.16), (x + ww, yy + t * 0.08)], fill=rgba(INK))
    return p.done(), None


def look_logo(w, h, style):
    """The logo over the whole screen: an ink ground, a vermilion seal, the title in paper letters."""
    w, h = int(w), int(h)
    p = Pic(w, h, ss=2)
    p.rrect(0, 0, w, h, 0, fill=rgba(style.get("ground", INK)))
    s = min(w, h)
    cx, cy = w / 2, h * 0.4
    # a dry brush stroke behind the seal
    p.polygon([(cx - s * 0.6, cy + s * 0.03), (cx + s * 0.52, cy - s * 0.04), (cx + s * 0.6, cy + s * 0.02),
               (cx - s * 0.52, cy + s * 0.09)], fill=rgba(INK_RAISED))
    seal = s * 0.3
    p.rrect(cx - seal / 2, cy - seal / 2, cx + seal / 2, cy + seal / 2, seal * 0.08, fill=rgba(VERMILION))
    m = seal * 0.07
    p.rrect(cx - seal / 2 + m, cy - seal / 2 + m, cx + seal / 2 - m, cy + seal / 2 - m, seal * 0.05,
            outline=rgba(PAPER, 220), width=max(2, seal / 45))
    p.text(cx, cy, style.get("glyph", "武"), seal * 0.6, rgba(PAPER))
    p.text(cx, cy + seal / 2 + s * 0.12, style.get("title", "VELMORA"), s * 0.1, rgba(PAPER), max_w=w * 0.8)
    if style.get("subtitle"):
        p.text(cx, cy + seal / 2 + s * 0.23, style["subtitle"], s * 0.045, rgba(GOLD), max_w=w * 0.8)
    return p.done(), None


def look_card_art(w, h, style):
    """A card's picture: tinted paper, an open brush ring, a few strokes and the card's first glyph."""
    w, h = int(w), int(h)
    rng = seeded("card", style.get("seed", ""))
    c = style.get("colour", FACTIONS["ZhongLi"])
    p = Pic(w, h)
    p.rrect(0, 0, w, h, 6, fill=rgba(mix(PAPER, c, 0.2)))
    for k in range(3):
        y = rng.uniform(0.2, 0.85) * h
        p.line([(rng.uniform(0.05, 0.3) * w, y), (rng.uniform(0.7, 0.95) * w, y + rng.uniform(-0.1, 0.1) * h)],
               rgba(c, 80), max(2, h * 0.035))
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.36
    start = rng.uniform(0, 360)
    pts = [(cx + r * math.cos(math.radians(start + a)), cy + r * math.sin(math.radians(start + a)))
           for a in range(0, 316, 6)]
    p.line(pts, rgba(mix(c, INK, 0.3), 230), max(3, min(w, h) * 0.07))
    p.text(cx, cy, style.get("glyph", "武"), min(w, h) * 0.42, rgba(INK))
    return p.done(), None


def look_card_face(w, h, style):
    """The face behind a card's art: quality border, cost disc, art window, name plate, type ribbon."""
    w, h = int(w), int(h)
    q = QUALITY.get(style.get("quality", 1), QUALITY[1])
    c = style.get("colour", FACTIONS["ZhongLi"])
    p = Pic(w, h)
    p.rrect(0, 0, w, h, 14, fill=rgba(INK_PANEL))
    p.rrect(8, 30, w - 8, h * 0.68, 6, fill=rgba(mix(c, INK, 0.55)))                  # art window
    p.rrect(10, h * 0.70, w - 10, h * 0.79, 5, fill=rgba(mix(c, INK, 0.25)))          # name plate
    p.rrect(10, h * 0.70, w - 10, h * 0.79, 5, outline=rgba(GOLD_DIM), width=1.5)
    p.rrect(w * 0.25, h * 0.81, w * 0.75, h * 0.87, 4, fill=rgba(INK_RAISED))         # type ribbon
    p.rrect(10, h * 0.89, w - 10, h - 8, 4, fill=rgba(INK, 160))                      # rule text
    p.rrect(1, 1, w - 1, h - 1, 14, outline=rgba(q), width=4)
    p.rrect(6, 6, w - 6, h - 6, 10, outline=rgba(GOLD_DIM, 180), width=1)
    p.disc(24, 24, 18, fill=rgba(c), outline=rgba(GOLD), width=2)                     # cost
    return p.done(), None


def look_card_frame(w, h, style):
    """The top (1) or bottom (2) frame piece of a card kind; empty elsewhere."""
    w, h = int(w), int(h)
    c = style.get("colour", FACTIONS["ZhongLi"])
    p = Pic(w, h)
    if style.get("part") == 1:
        p.rrect(2, 2, w - 2, h - 2, 14, outline=rgba(c), width=5)
        crest = [(w * 0.3, 2), (w * 0.7, 2), (w * 0.62, 22), (w * 0.38, 22)]
        p.polygon(crest, fill=rgba(c), outline=rgba(GOLD), width=1.5)
    else:
        p.rrect(4, h * 0.66, w - 4, h * 0.81, 6, outline=rgba(c), width=4)
        p.polygon([(w * 0.2, h - 4), (w * 0.8, h - 4), (w * 0.72, h - 16), (w * 0.28, h - 16)], fill=rgba(c))
    return p.done(), None


def look_quality_tile(w, h, style):
    """The ground behind an item or hero of a quality."""
    w, h = int(w), int(h)
    c = style.get("colour", QUALITY[1])
    p = Pic(w, h)
    r = min(w, h) * 0.12
    p.rrect(0, 0, w, h, r, fill=rgba(mix(c, INK, 0.55)))
    p.rrect(min(w, h) * 0.06, min(w, h) * 0.06, w - min(w, h) * 0.06, h * 0.55, r * 0.7, fill=rgba(c, 60))
    p.rrect(1, 1, w - 1, h - 1, r, outline=rgba(c), width=max(2, min(w, h) / 30))
    return p.done(), None


def look_gouyu(w, h, style):
    """A quality mark: a comma-shaped jade; the empty mark is its dim outline."""
    s = max(12, min(int(w), int(h)))
    p = Pic(s, s)
    c = style.get("colour")
    cx, cy, r = s * 0.5, s * 0.42, s * 0.3
    tail = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in range(-20, 160, 10)]
    tail += [(cx - r * 0.5, s * 0.94), (cx - r * 0.2, cy + r * 0.4)]
    if c:
        p.polygon(tail, fill=rgba(c), outline=rgba(INK), width=max(1, s / 28))
        p.disc(cx, cy, r, fill=rgba(c), outline=rgba(INK), width=max(1, s / 28))
        p.disc(cx + r * 0.1, cy - r * 0.1, r * 0.32, fill=rgba(PAPER, 210))
    else:
        p.polygon(tail, fill=rgba(INK, 140), outline=rgba(GREY), width=max(1, s / 28))
        p.disc(cx, cy, r, fill=rgba(INK, 140), outline=rgba(GREY), width=max(1, s / 28))
    return p.done(), None


def look_glow(w, h, style):
    """One frame of a looping quality highlight: a border glow whose strength follows the frame."""
    w, h = int(w), int(h)
    c = style.get("colour", QUALITY[3])
    k = style.get("frame", 1)
    strength = 0.45 + 0.55 * math.sin(math.pi * k / 5)
    p = Pic(w, h)
    for i in range(5):
        p.rrect(i * 2, i * 2, w - i * 2, h - i * 2, 14 - i, outline=rgba(c, int(170 * strength * (1 - i / 5))), width=2)
    return p.done(), None


def look_swirl(w, h, style):
    """A frame of a turning ring of marks: stun stars, the wait spinner, bursts and flashes."""
    s = max(16, min(int(w), int(h)))
    p = Pic(s, s)
    k, n = style.get("frame", 0), max(1, style.get("frames", 12))
    c = style.get("colour", GOLD)
    turn = 360.0 * k / n
    kind = style.get("kind")
    if kind == "spinner":
        for i in range(12):
            a = math.radians(turn + i * 30)
            p.disc(s / 2 + s * 0.36 * math.cos(a), s / 2 + s * 0.36 * math.sin(a), s * 0.07,
                   fill=rgba(c, int(255 * (i + 1) / 12)))
    elif kind == "burst":
        t = (k % n) / n
        r = s * (0.15 + 0.32 * t)
        fade = 1 - 0.8 * t
        p.disc(s / 2, s / 2, r, outline=rgba(c, int(255 * fade)), width=max(2, s * 0.07 * fade))
        for i in range(8):
            a = math.radians(turn / 3 + i * 45)
            p.line([(s / 2 + r * 0.6 * math.cos(a), s / 2 + r * 0.6 * math.sin(a)),
                    (s / 2 + r * 1.05 * math.cos(a), s / 2 + r * 1.05 * math.sin(a))], rgba(c, int(230 * fade)),
                   max(1.5, s * 0.035))
    else:
        for i in range(style.get("marks", 3)):
            a = math.radians(turn + i * 360 / style.get("marks", 3))
            x, y = s / 2 + s * 0.32 * math.cos(a), s / 2 + s * 0.14 * math.sin(a)
            p.polygon(star_points(x, y, s * 0.12), fill=rgba(c), outline=rgba(INK), width=1)
    return p.done(), None


def look_projectile(w, h, style):
    """A projectile in flight, heading left as the figures face: a bright head and a fading tail; frames
    (when numbered) flicker the tail."""
    w, h = int(w), int(h)
    p = Pic(w, h)
    c = style.get("colour", GOLD)
    k = style.get("frame", 0)
    tail = w * (0.78 + 0.12 * math.sin(k * 1.7))
    head = h * 0.32
    cx, cy = h * 0.5, h / 2
    for i in range(6):
        t = i / 6
        p.polygon([(cx, cy - head * (1 - t)), (cx + tail * (1 - t * 0.5), cy), (cx, cy + head * (1 - t))],
                  fill=rgba(mix(c, PAPER, t), int(70 + 150 * t)))
    p.disc(cx, cy, head, fill=rgba(mix(c, PAPER, 0.55)), outline=rgba(c), width=2)
    return p.done(), None


def look_shadow(w, h, style):
    """A figure's ground shadow: a soft dark ellipse."""
    w, h = int(w), int(h)
    p = Pic(w, h)
    for i in range(10):
        p.ellipse(i * w / 22, i * h / 22, w - i * w / 22, h - i * h / 22, fill=rgba(INK, 18 + 6 * i))
    return p.done(), None


def look_skill(w, h, style):
    """A figure's active-skill button: a lit seal in a gold ring, with gold rays round its glyph."""
    w, h = int(w), int(h)
    p = Pic(w, h)
    s = min(w, h)
    cx, cy, r = w / 2, h / 2, s / 2 - 1
    p.disc(cx, cy, r, fill=rgba(INK))
    p.disc(cx, cy, r * 0.92, fill=rgba(GOLD))
    p.disc(cx, cy, r * 0.8, fill=rgba(VERMILION))
    for k in range(12):  # the burst behind the glyph
        a = math.pi * 2 * k / 12
        inner, outer = r * 0.34, r * (0.78 if k % 2 == 0 else 0.62)
        p.polygon([(cx + math.cos(a - 0.12) * inner, cy + math.sin(a - 0.12) * inner),
                   (cx + math.cos(a) * outer, cy + math.sin(a) * outer),
                   (cx + math.cos(a + 0.12) * inner, cy + math.sin(a + 0.12) * inner)], fill=rgba(VERMILION_LIT))
    p.disc(cx, cy, r * 0.8, outline=rgba(PAPER, 150), width=max(1, s / 40))
    p.ellipse(cx - r * 0.55, cy - r * 0.74, cx + r * 0.55, cy - r * 0.16, fill=(255, 255, 255, 36))
    p.text(cx, cy, style.get("glyph", "技"), s * 0.46, rgba(PAPER), max(1, s / 28), rgba(INK), max_w=s * 0.7)
    return p.done(), None


def look_dice(w, h, style):
    s = max(24, min(int(w), int(h)))
    v = max(1, min(6, style.get("value", 1)))
    p = Pic(s, s)
    p.rrect(1, 1, s - 1, s - 1, s * 0.18, fill=rgba(PAPER), outline=rgba(INK), width=max(1.5, s / 30))
    spots = {1: [(0.5, 0.5)], 2: [(0.28, 0.28), (0.72, 0.72)], 3: [(0.26, 0.26), (0.5, 0.5), (0.74, 0.74)],
             4: [(0.28, 0.28), (0.72, 0.28), (0.28, 0.72), (0.72, 0.72)],
             5: [(0.26, 0.26), (0.74, 0.26), (0.5, 0.5), (0.26, 0.74), (0.74, 0.74)],
             6: [(0.28, 0.24), (0.72, 0.24), (0.28, 0.5), (0.72, 0.5), (0.28, 0.76), (0.72, 0.76)]}[v]
    for x, y in spots:
        p.disc(s * x, s * y, s * (0.12 if v == 1 else 0.08), fill=rgba(VERMILION if v in (1, 4) else INK))
    return p.done(), None


def look_shard(w, h, style):
    s = max(16, min(int(w), int(h)))
    c = style.get("colour", QUALITY[3])
    p = Pic(s, s)
    pts = [(0.5, 0.05), (0.84, 0.3), (0.72, 0.92), (0.28, 0.82), (0.14, 0.34)]
    p.polygon([(s * x, s * y) for x, y in pts], fill=rgba(c), outline=rgba(GOLD), width=max(1.5, s / 28))
    p.polygon([(s * 0.5, s * 0.05), (s * 0.6, s * 0.5), (s * 0.28, s * 0.82), (s * 0.14, s * 0.34)],
              fill=(255, 255, 255, 40))
    p.text(s / 2, s * 0.52, style.get("glyph", "碎"), s * 0.36, rgba(PAPER), 1, rgba(INK))
    return p.done(), None


def look_portrait(w, h, style):
    """A hero portrait: square, round, or the whole doll figure (tall pictures)."""
    w, h = int(w), int(h)
    look = style.get("look") or {"robe": style.get("colour", INDIGO), "hair": INK}
    c = look.get("robe", INDIGO)
    p = Pic(w, h)
    if h > w * 1.3:
        p.rrect(0, 0, w, h, 10, fill=rgba(mix(c, INK, 0.72)))
        draw_doll(p, w / 2, h * 0.97, h * 0.88, look)
        p.rrect(1, 1, w - 1, h - 1, 10, outline=rgba(GOLD_DIM), width=2)
        return p.done(), None
    round_ = style.get("shape") == "round"
    s = min(w, h)
    ground = mix(c, PAPER, 0.6)
    if round_:
        p.disc(w / 2, h / 2, s / 2 - 1, fill=rgba(ground))
    else:
        p.rrect(0, 0, w, h, s * 0.1, fill=rgba(ground))
    head = draw_part("head", s * 0.4 * p.ss, s * 0.44 * p.ss, look)
    p.ellipse(w * 0.14, h * 0.64, w * 0.86, h * 1.3, fill=rgba(c), outline=rgba(INK), width=max(1, s / 60))
    p.paste(head, w / 2 - s * 0.2, h * 0.2)
    g = style.get("glyph", "")
    if g and not round_:
        p.disc(w - s * 0.19, s * 0.19, s * 0.14, fill=rgba(VERMILION), outline=rgba(PAPER), width=max(1, s / 60))
        p.text(w - s * 0.19, s * 0.19, g[0], s * 0.16, rgba(PAPER))
    if round_:
        mask = Image.new("L", p.im.size, 0)
        ImageDraw.Draw(mask).ellipse(p.box(w / 2 - s / 2, h / 2 - s / 2, w / 2 + s / 2, h / 2 + s / 2), fill=255)
        alpha = Image.composite(p.im.getchannel("A"), Image.new("L", p.im.size, 0), mask)
        p.im.putalpha(alpha)
        p.disc(w / 2, h / 2, s / 2 - 1, outline=rgba(GOLD), width=max(2, s / 40))
    else:
        p.rrect(1, 1, w - 1, h - 1, s * 0.1, outline=rgba(GOLD), width=max(2, s / 40))
    return p.done(), None


# ---------------------------------------------------------------- figures: the parts dolls and skeletons share

# How each sample figure looks: robe, trim, skin, hair (None: shaven), what it holds, its size.
HERO_LOOKS = {
    "xuanci": {"robe": (196, 112, 40), "trim": (150, 44, 32), "hair": None, "weapon": "staff"},
    "yangguo": {"robe": (206, 202, 192), "trim": (70, 70, 78), "hair": INK, "weapon": "sword"},
    "chenglingsu": {"robe": (84, 132, 88), "trim": (48, 74, 54), "hair": INK, "weapon": "vial"},
    "shutong": {"robe": (70, 104, 150), "trim": (40, 58, 88), "hair": INK, "weapon": "book"},
    "jiantong": {"robe": (60, 66, 92), "trim": (150, 44, 32), "hair": INK, "weapon": "sword"},
    "tongren": {"robe": (176, 130, 62), "trim": (110, 74, 30), "skin": (196, 150, 78), "hair": None,
                # The run scales this boss's figure by 1.6 (TplHero.GetBossAnimScale): so shown, it stands
                # 1.4 times a hero's height.
                "weapon": "fist", "scale": 0.875},
}
SKIN = (230, 200, 164)


def figure_parts(height):
    """The parts of a standing figure in draw order, feet at (0, 0), y up: (part, x, y, w, h)."""
    u = height / 300.0
    return [("legL", -18 * u, 42 * u, 24 * u, 84 * u), ("legR", 18 * u, 42 * u, 24 * u, 84 * u),
            ("body", 0, 128 * u, 92 * u, 128 * u), ("armL", -52 * u, 142 * u, 26 * u, 86 * u),
            ("head", 0, 222 * u, 58 * u, 64 * u), ("armR", 52 * u, 142 * u, 26 * u, 86 * u),
            ("weapon", 60 * u, 166 * u, 40 * u, 150 * u)]


def draw_part(part, w, h, look):
    """One part of a figure as its own picture."""
    p = Pic(max(4, w), max(4, h))
    w, h = p.w, p.h
    robe, trim_c = look.get("robe", INDIGO), look.get("trim", INK)
    skin = look.get("skin", SKIN)
    lw = max(1.2, min(w, h) / 16)
    if part == "head":
        p.ellipse(2, 2, w - 2, h - 2, fill=rgba(skin), outline=rgba(INK), width=lw)
        if look.get("hair") is not None:
            p.ellipse(2, 2, w - 2, h * 0.48, fill=rgba(look["hair"]))
            p.disc(w / 2, h * 0.1 + 2, min(w, h) * 0.15, fill=rgba(look["hair"]))
        else:
            for i in range(3):  # marks on a shaven head
                p.disc(w * (0.35 + 0.15 * i), h * 0.24, max(1, w * 0.035), fill=rgba(INK, 150))
        p.disc(w * 0.36, h * 0.56, max(1, w * 0.05), fill=rgba(INK))
        p.disc(w * 0.64, h * 0.56, max(1, w * 0.05), fill=rgba(INK))
        p.line([(w * 0.42, h * 0.76), (w * 0.58, h * 0.76)], rgba(INK, 200), max(1, w * 0.03))
    elif part == "body":
        p.polygon([(w * 0.2, 2), (w * 0.8, 2), (w - 2, h - 2), (2, h - 2)], fill=rgba(robe), outline=rgba(INK), width=lw)
        p.polygon([(w * 0.4, 2), (w * 0.6, 2), (w * 0.5, h * 0.42)], fill=rgba(trim_c))
        p.rrect(w * 0.13, h * 0.44, w * 0.87, h * 0.52, 2, fill=rgba(trim_c))
    elif part in ("armL", "armR"):
        p.rrect(2, 2, w - 2, h * 0.84, w * 0.45, fill=rgba(mix(robe, INK, 0.15)), outline=rgba(INK), width=lw)
        p.disc(w / 2, h * 0.85, w * 0.34, fill=rgba(skin), outline=rgba(INK), width=lw)
    elif part in ("legL", "legR"):
        p.rrect(3, 2, w - 3, h - 10, w * 0.3, fill=rgba(mix(trim_c, INK, 0.2)), outline=rgba(INK), width=lw)
        p.rrect(0, h - 14, w, h - 1, 4, fill=rgba(INK))
    elif part == "weapon":
        kind = look.get("weapon", "sword")
        if kind == "sword":
            p.polygon([(w * 0.42, h * 0.3), (w * 0.5, 2), (w * 0.58, h * 0.3), (w * 0.58, h * 0.76), (w * 0.42, h * 0.76)],
                      fill=rgba((206, 212, 218)), outline=rgba(INK), width=lw)
            p.rrect(w * 0.16, h * 0.75, w * 0.84, h * 0.81, 2, fill=rgba(GOLD), outline=rgba(INK), width=1)
            p.rrect(w * 0.43, h * 0.81, w * 0.57, h - 2, 2, fill=rgba(INK_RAISED))
        elif kind == "staff":
            p.rrect(w * 0.42, 2, w * 0.58, h - 2, 3, fill=rgba((132, 92, 54)), outline=rgba(INK), width=lw)
            p.disc(w / 2, w * 0.32, w * 0.26, outline=rgba(GOLD), width=max(2, w * 0.08))
        elif kind == "vial":
            p.rrect(w * 0.22, h * 0.55, w * 0.78, h * 0.8, w * 0.2, fill=rgba((110, 168, 96)), outline=rgba(INK), width=lw)
            p.rrect(w * 0.4, h * 0.48, w * 0.6, h * 0.56, 2, fill=rgba(INK_RAISED))
        elif kind == "book":
            p.rrect(w * 0.06, h * 0.5, w * 0.94, h * 0.72, 3, fill=rgba((150, 44, 32)), outline=rgba(INK), width=lw)
            p.rrect(w * 0.16, h * 0.53, w * 0.84, h * 0.69, 2, fill=rgba(PAPER))
        else:  # bare fists
            p.disc(w / 2, h * 0.62, w * 0.32, fill=rgba(skin), outline=rgba(INK), width=lw)
    return p.done()


def draw_doll(p, cx, foot_y, height, look):
    """A whole standing figure into a picture, from the same parts the skeletons are made of."""
    for part, x, y, w, h in figure_parts(height):
        img = draw_part(part, round(w * p.ss), round(h * p.ss), look)
        p.paste(img, cx + x - w / 2, foot_y - y - h / 2)


LOOKS = {"panel": look_panel, "frame": look_frame, "button": look_button, "tab": look_tab, "bar": look_bar,
         "dot": look_dot, "check": look_check, "mask": look_mask, "path": look_path, "node": look_node, "star": look_star,
         "arrow": look_arrow, "icon": look_icon, "standin": look_standin, "landscape": look_landscape,
         "logo": look_logo, "card_art": look_card_art, "card_face": look_card_face, "card_frame": look_card_frame,
         "quality": look_quality_tile, "gouyu": look_gouyu, "glow": look_glow, "swirl": look_swirl,
         "dice": look_dice, "shard": look_shard, "portrait": look_portrait, "projectile": look_projectile,
         "shadow": look_shadow, "skill": look_skill}


# ---------------------------------------------------------------- what the content and the code hold

def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def tpl_rows(kind):
    path = os.path.join(TPL, "tpl_%s.json" % kind)
    return [r for r in read_json(path) if isinstance(r, dict)] if os.path.isfile(path) else []


def index_paths():
    """Bundle name -> index path, for every shipped bundle and the built-in resources."""
    out = {}
    for path in sorted(glob.glob(os.path.join(BUNDLES, "**", "index.json"), recursive=True)):
        out[os.path.relpath(os.path.dirname(path), BUNDLES).replace(os.sep, "/")] = path
    out[RES] = os.path.join(RESOURCES, "index.json")
    return out


def bundle_folder(bundle):
    return RESOURCES if bundle == RES else os.path.join(BUNDLES, *bundle.split("/"))


def source(rel):
    with open(os.path.join(SRC, rel), encoding="utf-8") as f:
        return f.read()


def ab_paths():
    """eABType member name -> bundle path, read from the code's own tables."""
    macro = source("core/AppTypes.h").split("#define VELMORA_EABTYPE(X)")[1].split("VELMORA_ENUM")[0]
    paths = re.findall(r'"([^"]*)"', source("core/AppServices.cpp").split("kAbPaths = {")[1].split("};")[0])
    return {n: paths[int(v)] for n, v in re.findall(r"X\((\w+),\s*(\d+)\)", macro) if int(v) < len(paths)}


# The groups each scene loads (QResourceMng.GetSceneTypes); the test of the shipped art reads the code's.
SCENE_GROUPS = {"Login": ["Common", "Login"],
                "Game": ["Common", "UnlessLogin", "RobotAndGame", "DreamAndGame", "Game"],
                "Dream": ["Common", "UnlessLogin", "DreamAndGame", "Dream"],
                "Robot": ["Common", "UnlessLogin", "RobotAndGame", "Robot"],
                "Draw": ["Common", "UnlessLogin", "Draw"]}


class Reach:
    """Which bundles are surely loaded whenever a bundle is: what a template in it can take sprites from."""

    def __init__(self, groups):
        text = source("assets/QResourceMng.cpp")
        members = {g: re.findall(r"T::(\w+)", body) for g, body in
                   re.findall(r"QResourceMng::Get(\w+)\(\)\s*\{\s*return\s*\{([^}]*)\}", text)}
        manifest = os.path.join(BUNDLES, "Windows", "manifest.json")
        self.deps = read_json(manifest).get("bundles", {}) if os.path.isfile(manifest) else {}
        self.scenes = []
        for gs in SCENE_GROUPS.values():
            paths = {groups[m] for g in gs for m in members.get(g, []) if m in groups}
            self.scenes.append(set().union(*(self.closure(p) for p in paths)) if paths else set())

    def closure(self, bundle):
        out, todo = set(), [bundle]
        while todo:
            b = todo.pop()
            if b not in out:
                out.add(b)
                todo.extend(self.deps.get(b, []))
        return out

    def of(self, bundle):
        with_it = [s for s in self.scenes if bundle in s]
        base = set.intersection(*with_it) if with_it else set()
        return base | self.closure(bundle) | {RES}


def enum_names(header, macro):
    body = source(header).split("#define %s(X)" % macro)[1]
    body = body.split("\n\n")[0]
    return [n for n, _ in re.findall(r"X\((\w+),\s*(-?\d+)\)", body)]


# ---------------------------------------------------------------- glyphs, colours and looks by name

WORDS = [("gold", "银"), ("food", "食"), ("meat", "食"), ("ice", "冰"), ("water", "水"), ("hp", "血"), ("mp", "真"),
         ("ap", "怒"), ("atk", "攻"), ("def", "防"), ("exp", "经"), ("card", "卷"), ("equip", "装"), ("shop", "商"),
         ("diamond", "玉"), ("yuanbao", "宝"), ("debuff", "损"), ("buff", "益"), ("skill", "技"), ("hero", "侠"),
         ("map", "图"), ("formula", "方"), ("achieve", "功"), ("mail", "信"), ("task", "务"), ("sect", "门"),
         ("boss", "首"), ("battle", "战"), ("gift", "礼"), ("avatar", "面"), ("rune", "符"), ("weapon", "兵"),
         ("escape", "逃"), ("blood", "吸"), ("dun", "盾"), ("zero", "饥"), ("cizhui", "词"), ("binghuo", "炎"),
         ("zhulin", "竹"), ("close", "关"), ("back", "返"), ("help", "助"), ("set", "设"), ("star", "星"),
         ("tiaozhan", "令")]
EVENT_GLYPHS = {"TreasureBox": "宝", "Stele": "碑", "BusinessPeople": "商", "Altar": "坛", "Bonfire": "火",
                "Corpse": "骸", "Oblivion": "忘", "ForgetWater": "泉", "Cave": "洞", "Hospital": "医", "MysteryMan": "秘",
                "HeTong": "约", "Tent": "营", "RangeGold": "银", "Drug": "药", "Ore": "矿", "WeaponItem": "兵",
                "Fighting": "战", "RangeHero": "侠", "MainHero": "侠", "Boss": "首", "HuoBanTalk": "伴", "HeroTalk": "谈"}
EFFECT_GLYPHS = {"CurHp": "血", "MaxHp": "命", "Lan": "气", "AddAtk": "攻", "AddDef": "防", "OpFoodPower": "食",
                 "AddFood": "食", "AddGold": "银", "RangeGold": "银", "AddEquip": "装", "FindEquip": "装",
                 "UpgradeEquip": "锻", "DisEquip": "解", "FindFactionEquip": "装", "Find3Card": "学", "ConCard": "学",
                 "DisCardInfo": "忘", "UpgradeCardInfo": "升", "CopyOneCard": "抄", "FindHightCard": "秘",
                 "ChangeCard": "换", "SwapCard": "换", "SwapHighCard": "换", "AddCardPower": "力",
                 "BattlingStartPlayCard": "先", "Fighting": "战", "CanEscape": "逃", "MoreHandCard": "抽",
                 "SuckBlood": "吸", "FinshEventGetFood": "食", "ShopPrice8": "折", "PtrHurt": "伤", "SkillCdCut": "速"}


def known_glyph(name):
    """The glyph of the first word of WORDS the name holds, or None."""
    low = name.lower()
    return next((g for word, g in WORDS if word in low), None)


def glyph_from_name(name):
    letters = re.sub(r"[^A-Za-z0-9]", "", name)
    return known_glyph(name) or (letters[:2] or name[:1]).capitalize() or "?"


def colour_of(name):
    """Icon colours spread over the palette's accents by the name."""
    choices = [VERMILION, JADE, INDIGO, QUALITY[4], QUALITY[5], (132, 92, 54), (60, 140, 164)]
    return choices[seeded("colour", name).randrange(len(choices))]


def first_char(text, fallback="?"):
    text = (text or "").strip()
    return text[0] if text else fallback


def number(name):
    return int(name) if re.fullmatch(r"\d+", name) else None


class Tables:
    """Rows of the shipped templates, for glyphs and colours."""

    def __init__(self):
        self.items = {r.get("id"): r for r in tpl_rows("item")}
        self.weapons = {r.get("id"): r for r in tpl_rows("weapon")}
        self.heroes = {r.get("id"): r for r in tpl_rows("hero")}
        self.cards = {r.get("id"): r for r in tpl_rows("card")}
        self.avatars = tpl_rows("avatar")


ICON_BUNDLES = ("item", "weapon", "buff", "skill", "eventicon", "avatar", "avatarbighead", "fuwen", "topup")
FRAME_BUNDLES = ("texanim", "/hit", "rorateanim", "specialanim", "robotanim", "bullet")


MAP_BUTTON_GLYPHS = {"btnmapinfo": ("图", GOLD), "btndeck": ("武", VERMILION), "btnequipment": ("装", VERMILION),
                     "btnchangeteam": ("换", VERMILION), "btnbackhome": ("归", VERMILION)}


def style_for(bundle, name, w, h, tables):
    """The look of a sprite by its bundle and name (the module's docstring lists the naming rules)."""
    low = name.lower()
    leaf = low.rsplit("/", 1)[-1]
    n = number(leaf)
    # ---- bundles whose names are ids or fixed sets
    if bundle == "dreamandgame/sprite/card":
        if leaf.startswith("b") and number(leaf[1:]) is not None:
            row = tables.cards.get(number(leaf[1:]), {})
            return "card_face", {"quality": row.get("quality", 1),
                                 "colour": FACTIONS[FACTION_IDS.get(row.get("faction"), "ZhongLi")]}
        row = tables.cards.get(n, {})
        return "card_art", {"glyph": first_char(row.get("name"), "武"), "seed": name,
                            "colour": FACTIONS[FACTION_IDS.get(row.get("faction"), "ZhongLi")]}
    if bundle.startswith("unlesslogin/sprite/hero/"):
        if leaf == "x":
            return "icon", {"glyph": "空", "colour": GREY}
        row = tables.heroes.get(n, {})
        look = HERO_LOOKS.get(row.get("model"), {"robe": GREY, "trim": INK_RAISED, "hair": INK, "weapon": "sword"})
        return "portrait", {"glyph": first_char(row.get("name"), ""), "look": look,
                            "shape": "round" if bundle.endswith("yuan") else "square"}
    if bundle == "unlesslogin/sprite/item":
        row = tables.items.get(n, {})
        return "icon", {"glyph": first_char(row.get("name"), "物"), "shape": "tile",
                        "colour": QUALITY.get(row.get("quality", 1), QUALITY[1])}
    if bundle == "dreamandgame/sprite/weapon":
        row = tables.weapons.get(n if n is None or n < 300 else n - 300, {})
        return "icon", {"glyph": first_char(row.get("name"), "兵"), "colour": JADE, "shape": "tile"}
    if bundle == "unlesslogin/sprite/deng":
        m = re.match(r"heroitembg_(\d)_(\d)", leaf)
        if m:
            return "glow", {"colour": QUALITY[int(m.group(1)) + 2], "frame": int(m.group(2))}
    if bundle == "unlesslogin/sprite/common":
        marks = {"default": QUALITY[1], "blue": QUALITY[3], "purple": QUALITY[4], "orange": QUALITY[5], "none": None,
                 "white": QUALITY[1], "green": QUALITY[2], "red": QUALITY[6], "red1": (224, 60, 60)}
        if leaf in marks:
            return "gouyu", {"colour": marks[leaf]}
        m = re.fullmatch(r"itembg(\d)", leaf)
        if m:
            return "quality", {"colour": QUALITY.get(int(m.group(1)), QUALITY[1])}
        m = re.fullmatch(r"herosuipian(\d)", leaf)
        if m:
            return "shard", {"colour": QUALITY.get(int(m.group(1)), QUALITY[3])}
        if leaf == "cubemaskbg":
            return "icon", {"glyph": "?", "colour": INK_RAISED, "shape": "tile"}
        if n is not None:
            return "quality", {"colour": QUALITY.get(n, QUALITY[1])}
    if bundle == "dreamandgame/sprite/common":
        m = re.fullmatch(r"(\w+?)frame([12])", name, re.I)
        if m and m.group(1) in FACTIONS:
            return "card_frame", {"colour": FACTIONS[m.group(1)], "part": int(m.group(2))}
        m = re.fullmatch(r"heroselectbg(\d)", leaf)
        if m:
            q = QUALITY.get(int(m.group(1)), QUALITY[1])
            return "panel", {"colour": mix(q, INK, 0.65), "trim": q, "sliced": False}
    if any(bundle.endswith(b) for b in FRAME_BUNDLES):
        m = re.search(r"(\d+)$", leaf)
        k = int(m.group(1)) if m else 0
        if leaf.startswith("xuanyun"):
            return "swirl", {"frame": k, "frames": 16, "colour": GOLD}
        colour = {"bingfeng": (150, 200, 230), "nuqi_": VERMILION_LIT, "shandian": (232, 222, 140),
                  "yanwu_": MIST, "cjb_": GOLD}.get(re.sub(r"\d+$", "", leaf), GOLD)
        return "swirl", {"frame": k, "frames": 28, "kind": "burst", "colour": colour}
    if bundle == "common/sprite" and re.fullmatch(r"rotate\d+", leaf):
        return "swirl", {"frame": int(leaf[6:]), "frames": 22, "kind": "spinner", "colour": PAPER}
    # The card detail popup's turning ornament.
    if leaf == "figureshadow":
        return "shadow", {}
    if leaf == "skillicon":
        return "skill", {"glyph": "技"}
    if leaf == "imgzhongicon":
        return "gouyu", {"colour": GOLD}
    # The map screen's buttons: what each opens, on its face.
    if leaf in MAP_BUTTON_GLYPHS:
        glyph, colour = MAP_BUTTON_GLYPHS[leaf]
        return "icon", {"glyph": glyph, "colour": colour, "shape": "tile"}
    # ---- naming conventions
    if "logo" in low:
        if "publisher" in low:
            return "logo", {"glyph": "墨"}
        return "logo", {"glyph": "武", "subtitle": "武侠 · 卡牌 · 幻境"}
    if ("glow" in low and not re.search(r"frame|border|kuang", low)) or leaf == "imganim":
        # Drawn additive and faded in and out by the panels: a soft border, never a name.
        return "glow", {"colour": GOLD, "frame": 2}
    if "loading_bg" in low or "mapbg" in low or "scenebg" in low or (w >= 960 and h >= 540):
        return "landscape", {"seed": name}
    if low.startswith("btn") or "button" in low or "btn" in low:
        state = "normal"
        if re.search(r"press|down", low):
            state = "pressed"
        elif re.search(r"disable|gray|grey|lock", low):
            state = "disabled"
        elif re.search(r"select|light", low):
            state = "selected"
        return "button", {"state": state}
    if low.startswith("tab") or "toggle" in low:
        return "tab", {"state": "selected" if re.search(r"select|on$|sel$", low) else "normal"}
    if "check" in low:
        return "check", {}
    if re.search(r"frame|border|kuang", low):
        return "frame", {}
    if "fill" in low or re.search(r"(hp|ap|mp|exp)bar", low):
        return "bar", {"fill": True, "colour": next((c for k, c in BARS.items() if k in low), GOLD)}
    if re.search(r"bar|slider|progress", low):
        return "bar", {}
    if re.search(r"redpoint|point$|dot$", low):
        return "dot", {}
    if "mask" in low:
        return "mask", {}
    if re.search(r"line|path|road", low):
        return "path", {}
    if "node" in low:
        return "node", {"glyph": glyph_from_name(name)}
    if "star" in low:
        return "star", {}
    if "arrow" in low:
        return "arrow", {"down": True} if "down" in low else {}
    if leaf == "imgup":
        # The marker the panels bob under text while it is typed.
        return "arrow", {"down": True}
    effect = next((g for k, g in EFFECT_GLYPHS.items() if k.lower() == leaf), None)
    if "icon" in low or effect or any(bundle.endswith(b) for b in ICON_BUNDLES):
        return "icon", {"glyph": effect or glyph_from_name(name), "colour": colour_of(name)}
    if re.search(r"bg|back|panel|di$", low):
        return "panel", {}
    if known_glyph(name) and max(w, h) <= 200 and max(w, h) <= 1.6 * min(w, h):
        return "icon", {"glyph": known_glyph(name), "colour": colour_of(name)}
    return "standin", {"name": name, "glyph": glyph_from_name(name)}


# ---------------------------------------------------------------- names the code builds at run time

def fixture_cards():
    """The card rows of the client's sample battle, written in its source as one JSON text."""
    path = os.path.join(SRC, "battle", "BattleDriver.cpp")
    if not os.path.isfile(path):
        return []
    with open(path, encoding="utf-8") as f:
        m = re.search(r'kCardRows = R"\((.*?)\)"', f.read(), re.S)
    try:
        rows = json.loads(m.group(1)) if m else []
    except ValueError:
        return []
    return [r for r in rows if isinstance(r, dict)]


def code_sprites(tables):
    """(bundle, name, width, height, look or None, style) for names the code builds from the shipped tables.
    A literal name in the code needs no row here; a name the code puts together does."""
    rows = []

    def add(bundle, names, w, h, look=None, style=None):
        rows.extend((bundle, n, w, h, look, dict(style or {})) for n in names if n)

    two = "%02d".__mod__
    # The pictures of the client's sample battle cards, by id; an enemy card's id
    # (5001..5999) takes the picture of its group, which the shipped cards have.
    for r in fixture_cards():
        cid = r.get("id")
        if isinstance(cid, int) and not 5000 < cid < 6000:
            add("dreamandgame/sprite/card", [str(cid)], 180, 180, "card_art",
                {"glyph": first_char(r.get("name"), "武").upper(), "seed": str(cid),
                 "colour": FACTIONS[FACTION_IDS.get(r.get("faction"), "ZhongLi")]})
    # The wait overlay's spinner (QWaitSerUIMng): "rotate" 0..21.
    add("common/sprite", ["rotate%d" % n for n in range(22)], 64, 64)
    # The map's contract badge (MapTaskUICtr): its state mark at its own size, "!" open, "?" done.
    add("dream/sprite/common", ["hetong_tanhao"], 28, 28, "icon", {"glyph": "!", "colour": VERMILION})
    add("dream/sprite/common", ["hetong_wenHao"], 28, 28, "icon", {"glyph": "?", "colour": GOLD})
    # The gamble's dice (GambleUICtr): "Dice" 1..6.
    for v in range(1, 7):
        add("dream/sprite/common", ["Dice%d" % v], 80, 80, "dice", {"value": v})
    # The event shop's tabs (MapEventShopUICtr): the chosen one ends in "0", the others in "1".
    for key, label in (("shopcard", "武学"), ("shopfood", "食物"), ("shopequip", "装备")):
        add("dream/sprite/common", [key + "0"], 160, 56, "tab", {"state": "selected", "label": label})
        add("dream/sprite/common", [key + "1"], 160, 56, "tab", {"state": "normal", "label": label})
    # Gain toasts (QMoveInfoMng): map effects by member name, the run's food kinds, AP and MP.
    for e in enum_names("templates/TplMap.h", "VELMORA_MAP_EVENT_EFFECTS"):
        if e != "None":
            add("dream/sprite/common", [e], 64, 64, "icon", {"glyph": EFFECT_GLYPHS.get(e, glyph_from_name(e)),
                                                             "colour": colour_of(e)})
    # The faction equipment option of the event rows: "FindFactionEquip_<the run faction's number>".
    for i, key in enumerate(("ZhongLi", "HaoXia", "CiKe", "YouXia", "QiZong")):
        add("dream/sprite/common", ["FindFactionEquip_%d" % i], 64, 64, "icon",
            {"glyph": EFFECT_GLYPHS.get("FindFactionEquip", "装"), "colour": FACTIONS[key]})
    for food, glyph in (("Meat", "食"), ("Ice", "姜"), ("Water", "水")):
        add("dream/sprite/common", ["food" + food], 64, 64, "icon", {"glyph": glyph, "colour": BARS["food"]})
    add("dream/sprite/common", ["HeroAp"], 64, 64, "icon", {"glyph": "怒", "colour": BARS["ap"]})
    add("dream/sprite/common", ["HeroMp"], 64, 64, "icon", {"glyph": "真", "colour": BARS["mp"]})
    # The team strip and picker (ArmyCommon, ArmyItemUICtr): the faction marks by member name, and the
    # power stat's icons.
    for key, glyph in (("ZhongLi", "中"), ("HaoXia", "豪"), ("CiKe", "刺"), ("YouXia", "游"), ("QiZong", "气"),
                       ("All", "侠"), ("None", "无")):
        add("dreamandgame/sprite/common", [key], 64, 64, "icon", {"glyph": glyph, "colour": FACTIONS.get(key, GREY)})
    add("dreamandgame/sprite/common", ["HeroAp"], 64, 64, "icon", {"glyph": "怒", "colour": BARS["ap"]})
    add("dreamandgame/sprite/common", ["HeroMp"], 64, 64, "icon", {"glyph": "真", "colour": BARS["mp"]})
    # Armour icons "dun" + the armour kind (eExtraHpType None 0, Yan 1).
    add("dream/sprite/common", ["dun0", "dun1"], 64, 64, "icon", {"glyph": "盾", "colour": INDIGO})
    # Run-wide buffs of the buff strip (DreamBuff.GetIconStr), from the run sprites.
    for key, glyph in (("ZeroFood", "饥"), ("buffcizhui", "词"), ("ZeroIce", "寒"), ("ZeroWater", "渴"),
                       ("BuffBinghuo", "炎"), ("BuffZhulin", "竹")):
        add("dream/sprite/common", [key], 64, 64, "icon", {"glyph": glyph, "colour": colour_of(key)})
    # Battle buffs: "buff" + the buff's id (TplBuff rows).
    for r in tpl_rows("buff"):
        add("dream/sprite/buff", ["buff%s" % r.get("id")], 64, 64, "icon",
            {"glyph": first_char(r.get("name"), "益"), "colour": VERMILION if r.get("isDebuff") else JADE})
    # Run scene frame animations (DreamMapMng): prefix + two digits.
    for prefix, first, last, step in (("cjb_", 0, 28, 2), ("yanwu_", 0, 26, 1), ("bingfeng", 1, 15, 1),
                                      ("nuqi_", 0, 26, 1), ("shandian", 0, 18, 1)):
        add("dream/sprite/texanim", [prefix + two(n) for n in range(first, last + 1, step)], 128, 128)
    # The card detail popup's badge (BattleCardInfoUICtr.JuanZhouFinish): a new card, an upgraded one.
    add("dreamandgame/sprite/common", ["cardNew"], 90, 90, "icon", {"glyph": "新", "colour": VERMILION})
    add("dreamandgame/sprite/common", ["CardUpgrade"], 90, 90, "icon", {"glyph": "升", "colour": JADE})
    # The victory flash of the battle win panel (MapBattleWinUICtr): "shengliguangxiao" 01..12.
    for n in range(1, 13):
        add("dream/sprite/texanim", ["shengliguangxiao" + two(n)], 128, 128, "glow", {"frame": n, "colour": GOLD})
    # Hit flashes by weapon sub-faction (DreamMapMng.LoadBulletInfo): names that hold the sub-faction.
    for kind in ("DaoJian", "QuanZang", "GunBang", "AnQi", "ZhenQi", "Bing", "Huo", "Du"):
        add("dreamandgame/sprite/hit", ["%s_%s" % (kind, two(n)) for n in range(6)], 128, 128, "swirl",
            {"kind": "burst", "frames": 6, "colour": FACTIONS.get(kind, GOLD)})
    # Projectiles (BulletCtr.ShowBullet) of the heroes and of the boss attacks: a still picture for kinds 0
    # and 1, frames named by the projectile followed by 1, 2, ... for the others.
    shots = []
    for r in tpl_rows("hero"):
        shots += [(r.get("bullet1"), r.get("bulletType1", 0), FACTIONS.get(r.get("model"), VERMILION_LIT)),
                  (r.get("bullet2"), r.get("bulletType2", 0), JADE)]
    shots += [(r.get("bullet"), r.get("type", 0), VERMILION_LIT) for r in tpl_rows("npc_model")]
    for name, kind, colour in shots:
        if not isinstance(name, str) or not name:
            continue
        if kind in (0, 1):
            add("dreamandgame/sprite/bullet", [name], 96, 40, "projectile", {"colour": colour})
        else:
            for n in range(1, 7):
                add("dreamandgame/sprite/bullet", [name + str(n)], 96, 40, "projectile", {"colour": colour, "frame": n})
    # Weapon item icons (TplWeapon.GetItemIcon): the id + 300.
    add("dreamandgame/sprite/weapon", [str(wid + 300) for wid in tables.weapons if isinstance(wid, int)], 100, 100)
    # Hero skill icons (TplHero.GetSkillIdIcon) and the empty hero slot (GetHeroXIcon).
    for r in tpl_rows("skill"):
        add("robotandgame/sprite/skill", [str(r.get("id"))], 96, 96, "icon",
            {"glyph": first_char(r.get("hero"), "技"), "colour": INDIGO})
    add("unlesslogin/sprite/hero/yuan", ["x"], 120, 120)
    # Quality grounds behind hero portraits (TplHero.GetHeroMaskBg): the quality's number.
    add("unlesslogin/sprite/common", [str(q) for q in range(1, 7)], 100, 100)
    # The pictures an avatar puts on its mask skeleton (QSpineAvatarPartChange): the face "l" + body type +
    # "_" + face id (0: the anonymous face) and the other slots by the whole body number and the slot.
    for r in tables.avatars:
        body, face = r.get("body"), str(r.get("face", ""))
        if not isinstance(body, int):
            continue
        bt = body // 100
        q = QUALITY.get(r.get("quality", 1), QUALITY[1])
        fid = face[3] if len(face) > 3 and face[3].isdigit() else "0"
        add("avatars/pic/hun%d" % bt, ["l%d_%s" % (bt, fid)], 96, 110, "icon",
            {"glyph": first_char(r.get("name"), "面"), "colour": q})
        add("avatars/pic/hun%d" % bt, ["l%d_0" % bt], 96, 110, "icon", {"glyph": "？", "colour": GREY})
        add("avatars/pic/hun%d" % bt, ["%d_c" % body], 64, 40, "gouyu", {"colour": q})
    # Avatars (TplAvatar): icons by body and by face, large heads by face.
    for r in tables.avatars:
        style = {"glyph": first_char(r.get("name"), "面"), "colour": QUALITY.get(r.get("quality", 1), QUALITY[1])}
        add("unlesslogin/sprite/avatar", [str(r.get("body", "")), r.get("face", "")], 100, 100, "icon", style)
        add("unlesslogin/sprite/avatarbighead", [r.get("face", "")], 200, 200, "icon", style)
    # The login screens (LoginUICtr, ServerSelectUICtr, ServerItem): the logos of the regions, the list's
    # tabs as chosen ("press") and not, and the server markers: the newest ("state2"), below 1001
    # ("state3"), from 1001 ("state1").
    add("login/sprite", ["logo", "logoSG", "logoTarsel"], 480, 200)
    add("login/sprite", ["press"], 200, 56, "tab", {"state": "selected"})
    add("login/sprite", ["normal"], 200, 56, "tab", {"state": "normal"})
    add("login/sprite", ["state2"], 300, 40, "button", {"state": "selected"})
    add("login/sprite", ["state3"], 300, 40, "button", {"state": "normal", "colour": INK_RAISED})
    add("login/sprite", ["state1"], 300, 40, "button", {"state": "disabled"})
    # Icon cells (GoodUICtr): the quality frame "itemBg" + the frame index, the hero-fragment grounds by
    # quality, the awakening frames and the blank face.
    for q in range(1, 8):
        add("unlesslogin/sprite/common", ["itemBg%d" % q], 100, 100, "frame", {"colour": QUALITY[q]})
    add("unlesslogin/sprite/common", ["herosuipian%d" % q for q in (3, 4, 5)], 100, 100)
    add("unlesslogin/sprite/common", ["juexingpifu", "juexingpifusuipian"], 100, 100, "frame", {"colour": GOLD})
    add("unlesslogin/sprite/common", ["cubeMaskBg"], 100, 100)
    # Achievements (TplAchievement.GetIcon): "achieve" + id; 17 to 19 show 16 and 21 shows 20.
    # A run area's challenge token (DreamlandEventUICtr): "tiaozhan" + the area id.
    add("game/sprite/common", ["tiaozhan%s" % r.get("id") for r in tpl_rows("dreamland")], 56, 56, "icon",
        {"glyph": "令", "colour": QUALITY[4], "shape": "tile"})
    for r in tpl_rows("achievement"):
        i = r.get("id")
        n = 16 if i in (17, 18, 19) else 20 if i == 21 else i
        add("game/sprite/common", ["achieve%s" % n], 96, 96, "icon", {"glyph": "功", "colour": GOLD_DIM})
    # The battle screen: enemy intents "npcActionState" + kind (kind 2 + "_" + the armour kind), the armour
    # kinds of the enemy bars, the cost icon and the floating stat icons by result type.
    for kind, glyph in ((1, "攻"), (3, "疗"), (4, "增"), (5, "减"), (6, "计"), (7, "破"), (8, "？"), (9, "炎")):
        add("dream/sprite/common", ["npcActionState%d" % kind], 64, 64, "icon",
            {"glyph": glyph, "colour": VERMILION if kind in (1, 5, 7, 9) else JADE if kind in (3, 4) else INDIGO})
    add("dream/sprite/common", ["npcActionState2_0", "npcActionState2_1", "npcActionState2_2"], 64, 64, "icon",
        {"glyph": "盾", "colour": INDIGO})
    add("dream/sprite/common", ["dun2"], 64, 64, "icon", {"glyph": "盾", "colour": INDIGO})
    add("dreamandgame/sprite/common", ["HeroAp"], 64, 64, "icon", {"glyph": "怒", "colour": BARS["ap"]})
    add("dreamandgame/sprite/common", ["HeroMp"], 64, 64, "icon", {"glyph": "真", "colour": BARS["mp"]})
    # The hand (CardUICtr, BattleCardUICtr, BattleActorLeftUICtr, SelectCardUICtr): cost icons, number
    # badges by kind, the playable glows, the end-round button's two looks and the selection button's.
    # The cost number is written over the cost icon: the icon tells the kind by its colour alone.
    add("dreamandgame/sprite/common", ["useAp"], 64, 64, "icon", {"glyph": "", "colour": BARS["ap"]})
    add("dreamandgame/sprite/common", ["useMp"], 64, 64, "icon", {"glyph": "", "colour": BARS["mp"]})
    # Genre icons of the card faces' genre tags (GenreTag), one per genre id below 15.
    for gid in range(1, 15):
        glyph = {1: "通", 2: "掌", 3: "剑"}.get(gid, "流")
        add("dreamandgame/sprite/common", ["icon_genre_%d" % gid], 48, 48, "icon",
            {"glyph": glyph, "colour": (JADE, GOLD_DIM, INDIGO, VERMILION)[gid % 4]})
    for key, glyph, colour in (("addAp", "怒", BARS["ap"]), ("addMp", "真", BARS["mp"]), ("damage", "伤", VERMILION),
                               ("addExtraHp", "盾", INDIGO), ("addHp", "血", JADE)):
        add("dreamandgame/sprite/common", [key], 48, 48, "icon", {"glyph": glyph, "colour": colour})
    add("dreamandgame/sprite/common", ["cardLan"], 198, 268, "frame", {"colour": INDIGO})
    add("dreamandgame/sprite/common", ["cardCheng"], 198, 268, "frame", {"colour": GOLD})
    add("dream/sprite/common", ["btnEnd"], 190, 72, "button", {"state": "selected"})
    add("dream/sprite/common", ["btnSure"], 190, 72, "button", {"state": "normal"})
    add("common/sprite", ["btnGreen2"], 140, 56, "button", {"state": "selected"})
    # The backdrop of the battle screen's sample battle (the screens table), screen-sized.
    add("dream/sprite/common", ["battleSceneBg"], 1280, 720, "landscape")
    for key, glyph, colour in (("AddAp", "怒", BARS["ap"]), ("AddMp", "真", BARS["mp"]), ("HeroAtk", "攻", VERMILION),
                               ("AddGold", "银", GOLD), ("AddDef", "防", INDIGO)):
        add("dream/sprite/common", [key], 64, 64, "icon", {"glyph": glyph, "colour": colour})
    # The run map screen (MapSelectUICtr, MapItemUICtr): event icons by the event type's member name, with
    # "02" for a double gathering node, " (2)" once finished, "1" for a fight without reward, and the
    # hidden-content mark; the node tiles, the exit pictures, the portraits by alignment and the map art.
    body = source("templates/TplMap.h").split("enum class eMapEventType : int {")[1].split("};")[0]
    for t in re.findall(r"(\w+)\s*=\s*\d+", body):
        if t == "None":
            continue
        style = {"glyph": EVENT_GLYPHS.get(t, glyph_from_name(t)), "colour": colour_of(t)}
        # A finished node's icon is its own glyph gone grey: where the party has been reads at a glance.
        done = dict(style, colour=GREY)
        add("dream/sprite/eventicon", [t], 84, 84, "icon", style)
        add("dream/sprite/eventicon", [t + " (2)"], 84, 84, "icon", done)
        if t in ("Drug", "Ore"):
            add("dream/sprite/eventicon", [t + "02"], 84, 84, "icon", style)
            add("dream/sprite/eventicon", [t + "02 (2)"], 84, 84, "icon", done)
        if t in ("Fighting", "RangeHero"):
            add("dream/sprite/eventicon", [t + "1"], 84, 84, "icon", dict(style, colour=GREY))
    add("dream/sprite/eventicon", ["wenh"], 84, 84, "icon", {"glyph": "？", "colour": GREY})
    # The bare tile of a node not yet reached: a stone plate, quieter than any event icon.
    add("dream/sprite/common", ["PlotsBg_0"], 120, 70, "node", {"colour": (92, 84, 74)})
    add("dream/sprite/common", ["PlotsBg_1"], 120, 70, "node", {"colour": (196, 186, 164)})
    add("dream/sprite/common", ["nextlikai", "nextxiayiceng"], 110, 110, "icon", {"glyph": "出", "colour": GOLD})
    add("dream/sprite/common", ["char0%d" % n for n in range(1, 10)], 92, 92, "icon", {"glyph": "侠", "colour": GOLD})
    add("dream/sprite/common", ["mapshaolin"], 360, 180, "landscape")
    # The map screen's bottom corners lie over its background: foreground ridges on a clear ground.
    for corner in ("mapshaolin1", "mapshaolin2"):
        add("dream/sprite/common", [corner], 360, 180, "landscape", {"seed": corner, "corner": True})
    add("dream/sprite/common", ["mapshaolin_bg"], 1280, 720, "landscape", {"sun": False})
    # The first area's scene map behind the run's window, at the size its template draws it.
    add("dream/map/shaolin", ["shaolinSceneBg"], 2560, 760, "landscape", {"seed": "shaolinSceneBg"})
    # The title plates over a boss's and a named hero's figure on the map.
    add("dream/sprite/common", ["titledaitoudage"], 120, 36, "button", {"state": "normal", "label": "首领"})
    add("dream/sprite/common", ["titlewuxia"], 120, 36, "button", {"state": "selected", "label": "武侠"})
    for food, glyph in (("Meat", "食"), ("Ice", "姜"), ("Water", "水")):
        add("dreamandgame/sprite/common", ["food" + food], 64, 64, "icon", {"glyph": glyph, "colour": BARS["food"]})
        add("dream/sprite/common", ["FinshEvent" + food], 64, 64, "icon", {"glyph": glyph, "colour": BARS["food"]})
    add("dreamandgame/sprite/common", ["Gold"], 64, 64, "icon", {"glyph": "银", "colour": GOLD})
    return rows


def literal_code_sprites(groups):
    """(bundle, name) of the sprites the code names as literals."""
    pats = [re.compile(r'LoadSprite\(\s*eABType::(\w+)\s*,\s*"([^"]+)"\s*\)'),
            re.compile(r'SpriteRef\s*\{\s*\w*AB::(\w+)\s*,\s*"([^"]+)"\s*\}'),
            re.compile(r'return\s*\{\s*\w*AB::(\w+)\s*,\s*"([^"]+)"\s*\}')]
    out = set()
    files = glob.glob(os.path.join(SRC, "**", "*.cpp"), recursive=True) + \
        glob.glob(os.path.join(SRC, "**", "*.h"), recursive=True)
    for path in sorted(files):
        if os.path.relpath(path, SRC).split(os.sep)[0] == "engine":
            continue
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for pat in pats:
            for group, name in pat.findall(text):
                if group in groups and groups[group]:
                    out.add((groups[group], name))
    return sorted(out)


def template_files(indexes):
    """(bundle, template name, parsed tree) of every shipped template."""
    out = []
    for bundle, index in sorted(indexes.items()):
        for a in index.get("assets", []):
            if a.get("type") == "template" and a.get("file"):
                path = os.path.join(bundle_folder(bundle), a["file"])
                if os.path.isfile(path):
                    out.append((bundle, a["name"], read_json(path)))
    return out


def template_sprites(templates):
    """(bundle, sprite name, (w, h)) of every sprite a template names, sized by "spriteSize" or the rect."""
    out = []

    def walk(node, bundle, size):
        if not isinstance(node, dict):
            return
        rect = node.get("rect")
        if isinstance(rect, dict):
            sd = rect.get("sizeDelta") if isinstance(rect.get("sizeDelta"), list) else [0, 0]
            lo, hi = rect.get("anchorMin", [0.5, 0.5]), rect.get("anchorMax", [0.5, 0.5])
            try:
                size = (sd[0] + size[0] * (hi[0] - lo[0]), sd[1] + size[1] * (hi[1] - lo[1]))
            except (TypeError, IndexError):
                pass
        comps = node.get("components") if isinstance(node.get("components"), list) else []
        for comp in comps:
            values = comp.get("values") if isinstance(comp, dict) else None
            if isinstance(values, dict) and isinstance(values.get("sprite"), str) and values["sprite"]:
                ss = values.get("spriteSize")
                s = ss if isinstance(ss, list) and len(ss) == 2 and ss[0] and ss[1] else size
                out.append((bundle, values["sprite"], (max(4, min(1280, int(abs(s[0])))), max(4, min(720, int(abs(s[1])))))))
        for child in node.get("children", []) if isinstance(node.get("children"), list) else []:
            walk(child, bundle, size)

    for bundle, _, tree in templates:
        walk(tree, bundle, (1280, 720))
    return out


# ---------------------------------------------------------------- sample figures (skeleton data)

# Animations, durations and the frame events the battle and the run listen to: "hit", "shoot" or "shot"
# release one hit, "combo<n>" hit n of several, "skill" a skill's hit, "buff" a buff's moment, "shak<n>"
# a shake of strength 2n, "roar" turns the looping roar shake on, then off.
FIGHTER_ANIMS = [
    ("standby", 1.6, []), ("move", 0.6, []), ("attack", 0.8, [("hit", 0.4)]),
    ("attack2", 1.0, [("combo1", 0.4), ("combo2", 0.7)]), ("attacked", 0.4, []),
    ("skill", 1.2, [("skill", 0.6)]), ("skill1", 1.0, [("skill", 0.5)]), ("dead", 1.0, []), ("stun", 1.0, []),
    ("buff", 0.8, [("buff", 0.4)]), ("assassin", 1.0, []), ("roar", 1.5, [("shak2", 0.3), ("roar", 0.5), ("roar", 1.3)]),
    ("reborn", 1.2, []), ("debut", 1.0, []), ("called", 0.8, []), ("call", 0.8, []), ("charge", 1.0, []),
    ("superattack", 1.2, [("combo1", 0.4), ("combo2", 0.6), ("combo3", 0.8)]),
]
# A multi-part boss plays its attack, idle, roar and buff with its phase digit.
BOSS_PHASES = 3


def fighter_anims(boss):
    anims = list(FIGHTER_ANIMS)
    if boss:
        for base in ("attack", "standby", "roar", "buff"):
            proto = next(a for a in FIGHTER_ANIMS if a[0] == base)
            # A phase name that is already an animation ("attack2", the combo) stays that one: a figure
            # finds animations by name, so a second entry of the name would never play.
            have = {a[0] for a in anims}
            anims += [(base + str(k), proto[1], proto[2]) for k in range(1, BOSS_PHASES + 1) if base + str(k) not in have]
    return anims


def timelines(name, d, u):
    """A few bone keys per animation, for a player of timelines to move the figure with."""
    r = lambda v: round(v, 3)  # noqa: E731
    if name.startswith("standby") or name in ("debut", "charge", "stun"):
        return [{"bone": "body", "translate": [[0, 0, 0], [r(d / 2), 0, r(-3 * u)], [r(d), 0, 0]]}]
    if name == "move":
        return [{"bone": "legL", "rotate": [[0, 20], [r(d / 2), -20], [r(d), 20]]},
                {"bone": "legR", "rotate": [[0, -20], [r(d / 2), 20], [r(d), -20]]}]
    if name.startswith("attack") and name != "attacked" or name in ("superattack", "assassin"):
        return [{"bone": "armR", "rotate": [[0, 0], [r(d * 0.4), -110], [r(d), 0]]},
                {"bone": "root", "translate": [[0, 0, 0], [r(d * 0.4), r(24 * u), 0], [r(d), 0, 0]]}]
    if name == "attacked":
        return [{"bone": "root", "translate": [[0, 0, 0], [r(d * 0.3), r(-16 * u), 0], [r(d), 0, 0]]}]
    if name.startswith("skill") or name.startswith("buff") or name in ("call", "called", "reborn"):
        return [{"bone": "armL", "rotate": [[0, 0], [r(d / 2), 150], [r(d), 0]]},
                {"bone": "armR", "rotate": [[0, 0], [r(d / 2), -150], [r(d), 0]]}]
    if name.startswith("roar"):
        return [{"bone": "head", "translate": [[0, 0, 0], [r(d * 0.3), 0, r(8 * u)], [r(d), 0, 0]]},
                {"bone": "root", "scale": [[0, 1, 1], [r(d * 0.3), 1.08, 1.08], [r(d), 1, 1]]}]
    if name == "dead":
        return [{"bone": "root", "rotate": [[0, 0], [r(d * 0.6), 90], [r(d), 90]]}]
    return []


def anim_json(name, duration, events, u=1.0, moves=True):
    a = {"name": name, "duration": duration, "events": []}
    for e, t in events:
        ev = {"name": e, "time": t}
        m = re.fullmatch(r"(combo|shak)(\d+)", e)
        if m:
            ev["int"] = int(m.group(2))
        a["events"].append(ev)
    tl = timelines(name, duration, u) if moves else []
    if tl:
        a["timelines"] = tl
    return a


def fighter_skeleton(model, look, anims):
    """A standing figure: bones, slots in draw order, one skin and its animations; and its part sprites."""
    height = 300 * look.get("scale", 1.0)
    u = height / 300.0
    parts = figure_parts(height)
    at = {p[0]: (round(p[1], 2), round(p[2], 2)) for p in parts}
    rel = lambda a, b: (round(at[a][0] - at[b][0], 2), round(at[a][1] - at[b][1], 2))  # noqa: E731
    hip = (0, round(70 * u, 2))
    bones = [{"name": "root", "x": 0, "y": 0}, {"name": "hip", "parent": "root", "x": 0, "y": hip[1]},
             {"name": "body", "parent": "hip", "x": 0, "y": round(at["body"][1] - hip[1], 2)}]
    for part, parent in (("head", "body"), ("armL", "body"), ("armR", "body"), ("weapon", "armR")):
        x, y = rel(part, parent)
        bones.append({"name": part, "parent": parent, "x": x, "y": y})
    for leg in ("legL", "legR"):
        bones.append({"name": leg, "parent": "hip", "x": at[leg][0], "y": round(at[leg][1] - hip[1], 2)})
    bones += [{"name": "dandao", "parent": "armR", "x": round(30 * u, 2), "y": round(-30 * u, 2)},  # bullets leave here
              {"name": "top", "parent": "root", "x": 0, "y": round(height, 2)}]
    # Figures face left, as the game expects of its skeletons (a figure facing right is mirrored): the
    # parts stand mirrored and the moves turn and shift the other way.
    for b in bones:
        b["x"] = -b["x"] if b["x"] else 0
    anim_list = [anim_json(n, d, ev, u) for n, d, ev in anims]
    for a in anim_list:
        for tl in a.get("timelines", []):
            if "rotate" in tl:
                tl["rotate"] = [[k[0], -k[1] if k[1] else 0] for k in tl["rotate"]]
            if "translate" in tl:
                tl["translate"] = [[k[0], -k[1] if k[1] else 0, k[2]] for k in tl["translate"]]
    att = lambda part: "%s_%s" % (model, part)  # noqa: E731
    sk = {"width": round(180 * u), "height": round(height + 20 * u), "bones": bones,
          "slots": [{"name": p[0], "bone": p[0], "attachment": att(p[0])} for p in parts],
          "skins": [{"name": "default", "attachments": {p[0]: [att(p[0])] for p in parts}}],
          "animations": anim_list}
    return sk, [(att(p[0]), p[3], p[4], ("part", p[0], look)) for p in parts]


def effect_skeleton(model, look):
    """The effect layer that plays in step with a body: nothing at rest, a glow for its animations."""
    u = look.get("scale", 1.0)
    glow = "%s_fx" % model
    sk = {"width": round(180 * u), "height": round(320 * u),
          "bones": [{"name": "root", "x": 0, "y": 0}, {"name": "fx", "parent": "root", "x": 0, "y": round(150 * u, 2)}],
          "slots": [{"name": "fx", "bone": "fx", "attachment": ""}],
          "skins": [{"name": "default", "attachments": {"fx": [glow]}}],
          "animations": [anim_json(n, d, [], u, moves=False) for n, d, _ in fighter_anims(look.get("boss", False))]}
    return sk, [(glow, round(160 * u), round(160 * u),
                 ("swirl", {"kind": "burst", "frame": 3, "frames": 8, "colour": look.get("robe", GOLD)}))]


def effect_figure(name, anims, colour, size=160, shown=False, bones=()):
    """A small effect skeleton (hit, overlay, intro, title): one glow slot, named animations with events."""
    att = name.replace("_SkeletonData", "") + "_glow"
    b = [{"name": "root", "x": 0, "y": 0}, {"name": "fx", "parent": "root", "x": 0, "y": 0}]
    b += [{"name": n, "parent": "root", "x": x, "y": y} for n, x, y in bones]
    sk = {"width": size, "height": size, "bones": b,
          "slots": [{"name": "fx", "bone": "fx", "attachment": att if shown else ""}],
          "skins": [{"name": "default", "attachments": {"fx": [att]}}],
          "animations": [anim_json(n, d, ev, moves=False) for n, d, ev in anims]}
    return sk, [(att, size, size, ("swirl", {"kind": "burst", "frame": 2, "frames": 8, "colour": colour}))]


# People who stand at a node: the sweeper after a lost run and the event figures by event kind
# (QLangeage.TranInfoToStr of the event kind).
NODE_PEOPLE = ["saodiseng", "sjlaotou2", "sjlvzhou", "sjbinghulian", "sjshoucangjia", "sjmiji", "sjcqmj", "sjzb",
               "sjheishishangren"]


def figures():
    """(bundle, skeleton asset, skeleton json, [(sprite, w, h, how)]) of every sample figure."""
    out = []
    heroes = tpl_rows("hero")
    for r in heroes:
        model = r.get("model")
        if not model or not re.fullmatch(r"[A-Za-z0-9_]+", model):
            continue
        look = dict(HERO_LOOKS.get(model, {"robe": colour_of(model), "trim": INK_RAISED, "hair": INK,
                                           "weapon": "sword"}))
        look["boss"] = isinstance(r.get("id"), int) and r["id"] > 9000  # a multi-part boss
        bundle = "heros/" + model
        sk, sprites = fighter_skeleton(model, look, fighter_anims(look["boss"]))
        out.append((bundle, model + "_SkeletonData", sk, sprites))
        sk, sprites = effect_skeleton(model, look)
        out.append((bundle, "effect1_SkeletonData" if r.get("awakenskill") else "effect_SkeletonData", sk, sprites))
    # Hit skeletons of the boss attacks ("specialEffect" of the model rows), in the boss's bundle.
    by_id = {r.get("id"): r for r in heroes}
    for r in tpl_rows("npc_model"):
        fx, model = r.get("specialEffect"), by_id.get(r.get("heroId"), {}).get("model")
        if fx and model and re.fullmatch(r"[A-Za-z0-9_]+", fx):
            sk, sprites = effect_figure(fx + "_SkeletonData", [("hit", 0.5, []), ("skill", 0.8, [])], VERMILION_LIT)
            out.append(("heros/" + model, fx + "_SkeletonData", sk, sprites))
    dream = "dream/spine"
    overlays = [(n, 0.8, []) for n in ("huixue", "hujia", "jianyi", "zengyi")]
    out.append((dream, "buff_SkeletonData") + effect_figure("buff_SkeletonData", overlays, JADE, 200))
    out.append((dream, "podun_SkeletonData") + effect_figure("podun_SkeletonData", [("pojia", 0.8, [])],
                                                             VERMILION_LIT, 200))
    # The battle's opening numbers follow bones "5" to "8" and change at the event "whatever": the
    # player's attack (5) and defence (7) on the left, the enemy's attack (8) and defence (6) on the right.
    out.append((dream, "atkdef_SkeletonData") + effect_figure(
        "atkdef_SkeletonData", [("animation", 1.2, [("whatever", 0.6)])], GOLD, 400, True,
        (("5", -120, 40), ("6", 120, -40), ("7", -120, -40), ("8", 120, 40))))
    # The run equipment page's suit effects: a looping "tz" glow, blue for the first suit, orange for the second.
    out.append((dream, "tz_blue_SkeletonData") + effect_figure("tz_blue_SkeletonData", [("tz", 1.2, [])],
                                                               (90, 150, 235), 140, True))
    out.append((dream, "tz_orange_SkeletonData") + effect_figure("tz_orange_SkeletonData", [("tz", 1.2, [])],
                                                                 (235, 150, 60), 140, True))
    # The gamble's hand: at the event "1" the dice take their values.
    out.append((dream, "shou_SkeletonData") + effect_figure(
        "shou_SkeletonData", [("animation", 1.5, [("shake", 0.3), ("1", 1.1)])], PAPER, 240, True))
    for i, n in enumerate(NODE_PEOPLE):
        look = {"robe": colour_of(n), "trim": INK_RAISED, "hair": INK if i % 3 else None,
                "weapon": ("staff", "book", "vial")[i % 3]}
        out.append((dream, n + "_SkeletonData") + fighter_skeleton(
            n, look, [("standby", 1.6, []), ("animation", 1.2, [])]))
    # Avatars (QSpineAvatarCtr): a mask skeleton per body type with the face "l" and the crest "c"; the
    # pictures of each avatar that replace them are code sprites.
    for bt in sorted({r["body"] // 100 for r in tpl_rows("avatar") if isinstance(r.get("body"), int)}):
        face, crest = "hun%d_l" % bt, "hun%d_c" % bt
        sk = {"width": 120, "height": 150,
              "bones": [{"name": "root", "x": 0, "y": 0}, {"name": "l", "parent": "root", "x": 0, "y": 60},
                        {"name": "c", "parent": "root", "x": 0, "y": 125}],
              "slots": [{"name": "c", "bone": "c", "attachment": crest}, {"name": "l", "bone": "l", "attachment": face}],
              "skins": [{"name": "default", "attachments": {"c": [crest], "l": [face]}}],
              "animations": [anim_json("standby", 1.6, [], moves=False)]}
        out.append(("avatars/spine/hun%d" % bt, "hun%d_SkeletonData" % bt, sk,
                    [(face, 96, 110, ("icon", {"glyph": "面", "colour": GREY})),
                     (crest, 64, 40, ("gouyu", {"colour": GREY}))]))
    # The card widget's upgrade flash.
    out.append(("dreamandgame/spine/common", "card_effect_SkeletonData") + effect_figure(
        "card_effect_SkeletonData", [("shengji", 0.8, []), ("sihui", 0.8, [])], GOLD, 220))
    # The login screen's title.
    out.append(("login/spine", "loading_SkeletonData") + effect_figure(
        "loading_SkeletonData", [("animation", 3.0, [])], GOLD, 300))
    return out


# ---------------------------------------------------------------- dressing a panel template

PAPER_TEXT = [0.941, 0.902, 0.816, 1]   # PAPER, the colour of texts on the ink panels and buttons
BACKDROP = [0.118, 0.102, 0.094, 0.62]  # INK, dimming the screen behind a full-screen panel


def dress(tree):
    """Gives a template's plain images pictures by what their objects are (buttons, toggles, backgrounds,
    anything else a stand-in of its own name) and its texts the paper colour: the first look of a new
    panel, to be refined by hand. Images that carry a colour of their own (tints, masks) stay as they are.
    Answers the number of values it set."""
    changes = 0

    def comps(node):
        return [c for c in node.get("components", []) if isinstance(c, dict)]

    def walk(node, root):
        nonlocal changes
        types = {c.get("type") for c in comps(node)}
        name = node.get("name", "")
        low = name.lower()
        rect = node.get("rect") or {}
        size = rect.get("sizeDelta") or [0, 0]
        stretched = rect.get("anchorMin", [0.5, 0.5]) != rect.get("anchorMax", [0.5, 0.5])
        holds = bool(node.get("children"))
        for c in comps(node):
            v = dict(c.get("values") or {})
            if c.get("type") == "Image" and not v.get("sprite") and "color" not in v and "mask" not in low:
                if root and (stretched or (abs(size[0]) >= 1280 and abs(size[1]) >= 720)):
                    v["color"] = BACKDROP
                elif types & {"Toggle"}:
                    v["sprite"] = "checkBox"
                elif re.search(r"bg|back|panel", low) and not low.startswith("btn"):
                    v["sprite"], v["type"] = "panelBg", 1
                elif types & {"Button", "QButton"} or low.startswith("btn"):
                    v["sprite"], v["type"] = "btnNormal", 1
                elif root or holds:
                    v["sprite"], v["type"] = "panelBg", 1
                else:
                    v["sprite"] = name  # a picture the code sets, or a stand-in that shows its name
            if c.get("type") == "Text" and "color" not in v:
                v["color"] = PAPER_TEXT
                v.setdefault("fontSize", 22)
            if v != (c.get("values") or {}):
                c["values"] = v
                changes += 1
        for child in node.get("children", []) if isinstance(node.get("children"), list) else []:
            if isinstance(child, dict):
                walk(child, False)

    walk(tree, True)
    return changes


def dress_files(paths):
    for path in paths:
        with open(path, encoding="utf-8") as f:
            raw = f.read()
        tree = json.loads(raw)
        n = dress(tree)
        if n:
            # the files' own layout (one-space indent), so that the change reads as what it adds
            text = json.dumps(tree, indent=1, ensure_ascii=False) + ("\n" if raw.endswith("\n") else "")
            write_if_changed(path, text)
        print("make_art: %s: %d values set" % (os.path.relpath(path, REPO), n))


# ---------------------------------------------------------------- writing

def safe_file(name):
    """A file name inside the bundle for an asset name (the resources' names hold folders)."""
    parts = []
    for part in name.split("/"):
        part = re.sub(r"[^A-Za-z0-9_.\-]", lambda m: "_%04x" % ord(m.group(0)), part)
        parts.append(part if part not in ("", ".", "..") else "_")
    return "/".join(parts)


class Indexes:
    def __init__(self):
        self.paths = index_paths()
        self.data = {b: read_json(p) for b, p in self.paths.items()}
        self.before = {b: json.dumps(d, sort_keys=True) for b, d in self.data.items()}

    def assets(self, bundle):
        if bundle not in self.data:
            self.paths[bundle] = os.path.join(bundle_folder(bundle), "index.json")
            self.data[bundle] = {"assets": []}
        return self.data[bundle]["assets"]

    def within(self, bundles, name, kind="sprite"):
        return any(a.get("name") == name and a.get("type") == kind
                   for b in bundles if b in self.data for a in self.data[b]["assets"])

    def entry(self, bundle, name, kind="sprite"):
        return next((a for a in self.assets(bundle) if a.get("name") == name and a.get("type") == kind), None)

    def write(self):
        n = 0
        for b in sorted(self.data):
            if json.dumps(self.data[b], sort_keys=True) != self.before.get(b):
                write_json(self.paths[b], self.data[b])
                n += 1
        return n


def main():
    tables = Tables()
    idx = Indexes()
    groups = ab_paths()
    reach = Reach(groups)
    old_files = set()
    # What this tool added last time is dropped and made again from what the sources name now.
    for b, d in idx.data.items():
        keep = []
        for a in d["assets"]:
            if a.get("named") or (a.get("type") == "skeleton" and a.get("art") == "figure"):
                if a.get("file"):
                    old_files.add(os.path.join(bundle_folder(b), a["file"]))
                continue
            keep.append(a)
        d["assets"] = keep

    wanted = []  # (bundle, entry, look, style)

    def want(bundle, a, look=None, style=None):
        if a.get("file") and "art" not in a:
            return  # a picture made elsewhere stays as it is
        w, h = int(a.get("width") or 64), int(a.get("height") or 64)
        if look is None:
            look, style = style_for(bundle, a["name"], w, h, tables)
            if a.get("look") in LOOKS and a["look"] != look:
                look, style = a["look"], {}
        wanted.append((bundle, a, look, dict(style or {})))

    def add_named(bundle, name, w, h, how, look=None, style=None, reach=False):
        if idx.within(reach.of(bundle) if reach else {bundle}, name):
            return  # held already where it is looked for
        a = {"name": name, "type": "sprite", "width": max(4, int(round(w))), "height": max(4, int(round(h))),
             "named": how}
        idx.assets(bundle).append(a)
        want(bundle, a, look, style)

    # 1. the sample figures: skeleton files and the sprites of their parts
    written = set()
    figs = figures()
    for bundle, asset, sk, sprites in figs:
        file = safe_file(asset) + ".json"
        path = os.path.join(bundle_folder(bundle), file)
        write_if_changed(path, json.dumps(sk, ensure_ascii=False, separators=(",", ":")) + "\n")
        written.add(path)
        if idx.entry(bundle, asset, "skeleton"):
            continue  # two figures of one bundle share this skeleton and its parts
        idx.assets(bundle).append({"name": asset, "type": "skeleton", "file": file, "art": "figure"})
        for name, w, h, how in sprites:
            add_named(bundle, name, w, h, "figure", "figure", {"how": how})
    # 2. the sprites the indexes list
    for b in sorted(idx.data):
        for a in list(idx.data[b]["assets"]):
            if a.get("type") == "sprite" and not a.get("named"):
                want(b, a)
    # 3. the sprites the code names, each in its group's bundle
    for bundle, name, w, h, look, style in code_sprites(tables):
        add_named(bundle, name, w, h, "code", look, style)
    for bundle, name in literal_code_sprites(groups):
        button = re.search(r"btn|button|tab", name, re.I)
        add_named(bundle, name, 160 if button else 96, 56 if button else 96, "code")
    # 4. the sprites templates name (a template finds sprites in every bundle loaded with its own)
    for bundle, name, (w, h) in template_sprites(template_files(idx.data)):
        add_named(bundle, name, w, h, "template", reach=reach)
    # 5. attachments of skeleton data shipped by others
    for b in sorted(idx.data):
        for a in list(idx.data[b]["assets"]):
            if a.get("type") != "skeleton" or a.get("art") == "figure" or not a.get("file"):
                continue
            path = os.path.join(bundle_folder(b), a["file"])
            if not os.path.isfile(path):
                continue
            sk = read_json(path)
            names = {s.get("attachment") for s in sk.get("slots", []) if isinstance(s, dict)}
            for skin in sk.get("skins", []) if isinstance(sk.get("skins"), list) else []:
                for lst in (skin.get("attachments") or {}).values():
                    names.update(x for x in lst if isinstance(x, str)) if isinstance(lst, list) else None
            for n in sorted(x for x in names if isinstance(x, str) and x):
                add_named(b, n, 64, 64, "figure", reach=reach)

    # Draw.
    for bundle, a, look, style in wanted:
        w, h = int(a.get("width") or 64), int(a.get("height") or 64)
        border = None
        if look == "figure":
            how = style["how"]
            img = draw_part(how[1], w, h, how[2]) if how[0] == "part" else LOOKS[how[0]](w, h, how[1])[0]
        else:
            style.setdefault("name", a["name"])
            img, border = LOOKS[look](w, h, style)
        file = safe_file(a["name"]) + ".png"
        path = os.path.join(bundle_folder(bundle), file)
        write_if_changed(path, encode(img))
        written.add(path)
        a["file"] = file
        a["art"] = look
        a.pop("border", None)
        if border:
            a["border"] = border
        if border or a.get("named"):
            a["width"], a["height"] = img.size  # slicing reads the borders against the picture's own size
    removed = 0
    for path in sorted(old_files - written):
        if os.path.isfile(path):
            os.remove(path)
            removed += 1
    changed = idx.write()
    print("make_art: %d pictures and %d skeletons; %d indexes changed, %d old files removed"
          % (len(wanted), len(figs), changed, removed))
    return 0


if __name__ == "__main__":
    if len(sys.argv) > 2 and sys.argv[1] == "--dress":
        dress_files(sys.argv[2:])
    sys.exit(main())
