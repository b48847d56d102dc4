#!/usr/bin/env python3
"""Writes the result screen's template (with its stage leaderboard strip) and its atlas.

Two tabs of fifteen button places each and six leaderboard slots are many repeated lines by
hand, so they are generated here. Run it after changing the layout and commit what it writes:

    scripts/result_templates.py            # writes under resources/
    scripts/result_templates.py --out DIR  # writes under DIR instead
"""

from resource_writer import output_root, write_json

FONT = "Font_GodoM"
ATLAS = "Atlas_Result"
SLOT_W, SLOT_H = 200, 200
SLOT_COUNT = 6
# The list is three cards and their gaps wide: at rest it cuts none of them.
STRIP_CLIP = (3 * SLOT_W + 2 * 10, 214)


def node(name, position=(0, 0), components=(), children=(), active=True):
    out = {"name": name}
    if not active:
        out["active"] = False
    out["position"] = [position[0], position[1], 0]
    if components:
        out["components"] = list(components)
    if children:
        out["children"] = list(children)
    return out


def sprite(name, w, h, depth, atlas=ATLAS, sliced=False):
    out = {"type": "UISprite", "atlas": atlas, "sprite": name, "width": w, "height": h, "depth": depth}
    if sliced:
        out["spriteType"] = "Sliced"
    return out


def label(w, h, depth, size, color, key=None, effect="None", effect_color=None, alignment="Center", text=""):
    out = [{"type": "UILabel", "text": text, "font": FONT, "fontSize": size, "color": color, "effect": effect,
            "alignment": alignment, "width": w, "height": h, "depth": depth, "overflow": "ShrinkContent"}]
    if effect_color:
        out[0]["effectColor"] = effect_color
    if key:
        out.append({"type": "LabelTextKey", "key": key})
    return out


def button(tag, art, w, h, depth, extra=()):
    return [sprite(art, w, h, depth, sliced=True), {"type": "UIButton"},
            {"type": "UIButtonMessage", "functionName": "OnClickFunc", "tag": tag}] + list(extra)


def title(key, w, depth, size=34, color="#FFFFFFFF", outline="#00000066", at=(0, 0)):
    return node("_lbTitle", at, label(w, 56, depth, size, color, key, "Outline", outline))


def price(depth, icon="Icon_Diamond"):
    return node("_wgPrice", (150, 0), [sprite("Blank", 120, 50, depth)], [
        node("_spIcon", (-32, 0), [sprite(icon, 40, 40, depth + 1)]),
        node("_lbValue", (18, 0), label(70, 44, depth + 1, 30, "#FFFFFFFF", None, "Outline", "#00000088",
                                        "Left")),
    ])


def result_button(tag, art, at, w, h, key, with_price=False, tag_text=None):
    children = [title(key, w - (200 if with_price else 40), 24)]
    if with_price:
        children.append(price(24))
    return node("_bt_" + tag, at, button(tag_text or tag, art, w, h, 22), children, active=False)


def star_place(i, x, y):
    n = "%02d" % i
    # The glow loops its clip once the star has landed; the star pops in by its scale and turn,
    # which the screen starts itself, so neither plays on start.
    glow = [{"type": "SheetSprite", "atlas": ATLAS, "sprite": "Image_Result_Star_Effect_0", "sortingOrder": 13},
            {"type": "SpriteAnimator", "library": "Clips/Result", "clip": "Result_Star_Effect"}]
    pop_in = [{"type": "TweenScale", "from": [2.4, 2.4, 1], "to": [1, 1, 1], "duration": 0.35,
               "method": "EaseOutBack", "playOnStart": False},
              {"type": "TweenRotation", "from": -160, "to": 0, "duration": 0.35, "method": "EaseOutCubic",
               "playOnStart": False}]
    return [
        node("_spStar_Empty_" + n, (x, y), [sprite("Image_Result_Star_Empty", 130, 130, 14)]),
        node("_spStar_Effect_" + n, (x, y), glow, active=False),
        node("_spStar_" + n + "_Enable", (x, y), [sprite("Image_Result_Star", 130, 130, 15)] + pop_in,
             active=False),
    ]


