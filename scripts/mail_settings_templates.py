#!/usr/bin/env python3
"""Writes the templates and atlases of the mailbox, the notice popup, the settings screen and the
credits: resources/Prefabs/Menu/Menu_{Message_Management,Notice,Option,Credits}.json and
resources/Atlas/Atlas_{Mail,Option}.json. The mail and settings atlases copy some sprites from
the common, shop, reward and play atlases, so run it after changing a layout or one of those
sprites, and commit what it writes:

    scripts/mail_settings_templates.py            # writes under resources/
    scripts/mail_settings_templates.py --out DIR  # writes under DIR instead
"""

import copy
import json
import os

from resource_writer import RESOURCES, output_root, write_json

FONT = "Font_GodoM"
DARK = "#3A2A1AFF"
BROWN = "#6B4A2BFF"
WHITE = "#FFFFFFFF"


def node(name, pos=(0, 0), comps=None, children=None, active=True):
    n = {"name": name, "position": [pos[0], pos[1], 0], "components": comps or []}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def sprite(atlas, name, w, h, depth, sliced=True):
    s = {"type": "UISprite", "atlas": atlas, "sprite": name, "width": w, "height": h, "depth": depth}
    if sliced:
        s["spriteType"] = "Sliced"
    return s


def label(w, h, depth, size=30, color=DARK, align="Center", overflow="ShrinkContent", lines=None,
          outline=None, text=""):
    lb = {"type": "UILabel", "text": text, "font": FONT, "fontSize": size, "color": color,
          "effect": "Outline" if outline else "None", "alignment": align, "width": w, "height": h,
          "depth": depth, "overflow": overflow}
    if outline:
        lb["effectColor"] = outline
    if lines:
        lb["maxLines"] = lines
    return lb


def key(k):
    return {"type": "LabelTextKey", "key": k}


def message(target, function, tag, tag_int=None):
    m = {"type": "UIButtonMessage", "target": target, "functionName": function, "tag": tag}
    if tag_int is not None:
        m["tagInt"] = tag_int
    return m


def button(name, pos, w, h, depth, sprite_name, target, function, tag, caption=None, size=30,
           atlas="Atlas_Common", drag=False, extra=None, active=True):
    comps = [sprite(atlas, sprite_name, w, h, depth), {"type": "UIButton"}, message(target, function, tag)]
    if drag:
        comps.append({"type": "UIDragScrollView"})
    children = list(extra or [])
    if caption:
        children.append(node("_lbCaption", (0, 0), [
            label(w - 24, h - 16, depth + 2, size, WHITE, outline="#00000080", lines=1), key(caption)]))
    return node(name, pos, comps, children, active)


def close_button(pos, target, function, tag):
    return node("_btClose", pos, [sprite("Atlas_Common", "Button_Close", 72, 72, 9), {"type": "UIButton"},
                                 message(target, function, tag)])


def title(y, text_key, close, width=440):
    return node("01. Title", (0, y), [], [
        node("_spTitleBG", (0, 0), [sprite("Atlas_Social", "Image_Title_Ribbon", width, 84, 2)]),
        node("_lbTitleText", (0, 2), [label(width - 40, 60, 3, 36, WHITE, outline="#8A4B14FF"), key(text_key)]),
    ] + ([close] if close else []))


# ---------------------------------------------------------------- mailbox

ROW_STEP = 165
MAIL_ROWS = 7
MAIL_CLIP_Y = 40
MAIL_CLIP_H = 786


