#!/usr/bin/env python3
"""Writes the object templates of the login screens (login window, server selection, server cell), the
settings panel with its rename and head-icon popups, and the common text-input popup, laid out for
1280x720, with their entries in the bundle indexes. Run from anywhere; it rewrites only its own files
and index entries."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from panel_kit import (CLEAR, DIM, FIELD, GOLD, GREY, INK, PAPER, RED, WHITE, body, btn, button, grid_scroll,  # noqa: E402
                       image, input_field, label, node, panel_root, rect, sliced, stretch, text, write_panels)
# Older tools still import the shared helpers from this module.
from panel_kit import *  # noqa: E402,F401,F403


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


PANELS = {
    "login/prefab": [("LoginUICtr", login_window), ("ServerSelectUICtr", server_select), ("ServerItem", server_item)],
    "game/prefab": [("SettingUICtr", setting_panel), ("SettingChangeNameUICtr", change_name),
                    ("SettingChangeIconUICtr", change_icon), ("ChangeIconItem", change_icon_item)],
    "common/prefab": [("InputPanelCtr", input_panel)],
}


def main():
    return write_panels(PANELS)


if __name__ == "__main__":
    sys.exit(main())