def bonus_row(name, y, caption_key, icon, with_count):
    children = [
        node("_spRowBG", (0, 0), [sprite("Image_Result_Row", 520, 50, 13, sliced=True)]),
        node("_spIcon", (-228, 0), [sprite(icon, 40, 40, 14)]),
        node("_lbCaption", (-60, 0), label(280, 44, 14, 28, "#5A3D1EFF", caption_key, alignment="Left")),
        node("_lbRatio", (190, 0), label(130, 44, 14, 30, "#D2522BFF", alignment="Right")),
    ]
    if with_count:
        children.append(node("_lbCount", (70, 0), label(80, 44, 14, 30, "#5A3D1EFF")))
    return node(name, (0, y), [], children)


def result_tab():
    stars = []
    for i, (x, y) in enumerate([(-160, 0), (0, 26), (160, 0)]):
        stars += star_place(i, x, y)
    animator = node("_obMainAnimator", (0, 0), [], [
        node("_obStage", (0, 536), [], [
            node("_spTitle", (0, 0), [sprite("Image_Result_Ribbon", 470, 112, 14, sliced=True)]),
            node("_lbStageText", (-66, 6), label(200, 60, 15, 40, "#FFFFFFFF", "TEXT_GAME_READY_STAGE", "Outline",
                                                   "#7A3B0BFF", "Right")),
            node("_lbStage", (100, 6), label(120, 60, 15, 46, "#FFF3B0FF", None, "Outline", "#7A3B0BFF", "Left")),
        ]),
        # The figure stands on its pedestal between the stars and the bonus rows.
        node("_obMonster", (75, 341), [], [
            node("_spPedestal", (-75, -191), [sprite("Image_Result_Pedestal", 260, 60, 13)]),
            node("_ResultMonster", (0, 0), []),
        ]),
        node("_obCloud", (0, 170), [], [node("_lbValue", (0, 0), label(300, 40, 14, 28, "#5A3D1EFF"))]),
        bonus_row("_obTurn", 110, "TEXT_RESULT_STAR_BONUS", "Image_Result_Star_Small", True),
        bonus_row("_obCombo", 50, "TEXT_RESULT_CARD_BONUS", "Image_Result_Card_Small", False),
        node("_obScore", (0, -4), [], [
            node("_spScoreTitle", (0, 0), [sprite("Image_Result_Divider", 460, 8, 13)]),
            node("_lbScore", (0, 0), label(300, 40, 14, 30, "#5A3D1EFF")),
        ]),
    ])
    reward = node("_obRewardItem", (0, -140), [], [
        node("_spIconBG", (-190, 0), [sprite("Image_Result_Reward_BG", 120, 120, 13)], [
            node("_spIcon", (0, 0), [sprite("Unit_ICON_GOLD_KEY", 84, 84, 14)]),
        ]),
        node("_spTitleBG", (60, 0), [sprite("Image_Result_Reward_Title", 330, 100, 13, sliced=True)], [
            node("_lbTitle", (0, 0), label(300, 88, 14, 26, "#5A3D1EFF")),
        ]),
    ], active=False)
    subtitle = node("_spSubtitle", (0, -52), [sprite("Image_Result_Subtitle", 460, 60, 14, sliced=True)], [
        title(None, 430, 15, 28, "#FFFFFFFF", "#8A5A12FF"),
    ], active=False)
    buttons = [
        result_button("CONTINUE", "Button_Result_Green", (0, -290), 360, 100, "TEXT_RESULT_CONTINUE"),
        # The star nodes carry the continue and restart tags: a clear without a record or a full
        # three stars still goes on to the next stage or plays the stage again for more stars.
        result_button("STAR_CONTINUE", "Button_Result_Green", (130, -290), 250, 100, "TEXT_RESULT_CONTINUE",
                      tag_text="CONTINUE"),
        result_button("STAR_RESTART", "Button_Result_Yellow", (-130, -290), 250, 100, "TEXT_RESULT_RESTART",
                      tag_text="RESTART"),
    ]
    return node("_obResult", (0, 0), [], [
        node("_spBG", (0, 120), [sprite("Image_Result_Panel", 660, 940, 10, sliced=True)]),
        node("_spInner", (0, 190), [sprite("Image_Result_Inner", 600, 560, 11, sliced=True)]),
        node("_obStar", (0, 400), [], stars),
        animator, reward, subtitle,
    ] + buttons, active=False)