def mail_row():
    frame = node("_spProfilePanel", (-222, 0), [
        sprite("Atlas_Mail", "Image_Mail_Frame", 120, 120, 3), {"type": "UIButton"},
        message("", "OnClickFunc", "SHOW_PROFILE"), {"type": "UIDragScrollView"}], [
        node("_txProfile", (0, 0), [sprite("Atlas_Social", "Image_Portrait_BG", 100, 100, 4, False)],
             active=False),
        node("_spSorceress", (0, 0), [sprite("Atlas_Mail", "Icon_GIFT", 84, 84, 5, False)], active=False),
        node("PreLoadingCircle", (0, 0), [sprite("Atlas_Social", "Image_Loading_Circle", 48, 48, 6, False)],
             active=False),
    ])
    take = button("_btTake", (222, 0), 130, 120, 6, "Button_Green", "", "OnClickFunc", "TAKE_MESSAGE",
                  drag=True, extra=[
                      node("_spIcon", (0, 18), [sprite("Atlas_Mail", "Icon_GIFT", 56, 56, 7, False)]),
                      node("_lbCaption", (0, -34), [label(116, 40, 8, 26, WHITE, outline="#00000080", lines=1),
                                                    key("Text_Message_Take")]),
                  ])
    return node("Slot_Message", (0, 0), [
        sprite("Atlas_Social", "HUD_Panel_6", 620, 156, 1), {"type": "UITouchArea"}, {"type": "UIDragScrollView"}], [
        frame,
        node("_lbMessage", (10, 0), [label(290, 132, 4, 26, DARK, "Left", lines=3)]),
        take,
        node("_spUnderDottedLine", (0, -80), [sprite("Atlas_Social", "Image_Dotted_Line", 580, 6, 2)], active=False),
    ])


def count_pill(name, x, icon):
    return node(name, (x, 0), [sprite("Atlas_Mail", "Image_Count_Pill", 180, 64, 2)], [
        node("_spIcon", (-60, 0), [sprite("Atlas_Mail", icon, 52, 52, 3, False)]),
        node("_lbText", (22, 0), [label(110, 48, 4, 30, DARK, "Center", lines=1, text="0")]),
    ])


def mailbox():
    clip_top = MAIL_CLIP_Y + MAIL_CLIP_H / 2
    first_row_y = clip_top - 86
    return node("Menu_Message_Management", comps=[{"type": "UIPanel", "depth": 10},
                                                  {"type": "MenuMessageManagement"}], children=[
        node("00. BG", (0, 0), [sprite("Atlas_Common", "Image_Panel_Center_01", 700, 1120, 0)]),
        title(520, "Title_Menu_Message", close_button((318, 30), "../..", "OnClickClose", "CLOSE")),
        node("02. ScrollView", (0, 0), [], [
            node("_spListBG", (0, MAIL_CLIP_Y), [sprite("Atlas_Common", "Image_Panel_Inner_19_01", 652, 800, 1)]),
            node("_pnContents", (0, 0), [
                {"type": "UIPanel", "depth": 11, "clipping": "Clip", "clipCenter": [0, MAIL_CLIP_Y],
                 "clipSize": [636, MAIL_CLIP_H]},
                {"type": "UIScrollView", "movement": "Vertical", "dragEffect": "MomentumAndSpring",
                 "restrictWithinPanel": True}], [mail_row() for _ in range(MAIL_ROWS)]),
            node("_obAnchorContainer", (0, first_row_y + ROW_STEP)),
            node("_spNoneMessage", (0, 80), [sprite("Atlas_Mail", "Image_None_Message", 520, 220, 3)], [
                node("_spMark", (0, 40), [sprite("Atlas_Mail", "Image_Mail_Envelope", 110, 80, 4, False)], [
                    node("_spFlap", (0, 16), [sprite("Atlas_Mail", "Image_Mail_Flap", 104, 44, 5, False)])]),
                node("_lbNoneMessage", (0, -56), [label(460, 70, 5, 30, BROWN, lines=2), key("Text_Message_None")]),
            ], active=False),
        ]),
        node("03. Bottom Panel", (0, -446), [], [
            count_pill("_spCloudCountBG", -226, "Icon_Heart_1"),
            count_pill("_spPresentCountBG", -30, "Icon_GIFT"),
            button("_btAllTake", (210, 0), 240, 88, 5, "Button_Yellow", "../..", "OnClickFunc",
                   "ALL_TAKE_MESSAGE", "Text_Message_Take_All", 30),
        ]),
    ])


