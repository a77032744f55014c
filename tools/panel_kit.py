"""Shared layout helpers of the panel-template tools (tools/make_*_panels.py and friends): the sample
look's colours, object/rect/component builders and the writer of templates and bundle index entries."""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "bundles")

# Colours of the sample look (until the art generator gives the sprites pictures).
INK = [0.09, 0.10, 0.13, 1]
PAPER = [0.93, 0.89, 0.80, 1]
PANEL = [0.20, 0.17, 0.15, 1]
FIELD = [0.98, 0.96, 0.91, 1]
GOLD = [0.86, 0.66, 0.30, 1]
RED = [0.62, 0.20, 0.16, 1]
DIM = [0, 0, 0, 0.6]
CLEAR = [1, 1, 1, 0]
WHITE = [1, 1, 1, 1]
GREY = [0.70, 0.70, 0.70, 1]
BROWN = [0.30, 0.20, 0.12, 1]


def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def node(name, r, comps=(), children=(), active=True):
    n = {"name": name, "layer": 5}
    if not active:
        n["active"] = False
    n["rect"] = r
    n["components"] = list(comps)
    n["children"] = list(children)
    return n


def image(color=WHITE, sprite=None, raycast=True, size=None):
    values = {"color": color, "raycastTarget": raycast}
    if sprite:
        values["sprite"] = sprite
        if size:
            values["spriteSize"] = list(size)
    return {"type": "Image", "values": values}


def sliced(sprite, raycast=True):
    """A picture of the sample art stretched by its borders (panelBg, btnNormal, ...)."""
    return {"type": "Image", "values": {"sprite": sprite, "type": 1, "color": WHITE, "raycastTarget": raycast}}


PANEL_SOLID = [0.18, 0.157, 0.141, 1]


def body(name, r, comps=(), children=()):
    """A panel: a solid body (what lies behind does not show through) under the sample art's frame."""
    art = node("panelArt", rect((0, 0), (0, 0), (0, 0), (1, 1)), [sliced("panelBg", False)])
    return node(name, r, [image(PANEL_SOLID)] + list(comps), [art] + list(children))


def text(t="", size=28, color=WHITE, align=4):
    return {"type": "Text", "values": {"text": t, "fontSize": size, "color": color, "alignment": align,
                                        "raycastTarget": False}}


def button():
    return {"type": "Button"}


def label(name, t, pos=(0, 0), size=(200, 60), fs=28, color=WHITE, align=4, amin=(0.5, 0.5), amax=None,
          pivot=(0.5, 0.5)):
    return node(name, rect(pos, size, amin, amax, pivot), [text(t, fs, color, align)])


def stretch(name, comps=(), children=(), active=True):
    return node(name, rect((0, 0), (0, 0), (0, 0), (1, 1)), comps, children, active)


def btn(name, t, pos, size, color=GOLD, textName="Text", fs=28, tcolor=PAPER, sprite=None, active=True):
    look = image(WHITE, sprite, True, size) if sprite else sliced("btnNormal")
    return node(name, rect(pos, size), [look, button()], [label(textName, t, (0, 0), size, fs, tcolor)], active)


def input_field(name, pos, size, placeholderName, placeholder, password=False, active=True):
    values = {"textComponent": {"path": "Text", "component": "Text"},
              "placeholder": {"path": placeholderName, "component": "Text"},
              "characterLimit": 24}
    if password:
        values["contentType"] = 7
    return node(name, rect(pos, size), [image(FIELD), {"type": "InputField", "values": values}],
                [label("Text", "", (0, 0), (size[0] - 30, size[1]), 28, INK, 3),
                 label(placeholderName, placeholder, (0, 0), (size[0] - 30, size[1]), 28, GREY, 3)], active)


def grid_scroll(pos, size, height, cell, spacing, columns, pad):
    """A vertical scroll view whose content "Parent" lays its cells out in a grid of fixed columns."""
    left, right, top, bottom = pad
    return node("scroll", rect(pos, size), [image([0, 0, 0, 0.25]), {"type": "ScrollRect", "values": {
        "content": {"path": "Viewport/Parent", "component": "RectTransform"},
        "viewport": {"path": "Viewport", "component": "RectTransform"},
        "horizontal": False, "vertical": True}}], [
        node("Viewport", rect((0, 0), (0, 0), (0, 0), (1, 1)), [image(CLEAR), {"type": "RectMask2D"}], [
            node("Parent", rect((0, 0), (0, height), (0, 1), (1, 1), (0.5, 1)),
                 [{"type": "GridLayoutGroup", "values": {
                     "cellSize": list(cell), "spacing": list(spacing), "constraint": 1, "constraintCount": columns,
                     "padding": {"left": left, "right": right, "top": top, "bottom": bottom}}}]),
        ]),
    ])


def panel_root(name, cls, comps_before=(), children=(), size=(0, 0), full=True):
    r = rect((0, 0), (0, 0), (0, 0), (1, 1)) if full else rect((0, 0), size)
    return node(name, r, list(comps_before) + [{"type": cls}], children)


def root_paths(tree):
    """References in component values are written relative to the object holding the component; the
    loader reads them from the template's root."""
    def fix(value, at):
        if isinstance(value, dict):
            if "path" in value and "component" in value and not value.get("fromRoot"):
                value["path"] = "/".join(p for p in (at, value["path"]) if p)
            for v in value.values():
                fix(v, at)
        elif isinstance(value, list):
            for v in value:
                fix(v, at)

    def walk(n, at):
        for c in n.get("components", []):
            fix(c.get("values", {}), at)
        for child in n.get("children", []):
            walk(child, "/".join(p for p in (at, child["name"]) if p))

    walk(tree, "")
    return tree


def write_index(bundle, entries):
    """Adds or replaces this tool's entries by name; the others stay in their order."""
    path = os.path.join(ROOT, bundle, "index.json")
    assets = []
    if os.path.isfile(path):
        with open(path, encoding="utf-8") as f:
            assets = json.load(f).get("assets", [])
    mine = {e["name"]: e for e in entries}
    out = [mine.pop(a["name"], a) for a in assets]
    out.extend(e for e in entries if e["name"] in mine)
    body = ",\n  ".join(json.dumps(a, ensure_ascii=False) for a in out)
    with open(path, "w", encoding="utf-8") as f:
        f.write('{"assets": [%s]}\n' % (("\n  " + body + "\n") if out else ""))


def write_panels(panels):
    """Writes each bundle's templates ({bundle: [(name, build), ...]}) and this tool's index entries."""
    for bundle, rows in panels.items():
        entries = []
        for name, build in rows:
            # A build may hand back parts shared with another tree; the path fix-up must not touch those.
            with open(os.path.join(ROOT, bundle, name + ".json"), "w", encoding="utf-8") as f:
                json.dump(root_paths(copy.deepcopy(build())), f, ensure_ascii=False, indent=1)
                f.write("\n")
            entries.append({"name": name, "type": "template", "file": name + ".json"})
        write_index(bundle, entries)
    return 0