def failed_tab():
    drop = node("_spWaterDrop", (0, 0), [sprite("Image_Result_Drop", 190, 190, 13)], [
        node("_spStaff", (0, 0), [sprite("Image_Result_Bubble_Staff", 110, 110, 14)], active=False),
        node("_spTurn", (0, 0), [sprite("Image_Result_Bubble_Turn", 110, 110, 14)], active=False),
        node("_spTime", (0, 0), [sprite("Image_Result_Bubble_Time", 110, 110, 14)], active=False),
    ])
    buttons = [
        node("_bt_CLOSE", (286, 488), button("CLOSE", "Button_Result_Close", 84, 84, 22), active=False),
        result_button("ADD_TURN", "Button_Result_Green", (0, 10), 420, 100, None, True),
        result_button("REVERT_TURN", "Button_Result_Green", (0, 10), 420, 100, "TEXT_RESULT_REVERT_TURN", True),
        result_button("RESTART", "Button_Result_Yellow", (0, -110), 420, 100, "TEXT_RESULT_RESTART"),
        result_button("ADD_FREE_TURN", "Button_Result_Blue", (0, -230), 420, 100, None),
        result_button("BIG_RESTART", "Button_Result_Yellow", (0, -50), 460, 130, "TEXT_RESULT_RESTART"),
    ]
    return node("_obFailed", (0, 0), [], [
        node("_spBG", (0, 120), [sprite("Image_Result_Panel_Failed", 660, 860, 10, sliced=True)]),
        node("_spSubtitle", (0, 490), [sprite("Image_Result_Ribbon_Failed", 500, 112, 14, sliced=True)], [
            title(None, 440, 15, 36, "#FFFFFFFF", "#3B2A6BFF", at=(0, 6)),
        ]),
        node("_obTurn", (0, 300), [], [drop]),
        node("_obScore", (0, 170), [], [
            node("_spScoreTitle", (0, 0), [sprite("Image_Result_Divider", 460, 8, 13)]),
            node("_lbScore", (0, 0), label(300, 40, 14, 30, "#5A3D1EFF")),
        ]),
        node("_obCoin", (0, 110), [sprite("Image_Result_Row", 260, 54, 13, sliced=True)], [
            node("_spIcon", (-96, 0), [sprite("Icon_Coin", 42, 42, 14)]),
            node("_lbPrice", (16, 0), label(180, 44, 14, 30, "#5A3D1EFF")),
        ]),
    ] + buttons, active=False)