# ---------------------------------------------------------------- notice popup

NOTICE_BG_HEIGHT = 820
NOTICE_CLIP_H = NOTICE_BG_HEIGHT - 49


def notice():
    body_y = 20
    return node("Menu_Notice", comps=[{"type": "UIPanel", "depth": 10}, {"type": "MenuNotice"}], children=[
        node("00. Frame", (0, 0), [sprite("Atlas_Common", "Image_Panel_Center_01", 700, 1120, 0)]),
        title(500, "Title_Menu_Notice", close_button((318, 30), "../..", "OnClickClose", "CLOSE_MENU")),
        node("02. Body", (0, body_y), [], [
            node("_spBackground", (0, 0), [sprite("Atlas_Option", "Image_Notice_Paper", 640, NOTICE_BG_HEIGHT, 1)]),
        ]),
        node("04. Content", (0, 0), [], [
            node("_pnContents", (0, 0), [
                {"type": "UIPanel", "depth": 11, "clipping": "Clip", "clipCenter": [0, body_y],
                 "clipSize": [600, NOTICE_CLIP_H]},
                {"type": "UIScrollView", "movement": "Vertical", "dragEffect": "MomentumAndSpring",
                 "restrictWithinPanel": True}], [
                node("_spDragArea", (0, body_y), [
                    sprite("Atlas_Option", "Image_Clear", 600, NOTICE_CLIP_H, 1), {"type": "UITouchArea"},
                    {"type": "UIDragScrollView"}]),
                node("_lbText", (0, body_y + NOTICE_CLIP_H / 2 - 20 - 242), [
                    label(560, 484, 3, 30, DARK, "Left", overflow="ResizeHeight")]),
                node("_txImage", (0, body_y), [sprite("Atlas_Option", "Image_Notice_Picture", 560, 484, 3)], [
                    node("PreLoadingCircle", (0, 0), [
                        sprite("Atlas_Social", "Image_Loading_Circle", 64, 64, 4, False)], active=False),
                ], active=False),
            ]),
        ]),
        node("03. Footer", (0, -480), [], [
            button("_btHide", (-195, 0), 250, 84, 5, "Button_Gray", "../..", "OnClickFunc", "HIDE",
                   "Text_Notice_Hide_Today", 26),
            button("_btEvent", (35, 0), 190, 84, 5, "Button_Blue", "../..", "OnClickFunc", "GO_TO_EVENT",
                   "Text_Notice_Go_To_Event", 28, active=False),
            button("_btConfirm", (235, 0), 170, 84, 5, "Button_Green", "../..", "OnClickFunc", "CONFIRM",
                   "Text_Notice_Confirm", 30),
        ]),
    ])


# ---------------------------------------------------------------- settings

def option_row(y, text_key, control):
    return [node("_lbRow_" + text_key, (-150, y), [label(300, 56, 3, 32, DARK, "Left", lines=1), key(text_key)]),
            control]


def toggle(name, y):
    return node(name, (170, y), [
        sprite("Atlas_Option", "Image_Toggle_Off", 150, 64, 3), {"type": "UITouchArea", "size": [160, 80], "depth": 3},
        {"type": "UIToggle", "checkmark": "_spOn", "startsActive": True},
        message("../..", "OnClickFunc", name.replace("_btToggle_", ""))], [
        node("_spOn", (0, 0), [sprite("Atlas_Option", "Image_Toggle_On", 150, 64, 5)], [
            node("_lbOn", (-28, 0), [label(80, 44, 6, 24, WHITE, lines=1), key("Text_Option_On")]),
            node("_spKnob", (44, 0), [sprite("Atlas_Option", "Image_Toggle_Knob", 52, 52, 7, False)]),
        ]),
        node("_spKnobOff", (-44, 0), [sprite("Atlas_Option", "Image_Toggle_Knob", 52, 52, 4, False)]),
    ])


