#!/usr/bin/env python3
"""Writes the object templates of the login screens (login window, server selection, server cell), the
settings panel with its rename and head-icon popups, and the common text-input popup, laid out for
1280x720, with their entries in the bundle indexes. Run from anywhere; it rewrites only its own files
and index entries."""
import json
import os
import sys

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


# ---------------------------------------------------------------- login

def login_window():
    notice = ("抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n"
              "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。")
    return panel_root("LoginUICtr", "LoginUICtr", [image(INK)], [
        stretch("bg", [image([0.14, 0.16, 0.22, 1], raycast=False)], [
            node("mountain", rect((0, -220), (1280, 280), (0.5, 0.5)), [image([0.18, 0.22, 0.26, 1], raycast=False)]),
        ]),
        node("logo", rect((0, 150), (480, 200)), [image(WHITE, "logo", False, (480, 200))]),
        node("btnEnter", rect((0, -120), (1280, 300)), [image(CLEAR), button()], [
            label("texEnter", "点击进入江湖", (0, 0), (600, 70), 40, PAPER),
        ]),
        label("texResVersion", "资源版本:v.", (-20, 16), (400, 36), 20, GREY, 5, (1, 0), pivot=(1, 0)),
        node("Text", rect((0, 40), (1100, 60), (0.5, 0)), [text(notice, 18, GREY, 4)]),
    ])


def server_select():
    server_list = node("goServerSelect", rect((0, 0), (0, 0), (0, 0), (1, 1)), [image(DIM), button()], [
        body("listBg", rect((0, 0), (880, 520)), [button()], [
            label("listTitle", "选择服务器", (0, 220), (400, 50), 32, PAPER),
            btn("btnAll", "全部服务器", (-320, 150), (200, 56), GOLD, "allText", 24, PAPER, "normal"),
            btn("btnLate", "最近登录", (-320, 80), (200, 56), GOLD, "lateText", 24, PAPER, "normal"),
            grid_scroll((110, -30), (620, 400), 10, (300, 40), (8, 4), 2, (6, 6, 6, 4)),
        ]),
    ], active=False)
    third = node("thirdPartyLogin", rect((0, -40), (760, 260)), [], [
        node("btnEnter", rect((0, 60), (420, 80)), [sliced("btnNormal"), button()], [
            label("texEnter", "点击登录", (0, 0), (400, 70), 32, PAPER)]),
        btn("thirdLoginBtn1", "账号", (-240, -60), (200, 64), PAPER, "Text", 24, PAPER),
        btn("thirdLoginBtn2", "苹果", (0, -60), (200, 64), PAPER, "Text", 24, PAPER),
        btn("thirdLoginBtn3", "谷歌", (240, -60), (200, 64), PAPER, "Text", 24, PAPER),
    ], active=False)
    create = node("creatHero", rect((0, -10), (760, 300)), [], [
        label("createTitle", "创建角色", (0, 110), (400, 50), 32, PAPER),
        input_field("InputName", (0, 30), (480, 64), "Placeholder", "请输入您的游戏名字"),
        btn("BtnCreat", "创建角色", (0, -80), (300, 76), GOLD, "Text", 30, PAPER),
    ], active=False)
    main_panel = body("panel", rect((0, -10), (760, 540)), [], [
        label("selectTitle", "登录", (0, 225), (400, 50), 32, PAPER),
        label("userLabel", "账号", (-300, 120), (90, 64), 26, PAPER),
        input_field("InputUserName", (40, 120), (480, 64), "Placeholder1", "输入账号"),
        label("pwdLabel", "密码", (-300, 40), (90, 64), 26, PAPER),
        input_field("InputPwd", (40, 40), (480, 64), "Placeholder2", "输入密码", password=True),
        node("btnServerSelect", rect((40, -50), (480, 64)), [image([0.35, 0.28, 0.22, 1]), button()], [
            label("texNowServerName", " ", (-20, 0), (400, 64), 28, PAPER, 3),
            label("changeServer", "选服", (190, 0), (90, 64), 24, GOLD),
        ]),
        label("serverLabel", "服务器", (-300, -50), (110, 64), 26, PAPER),
        btn("BtnLogin", "进入游戏", (0, -160), (320, 80), GOLD, "loginText", 32, PAPER),
        create,
        third,
    ])
    return panel_root("ServerSelectUICtr", "ServerSelectUICtr", [image(CLEAR)], [
        main_panel,
        btn("btnActivity", "公告", (-560, 300), (120, 56), PAPER, "activityText", 24, PAPER),
        btn("btnGrading", "适龄提示", (-560, 230), (120, 56), PAPER, "gradingText", 20, PAPER),
        btn("btnChangeUser", "账号", (560, 300), (120, 56), PAPER, "accountText", 24, PAPER),
        btn("btnPro", "隐私政策", (560, -320), (140, 44), CLEAR, "proText", 20, PAPER, active=False),
        server_list,
    ])


def server_item():
    return node("ServerItem", rect((0, 0), (300, 40)), [{"type": "ServerItem"}], [
        node("imgState", rect((0, 0), (0, 0), (0, 0), (1, 1)), [image(WHITE, "state3", True, (300, 40)), button()]),
        node("texName", rect((0, 0), (-24, 0), (0, 0), (1, 1)), [text("", 24, PAPER, 3)]),
    ])