def rank_slot(i):
    star_children = [node("_spStar_%d" % s, (-36 + 36 * s, 0), [sprite("Image_Result_Star_Small", 32, 32, 25)],
                          active=False) for s in range(3)]
    content = node("_wgContent", (0, 0), [
        sprite("Image_Panel_Center_00", SLOT_W, SLOT_H, 20, sliced=True),
        {"type": "UITouchArea"}, {"type": "UIDragScrollView"}], [
        node("_spRanking", (-72, 72), [sprite("Image_Rank_Badge", 48, 48, 24)], active=False),
        node("_lbRanking", (-70, 72), label(60, 44, 25, 32, "#FFF3B0FF", None, "Outline", "#00000099")),
        node("_wgStar", (28, 72), [sprite("Blank", 110, 34, 24)], star_children),
        node("_spProfileBG", (0, 24), [sprite("Image_Profile_BG", 84, 84, 21)]),
        node("_txProfile", (0, 24), [{"type": "UITexture", "width": 76, "height": 76, "depth": 22,
                                      "placeholderAtlas": ATLAS, "placeholderSprite": "Image_Profile_BG"}],
             active=False),
        node("_spImagePanel", (0, 24), [sprite("Image_Profile_Frame", 90, 90, 23)]),
        node("_lbNick", (0, -34), label(184, 36, 24, 26, "#FFFFFFFF", None, "Outline", "#00000099")),
        node("_lbScore", (0, -58), label(184, 30, 24, 24, "#FFE58AFF")),
        # The lowest line stays clear of the card's rim.
        node("_spWorldGrade", (-60, -80), [sprite("Image_Grade_13", 24, 24, 24)], active=False),
        node("_lbClearDesc", (0, -80), label(170, 26, 24, 18, "#D8E6FFFF")),
    ])
    return node("_obSlot_%d" % i, (0, 0), [sprite("Blank", SLOT_W, SLOT_H, 19)],
                [content])


def ranking_strip():
    dots = node("_obDot", (0, -118), [], [node("_wgDefualt", (0, 0), [sprite("Blank", 10, 10, 30)])] +
                [node("_spDot_%02d" % d, (-20 + 20 * d, 0), [sprite("Image_Rank_Dot", 12, 12, 30)]) for d in range(3)],
                active=False)
    sub = node("_pnSub", (0, 0), [{"type": "UIPanel", "depth": 14}], [
        node("_spSubBG", (0, 0), [sprite("Image_Rank_Strip_BG", 680, 220, 1, sliced=True)]),
        node("_spLoading", (0, 0), [sprite("Image_Rank_Loading", 72, 72, 3)]),
        node("_lbNoRecord", (0, 0), label(600, 120, 3, 30, "#FFFFFFFF", None, "Outline", "#00000088"),
             active=False),
        node("_btReset", (290, 80), button("RESET", "Button_Rank_Small", 70, 50, 5), active=False),
        node("_btQuestion", (290, 80), button("QUESTION", "Button_Rank_Small", 50, 50, 5), active=False),
        node("_btMineRanking", (290, -80), button("MINE_RANKING", "Button_Rank_Small", 70, 50, 5) +
             [{"type": "UIAnchor", "side": "Center", "pixelOffset": [0, 22.5], "runOnlyOnce": True}],
             active=False),
    ])
    main = node("_pnMain", (0, 0), [
        {"type": "UIPanel", "depth": 13, "clipping": "Clip", "clipCenter": [0, 0], "clipSize": list(STRIP_CLIP)},
        {"type": "UIScrollView", "movement": "Horizontal", "dragEffect": "MomentumAndSpring",
         "restrictWithinPanel": True}], [rank_slot(i) for i in range(SLOT_COUNT)] + [
        node("_wgDefaultContainer", (0, 0), [sprite("Blank", 4, 4, 18)])])
    return node("Pre_Stage_Ranking", (0, 0), [{"type": "StageRanking", "defaultSortMine": True}], [
        dots, sub, main])


def screen():
    ranking = node("_obRanking", (0, -540), [], [
        node("_spRankingBG", (0, 0), [sprite("Image_Rank_Strip_BG", 700, 236, 9, sliced=True)]),
        node("_obRankingSlotParent", (0, 0), [], [ranking_strip()]),
    ])
    contents = node("02. ResultContents", (0, 0), [{"type": "UIPanel", "depth": 11}],
                    [result_tab(), failed_tab(), ranking])
    return {
        "name": "Menu_Game_End",
        "layer": 9,
        "components": [{"type": "UIPanel", "depth": 12}, {"type": "MenuGameEnd"}],
        "children": [
            node("ClickPrevention", (0, 0), [{"type": "UIPanel", "depth": 9, "alpha": 0}], [
                node("_spDim", (0, 0), [sprite("Image_Result_Dim", 2000, 3000, 0), {"type": "UITouchArea"}]),
            ]),
            node("MainObject", (0, 40), [], [contents]),
        ],
    }


