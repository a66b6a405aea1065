#!/usr/bin/python3
"""Checks the running kesu window's accessibility tree (AT-SPI) against the
facts kesu-cli gives for the same moment.

Usage: accessibility_facts.py KESU_CLI "YYYY-MM-DD HH:MM" day|month
Exit status 0 when every fact is found, 1 with the missing ones listed.
"""
import json
import subprocess
import sys
import time

import pyatspi

cli, moment, page = sys.argv[1], sys.argv[2], sys.argv[3]
missing = []


def lines_of(text):
    """A text's lines as shown: line feeds only, no trailing blanks."""
    text = text.replace("\r\n", "\n").replace("\r", "\n")
    return [line.rstrip(" \u3000") for line in text.split("\n")]


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except (NotImplementedError, AttributeError):
        return ""


def walk(node, out):
    """Every node under node, depth first, in the tree's order."""
    out.append(node)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, out)
    return out


def window_nodes(ready):
    """The window's nodes once ready(nodes) says the page is there (30 s)."""
    end = time.time() + 30
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "kesu":
                try:
                    nodes = walk(app, [])
                except Exception:  # the tree changes while it is read
                    nodes = []
                if ready(nodes):
                    return nodes
        time.sleep(0.5)
    sys.exit(f"no kesu window with its page in the accessibility tree after 30 s ({moment})")


def named(nodes, name, role=None):
    for n in nodes:
        if n.name == name and (role is None or n.getRoleName() == role):
            return n
    return None


def expect_lines(where, got_text, wanted_lines, in_order):
    got = lines_of(got_text)
    at = 0
    for line in wanted_lines:
        if not line:
            continue
        if in_order:
            try:
                at = got.index(line, at) + 1
                continue
            except ValueError:
                pass
        elif line in got:
            continue
        missing.append(f"{where}: {line!r}")


def check_day():
    facts = json.loads(subprocess.check_output([cli, "day", moment, "--json"], text=True))
    picture_first = facts["picture"][0]
    nodes = window_nodes(lambda ns: any(n.name == "日历图" and picture_first in text_of(n) for n in ns))

    # The picture: its lines in drawing order.
    picture = named(nodes, "日历图")
    expect_lines("日历图", text_of(picture), facts["picture"], in_order=True)

    # Each text box its text, named by its caption, read-only.
    boxes = {"stxtganzhi": "干支", "stxtsanyuan": "三元九运", "stxtchong": "冲煞", "stxtrishen": "日神",
             "stxtrenshen": "人神", "stxtjin": "金符经", "StxtPengZu": "彭祖百忌", "StxtTaiShen": "胎神",
             "StxtMeng": "梦占", "Memo1": "二十八宿、玉匣记、法师选择", "MeoOther": "年神、月神",
             "MeoZiWu": "子午流注"}
    for key, caption in boxes.items():
        box = named(nodes, caption, "text")
        if box is None:
            missing.append(f"no text box named {caption}")
            continue
        if not box.getState().contains(pyatspi.STATE_READ_ONLY) and box.getState().contains(pyatspi.STATE_EDITABLE):
            missing.append(f"{caption}: editable")
        expect_lines(caption, text_of(box), lines_of(facts[key]), in_order=True)

    # 今日宜 and 今日忌: the gods and the activities.
    yiji = subprocess.check_output([cli, "yiji", moment], text=True)
    for caption, marks in (("今日宜", ("★", "今日宜")), ("今日忌", ("●", "今日忌"))):
        box = named(nodes, caption, "text")
        wanted = [line for line in lines_of(yiji) if line.startswith(marks)]
        if box is None or not wanted:
            missing.append(f"no {caption}")
            continue
        expect_lines(caption, text_of(box), wanted, in_order=True)

    # The hour table: each row's cells in order.
    table = named(nodes, "时辰吉凶", "table")
    cells = [n.name for n in walk(table, []) if n.getRoleName() == "table cell"] if table else []
    for row in facts["GridHour"]:
        if not any(cells[i:i + len(row)] == row for i in range(len(cells))):
            missing.append(f"时辰吉凶: row {row}")

    # The inputs are named by their labels; their values are their texts.
    for label in ("年", "月", "日", "时", "分", "省份", "城市"):
        box = named(nodes, label, "combo box")
        if box is None:
            missing.append(f"no input named {label}")
        elif not text_of(box):
            missing.append(f"input {label} without its value")
    for n in nodes:
        if n.getRoleName() == "combo box" and n.name and n.name == text_of(n):
            missing.append(f"an input named by its value {n.name!r}")


CHINESE_DIGITS = "〇一二三四五六七八九十"


def lunar_day_name(day):
    if day == 10:
        return "初十"
    if day == 20:
        return "二十"
    if day == 30:
        return "三十"
    tens = ["初", "十", "廿", "三"][day // 10]
    return tens + CHINESE_DIGITS[day % 10]


def check_month():
    year, month = int(moment[0:4]), int(moment[5:7])
    prefix = f"{year}-{month:02d}"
    lunar = [line.split("\t") for line in
             subprocess.check_output([cli, "lunar", prefix + "-01", prefix + "-31"], text=True).splitlines()]
    lunar = [row for row in lunar if row[0].startswith(prefix)]
    nodes = window_nodes(lambda ns: any(n.name == "月历图" and text_of(n) for n in ns))
    got = lines_of(text_of(named(nodes, "月历图")))
    if len(got) != len(lunar):
        missing.append(f"月历图: {len(got)} days, the month has {len(lunar)}")
    terms = {}
    for line in subprocess.check_output([cli, "terms", str(year)], text=True).splitlines():
        when, _, name = line.split("\t")
        if when.startswith(prefix):
            terms.setdefault(int(when[8:10]), []).append(name)
    for date, _, _, _, lday in lunar:
        day = int(date[8:10])
        line = next((g for g in got if g.startswith(f"{year}年{month}月{day}日 ")), None)
        if line is None:
            missing.append(f"月历图: no line for {date}")
            continue
        for fact in [lunar_day_name(int(lday))] + terms.get(day, []):
            if fact not in line:
                missing.append(f"月历图 {date}: {fact!r} not in {line!r}")


check_day() if page == "day" else check_month()
if missing:
    print(f"{moment} ({page}): {len(missing)} facts missing from the accessibility tree:")
    for m in missing:
        print("  " + m)
    sys.exit(1)