def option():
    language = node("_plLanguage", (170, -96), [
        sprite("Atlas_Option", "Image_Select_Box", 200, 64, 3),
        {"type": "UITouchArea", "size": [200, 64], "depth": 3},
        {"type": "UIPopupList", "items": ["English", "한국어"], "font": FONT, "fontSize": 28, "rowHeight": 56,
         "atlas": "Atlas_Option", "backgroundSprite": "Image_Select_List", "label": "_lbValue"}], [
        node("_lbValue", (-14, 0), [label(150, 48, 4, 28, DARK, lines=1)]),
        node("_spArrow", (76, 0), [sprite("Atlas_Option", "Image_Select_Arrow", 28, 20, 4, False)]),
    ])
    functions = [("CUSTOMER_SERVICE", "Text_Option_Customer_Service", "Button_Blue"),
                 ("CAFE", "Text_Option_Cafe", "Button_Blue"),
                 ("TUTORIAL", "Text_Option_Tutorial", "Button_Green"),
                 ("COUPON", "Text_Option_Coupon", "Button_Green"),
                 ("CREATE_BY", "Text_Option_Create_By", "Button_Yellow"),
                 ("MEMBER_LEAVE", "Text_Option_Member_Leave", "Button_Red")]
    buttons = []
    for i, (tag, text_key, look) in enumerate(functions):
        x = -150 if i % 2 == 0 else 150
        y = 120 - (i // 2) * 100
        buttons.append(button("_bt_" + tag, (x, y), 270, 84, 5, look, "../..", "OnClickFunc", tag, text_key, 28))
    return node("Menu_Option", comps=[{"type": "UIPanel", "depth": 10}, {"type": "MenuOption"}], children=[
        node("00. BG", (0, 0), [sprite("Atlas_Common", "Image_Panel_Center_01", 700, 1160, 0)]),
        title(540, "Title_Menu_Option", close_button((318, 30), "../..", "OnClickFunc", "CLOSE_MENU")),
        node("05. PlayerPanel", (0, 380), [], [
            node("_spBG", (0, 0), [sprite("Atlas_Common", "Image_Panel_Inner_19_01", 640, 150, 1)]),
            node("_spMark", (-250, 0), [sprite("Atlas_Option", "Image_Player_Mark", 88, 88, 2, False)]),
            node("_lbDesc", (-20, 12), [label(300, 48, 3, 28, DARK, "Left", lines=1), key("Text_Option_Player_Desc")]),
            node("_lbID", (-20, -32), [label(300, 36, 3, 22, BROWN, "Left", lines=1)]),
            button("_btLogout_LOGOUT_KAKAO", (222, 0), 160, 76, 5, "Button_Gray", "../..", "OnClickFunc",
                   "LOGOUT_KAKAO", "Text_Option_Logout", 26, active=False),
            button("_btLogout_LOGOUT_GUEST", (222, 0), 160, 76, 5, "Button_Gray", "../..", "OnClickFunc",
                   "LOGOUT_GUEST", "Text_Option_Logout", 26),
        ]),
        node("06. OptionPanel", (0, 110), [], [
            node("_spBG", (0, 0), [sprite("Atlas_Common", "Image_Panel_Inner_19_01", 640, 330, 1)]),
            *option_row(100, "Text_Option_BGM", toggle("_btToggle_BGM", 100)),
            *option_row(2, "Text_Option_Effect", toggle("_btToggle_EFFECT_BGM", 2)),
            *option_row(-96, "Text_Option_Language", language),
        ]),
        node("07. FunctionPanel", (0, -300), [], buttons + [
            node("_lbVersion", (0, -200), [label(500, 40, 3, 24, BROWN, lines=1)]),
        ]),
    ])


# ---------------------------------------------------------------- credits

CREDITS = [
    ("Text_Credits_Role_Direction", ["Hana Seo"]),
    ("Text_Credits_Role_Design", ["Minjun Park", "Clara Evans"]),
    ("Text_Credits_Role_Programming", ["Jiwoo Kim", "Daniel Reyes", "Sora Lee"]),
    ("Text_Credits_Role_Art", ["Yuna Choi", "Theo Martin"]),
    ("Text_Credits_Role_Sound", ["Eunji Han"]),
    ("Text_Credits_Role_Quality", ["Noah Brooks", "Seojin Yoon"]),
    ("Text_Credits_Role_Thanks", ["Every player who shares a stage"]),
]


def credits():
    clip_y, clip_h = -10, 820
    entries = []
    y = clip_y + clip_h / 2 - 60
    for role, names in CREDITS:
        entries.append(node("_lbRole", (0, y), [label(520, 50, 3, 32, "#8A4B14FF", lines=1), key(role)]))
        y -= 56
        for person in names:
            entries.append(node("_lbName", (0, y), [label(520, 44, 3, 30, DARK, lines=1, text=person)]))
            y -= 48
        y -= 40
    entries.append(node("_lbEnd", (0, y - 10), [label(520, 50, 3, 28, BROWN, lines=2), key("Text_Credits_End")]))
    return node("Menu_Credits", comps=[{"type": "UIPanel", "depth": 10}, {"type": "MenuCredits"}], children=[
        node("00. BG", (0, 0), [sprite("Atlas_Common", "Image_Panel_Center_01", 660, 1040, 0)]),
        title(470, "Title_Menu_Credits", close_button((298, 30), "../..", "OnClickClose", "CLOSE")),
        node("02. Content", (0, 0), [], [
            node("_spListBG", (0, clip_y), [sprite("Atlas_Common", "Image_Panel_Inner_19_01", 600, clip_h + 16, 1)]),
            node("_pnContents", (0, 0), [
                {"type": "UIPanel", "depth": 11, "clipping": "Clip", "clipCenter": [0, clip_y],
                 "clipSize": [584, clip_h]},
                {"type": "UIScrollView", "movement": "Vertical", "dragEffect": "MomentumAndSpring",
                 "restrictWithinPanel": True}], [
                node("_spDragArea", (0, clip_y), [sprite("Atlas_Option", "Image_Clear", 584, clip_h, 1),
                                                  {"type": "UITouchArea"}, {"type": "UIDragScrollView"}]),
            ] + entries),
        ]),
    ])


# ---------------------------------------------------------------- atlases

def load_sprites(atlas):
    with open(os.path.join(RESOURCES, "Atlas", atlas + ".json"), encoding="utf-8") as f:
        return json.load(f)["sprites"]


def rr(fill, border, size, radius=14, slice_=None, glyph=None, glyph_color=None, scale=None, width=3):
    s = {"shape": "RoundedRect", "fill": fill, "size": list(size), "border": border, "borderWidth": width,
         "radius": radius}
    if slice_:
        s["slice"] = [slice_] * 4
    if glyph:
        s["glyph"] = glyph
    if glyph_color:
        s["glyphColor"] = glyph_color
    if scale:
        s["glyphScale"] = scale
    return s


def mail_atlas():
    common, shop, reward = load_sprites("Atlas_Common"), load_sprites("Atlas_Shop"), load_sprites("Atlas_Reward")
    sprites = {}
    for i in range(1, 16):
        name = "Icon_Item_%02d" % i
        if name in common:
            sprites[name] = copy.deepcopy(common[name])
    for name in ("Icon_Heart_1", "Icon_Coin_1", "Icon_COIN", "Icon_DIAMOND"):
        sprites[name] = copy.deepcopy(common[name])
    # A mailed booster shows the same picture as in the shop.
    for name in ("Icon_Item_200", "Icon_Item_210", "Icon_Item_220"):
        sprites[name] = copy.deepcopy(shop[name])
    for n in (230, 240, 250, 260, 270):
        sprites["Icon_Roulette_Item_%d" % n] = copy.deepcopy(reward["Icon_Roulette_Item_%d" % n])
    sprites["Icon_Roulette_Item_280"] = rr("#4FB0E8", "#FFFFFF", (140, 140), 28, 24, "x2", "#FFFFFF", 0.5, 5)
    sprites["Icon_CLOUD_SLOT"] = {"shape": "Ellipse", "fill": "#FF7A93", "size": [56, 56], "border": "#A0213A",
                                  "borderWidth": 3, "glyph": "\u2665", "glyphColor": "#FFFFFF"}
    sprites["Icon_GIFT"] = rr("#E8596E", "#F5C842", (56, 56), 10, None, "+", "#FFFFFF", None, 4)
    sprites["Icon_FRIEND"] = {"shape": "Ellipse", "fill": "#5BB8F0", "size": [56, 56], "border": "#2A6E9E",
                              "borderWidth": 3, "glyph": "+1", "glyphColor": "#FFFFFF", "glyphScale": 0.45}
    sprites["Image_Mail_Frame"] = rr("#FFFDF6", "#D8B06A", (120, 120), 20, 22, None, None, None, 4)
    sprites["Image_None_Message"] = rr("#FFF7E2", "#E3C58C", (160, 120), 26, 28)
    sprites["Image_Mail_Envelope"] = rr("#F5C842", "#B8860B", (110, 80), 10, None, None, None, None, 4)
    sprites["Image_Mail_Flap"] = {"shape": "Triangle", "fill": "#E0A82E", "size": [104, 44], "border": "#B8860B",
                                  "borderWidth": 3, "rotation": 180}
    sprites["Image_Count_Pill"] = rr("#FFF7E2", "#D8B06A", (180, 64), 30, 30)
    return {"sprites": sprites}


def option_atlas():
    play = load_sprites("Atlas_Play")
    sprites = {
        "Image_Toggle_On": copy.deepcopy(play["Image_Toggle_On"]),
        "Image_Toggle_Off": copy.deepcopy(play["Image_Toggle_Off"]),
        "Image_Toggle_Knob": {"shape": "Ellipse", "fill": "#FFFFFF", "size": [52, 52], "border": "#C8C8D0",
                              "borderWidth": 2},
        "Image_Select_Box": rr("#FFFFFF", "#B08B57", (200, 64), 14, 16),
        "Image_Select_List": rr("#FFFDF6", "#B08B57", (200, 120), 12, 14),
        "Image_Select_Arrow": {"shape": "Triangle", "fill": "#8A4B14", "size": [28, 20], "rotation": 180},
        "Image_Player_Mark": {"shape": "Ellipse", "fill": "#FFE7A8", "size": [88, 88], "border": "#D9A441",
                              "borderWidth": 4, "glyph": "ID", "glyphColor": "#8A4B14", "glyphScale": 0.4},
        "Image_Notice_Paper": rr("#FFFDF6", "#D8B06A", (160, 160), 22, 26, None, None, None, 4),
        "Image_Notice_Picture": rr("#EDE4D2", "#D8B06A", (160, 120), 12, 14),
        "Image_Clear": {"shape": "Rect", "fill": "#00000000", "size": [8, 8]},
    }
    # The switches' words come from the language table, not from the picture.
    for name in ("Image_Toggle_On", "Image_Toggle_Off"):
        for field in ("glyph", "glyphColor", "glyphScale"):
            sprites[name].pop(field, None)
    return {"sprites": sprites}


if __name__ == "__main__":
    out = output_root(__doc__)
    write_json(out, "Prefabs/Menu/Menu_Message_Management.json", mailbox())
    write_json(out, "Prefabs/Menu/Menu_Notice.json", notice())
    write_json(out, "Prefabs/Menu/Menu_Option.json", option())
    write_json(out, "Prefabs/Menu/Menu_Credits.json", credits())
    write_json(out, "Atlas/Atlas_Mail.json", mail_atlas())
    write_json(out, "Atlas/Atlas_Option.json", option_atlas())