def shape(kind, fill, size, border=None, width=None, radius=None, glyph=None, glyph_color=None, scale=None,
          slice_=None):
    out = {"shape": kind, "fill": fill, "size": list(size)}
    if border:
        out["border"] = border
        out["borderWidth"] = width or 3
    if radius:
        out["radius"] = radius
    if glyph:
        out["glyph"] = glyph
        out["glyphColor"] = glyph_color or "#FFFFFF"
        out["glyphScale"] = scale or 0.5
    if slice_:
        out["slice"] = [slice_] * 4
    return out


def atlas():
    s = {
        "Blank": shape("Rect", "#00000000", (8, 8)),
        "Image_Result_Dim": shape("Rect", "#0B1026C0", (8, 8)),
        "Image_Result_Panel": shape("RoundedRect", "#FFF4DA", (160, 160), "#E0A84A", 8, 40, slice_=48),
        "Image_Result_Panel_Failed": shape("RoundedRect", "#F1ECFA", (160, 160), "#8C7BC8", 8, 40, slice_=48),
        "Image_Result_Inner": shape("RoundedRect", "#FFE9B8", (120, 120), "#F0C878", 4, 30, slice_=34),
        "Image_Result_Ribbon": shape("RoundedRect", "#F28B2C", (200, 100), "#FFFFFF", 5, 40, slice_=44),
        "Image_Result_Ribbon_Failed": shape("RoundedRect", "#7B68C8", (200, 100), "#FFFFFF", 5, 40, slice_=44),
        "Image_Result_Star": shape("Star", "#FFD23F", (128, 128), "#C8860A", 5),
        "Image_Result_Star_Empty": shape("Star", "#D9CDB4", (128, 128), "#B2A386", 4),
        "Image_Result_Star_Effect": shape("Ellipse", "#FFF1A866", (128, 128), "#FFE06A99", 4),
        # The glow clip's frames (Clips/Result.json): it swells and fades.
        "Image_Result_Star_Effect_0": shape("Ellipse", "#FFF1A870", (170, 170), "#FFE06AA0", 4),
        "Image_Result_Star_Effect_1": shape("Ellipse", "#FFF1A858", (190, 190), "#FFE06A88", 4),
        "Image_Result_Star_Effect_2": shape("Ellipse", "#FFF1A840", (210, 210), "#FFE06A70", 4),
        "Image_Result_Star_Small": shape("Star", "#FFD23F", (40, 40), "#C8860A", 2),
        "Image_Result_Card_Small": shape("RoundedRect", "#5BA8E8", (32, 40), "#2D5E8A", 2, 6, "◆", "#FFFFFF", 0.6),
        "Image_Result_Row": shape("RoundedRect", "#FFF8E8", (80, 50), "#E8C88A", 2, 22, slice_=24),
        "Image_Result_Divider": shape("RoundedRect", "#E8C88A", (80, 8), radius=4),
        "Image_Result_Pedestal": shape("Ellipse", "#E8C88A", (260, 60), "#C9A060", 3),
        "Image_Result_Reward_BG": shape("Ellipse", "#FFF8E8", (120, 120), "#F0B040", 5),
        "Image_Result_Reward_Title": shape("RoundedRect", "#FFF8E8", (100, 90), "#F0B040", 3, 24, slice_=28),
        "Image_Result_Subtitle": shape("RoundedRect", "#F0A030", (100, 60), "#FFFFFF", 3, 28, slice_=30),
        "Unit_ICON_GOLD_KEY": shape("Ellipse", "#FFD23F", (84, 84), "#B07A10", 4, glyph="★", glyph_color="#B07A10",
                                    scale=0.6),
        "Image_Result_Drop": shape("Ellipse", "#BFE4FF", (190, 190), "#6FA8DC", 6),
        "Image_Result_Bubble_Staff": shape("Ellipse", "#FFFFFF", (110, 110), "#6FA8DC", 4, glyph="★",
                                           glyph_color="#6FA8DC", scale=0.6),
        "Image_Result_Bubble_Turn": shape("Ellipse", "#4FB3E8", (110, 110), "#1E5E8A", 5, glyph="↔",
                                          glyph_color="#FFFFFF", scale=0.62),
        "Image_Result_Bubble_Time": shape("Ellipse", "#F2A93B", (110, 110), "#8A5A12", 5, glyph="◐",
                                          glyph_color="#FFFFFF", scale=0.62),
        "Button_Result_Green": shape("RoundedRect", "#43B05C", (220, 90), "#1E6E32", 4, 30, slice_=34),
        "Button_Result_Yellow": shape("RoundedRect", "#F2B32E", (220, 90), "#9A6A0A", 4, 30, slice_=34),
        "Button_Result_Blue": shape("RoundedRect", "#3E8EDB", (220, 90), "#1B4F86", 4, 30, slice_=34),
        "Button_Result_Close": shape("Ellipse", "#E0524A", (84, 84), "#FFFFFF", 5, glyph="X", scale=0.5),
        "Icon_Diamond": shape("Diamond", "#5FD3F0", (40, 40), "#1E7A9A", 3),
        "Icon_Coin": shape("Ellipse", "#FFC93C", (40, 40), "#A87400", 3, glyph="C", glyph_color="#8A5A00",
                           scale=0.6),
        "Image_Rank_Strip_BG": shape("RoundedRect", "#27385E", (120, 120), "#9FC3FF", 4, 26, slice_=30),
        "Image_Rank_Loading": shape("Ellipse", "#00000000", (72, 72), "#9FC3FF", 6, glyph="…", scale=0.6),
        "Image_Rank_Badge": shape("Ellipse", "#F2B32E", (48, 48), "#FFFFFF", 3),
        "Image_Rank_Dot": shape("Ellipse", "#9FC3FF", (12, 12)),
        "Button_Rank_Small": shape("RoundedRect", "#3E8EDB", (70, 50), "#FFFFFF", 3, 16, slice_=18),
        "Image_Panel_Center_00": shape("RoundedRect", "#2E4A7A", (120, 120), "#9FC3FF", 4, 18, slice_=24),
        "Image_Panel_Center_01": shape("RoundedRect", "#36568C", (120, 120), "#9FC3FF", 4, 18, slice_=24),
        # The player's own card: warm, with a gold rim, apart from the friends' blue ones.
        "Image_Panel_Center_Mine": shape("RoundedRect", "#8A5A12", (120, 120), "#FFD34D", 6, 18, slice_=24),
        "Image_Profile_BG": shape("Ellipse", "#F4E3C1", (84, 84), glyph="●", glyph_color="#D8B888", scale=0.5),
        "Image_Profile_Frame": shape("Ellipse", "#00000000", (90, 90), "#FFFFFF", 5),
        "Image_Grade_13": shape("Ellipse", "#CD7F32", (24, 24), "#7A4A1A", 2),
        "Image_Grade_14": shape("Ellipse", "#C8CED6", (24, 24), "#6E7680", 2),
        "Image_Grade_15": shape("Ellipse", "#FFD23F", (24, 24), "#B07A10", 2),
    }
    return {"sprites": s}


if __name__ == "__main__":
    out = output_root(__doc__)
    write_json(out, "Prefabs/Play/Menu_Game_End.json", screen())
    write_json(out, "Atlas/Atlas_Result.json", atlas())