# ---------------------------------------------------------------- settings

def setting_panel():
    def row_button(name, tname, t, pos):
        return btn(name, t, pos, (180, 72), GOLD, tname, 28, PAPER)

    def toggle(name, t, pos):
        return node(name, rect(pos, (240, 60)), [image(CLEAR), {"type": "Toggle", "values": {
            "isOn": True, "graphic": {"path": "box/check", "component": "Image"}}}], [
            node("box", rect((-90, 0), (48, 48)), [image(WHITE, "checkBox", True, (48, 48))], [
                node("check", rect((0, 0), (32, 32)), [image(RED, raycast=False)])]),
            label("Label", t, (30, 0), (160, 60), 28, PAPER, 3),
        ])

    return panel_root("SettingUICtr", "SettingUICtr", [image(DIM)], [
        body("bg", rect((0, 0), (860, 500)), [], [
            label("titleText", "设置", (0, 210), (300, 56), 36, PAPER),
            btn("btnClose", "关闭", (380, 210), (80, 56), RED, "closeText", 24, WHITE),
            node("btnHeadBg", rect((-300, 90), (140, 140)), [image(FIELD), button()], [
                node("imgHead", rect((0, 0), (120, 120)), [image(WHITE, raycast=False)])]),
            label("nameLabel", "名字", (-140, 120), (100, 50), 26, GREY, 3),
            label("texName", "", (20, 120), (300, 50), 30, PAPER, 3),
            btn("btnChangeName", "改名", (300, 120), (160, 56), GOLD, "changeNameText", 24, PAPER),
            btn("btnChangeIcon", "更换头像", (300, 50), (160, 56), GOLD, "changeIconText", 24, PAPER),
            toggle("togMusic", "音乐", (-200, -50)),
            toggle("togEffect", "音效", (160, -50)),
            row_button("btnReward", "rewardText", "兑换码", (-300, -170)),
            row_button("btnActivity", "activityText", "公告", (-100, -170)),
            row_button("btnExit", "exitText", "账号", (100, -170)),
            row_button("btnHelp", "helpText", "帮助", (300, -170)),
        ]),
    ])


def change_name():
    return panel_root("SettingChangeNameUICtr", "SettingChangeNameUICtr", [], [
        body("bg", rect((0, 0), (640, 360)), [], [
            label("title", "改名", (0, 130), (300, 50), 32, PAPER),
            input_field("InputName", (0, 40), (480, 64), "Placeholder", "输入名字"),
            node("goUse", rect((0, -40), (300, 50)), [], [
                node("imgDiamond", rect((-60, 0), (40, 40)), [image(WHITE, "diamondIcon", False, (40, 40))]),
                label("texPrice", "100", (20, 0), (120, 50), 28, PAPER, 3),
            ]),
            btn("btnChange", "确定修改", (0, -120), (260, 72), GOLD, "changeText", 28, PAPER),
        ]),
    ], size=(640, 360), full=False)


def change_icon():
    return panel_root("SettingChangeIconUICtr", "SettingChangeIconUICtr", [], [
        body("bg", rect((0, 0), (720, 560)), [], [
            label("titleText", "更换头像", (0, 240), (300, 56), 32, PAPER),
            grid_scroll((0, -30), (620, 440), 101, (135, 135), (14, 14), 4, (10, 10, 10, 10)),
        ]),
    ], size=(720, 560), full=False)


def change_icon_item():
    return node("ChangeIconItem", rect((0, 0), (135, 135)), [{"type": "ChangeIconItem"}], [
        node("frame", rect((0, 0), (0, 0), (0, 0), (1, 1)), [image(WHITE, "headFrame", False, (135, 135))]),
        node("imgIcon", rect((0, 0), (120, 120)), [image(WHITE), button()]),
    ])


def input_panel():
    return panel_root("InputPanelCtr", "InputPanelCtr", [], [
        body("bg", rect((0, 0), (640, 320)), [], [
            input_field("input", (0, 50), (500, 64), "placeholder", ""),
            btn("confirmBtn", "确定", (0, -80), (240, 72), GOLD, "confirmText", 28, PAPER),
        ]),
    ], size=(640, 320), full=False)


# ---------------------------------------------------------------- writing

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


PANELS = {
    "login/prefab": [("LoginUICtr", login_window), ("ServerSelectUICtr", server_select), ("ServerItem", server_item)],
    "game/prefab": [("SettingUICtr", setting_panel), ("SettingChangeNameUICtr", change_name),
                    ("SettingChangeIconUICtr", change_icon), ("ChangeIconItem", change_icon_item)],
    "common/prefab": [("InputPanelCtr", input_panel)],
}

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


def main():
    for bundle, panels in PANELS.items():
        entries = []
        for name, build in panels:
            with open(os.path.join(ROOT, bundle, name + ".json"), "w", encoding="utf-8") as f:
                json.dump(root_paths(build()), f, ensure_ascii=False, indent=1)
                f.write("\n")
            entries.append({"name": name, "type": "template", "file": name + ".json"})
        write_index(bundle, entries)
    return 0


if __name__ == "__main__":
    sys.exit(main())
