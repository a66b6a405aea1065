#!/usr/bin/env python3
"""Generate resources/almanac/strings/meridian_flow.tsv, the 纳甲法 opening points.

Usage (from the repository root):
    python3 tools/gen_meridian_flow.py [ZHENJIU_TXT]

The 120 entries (ten day stems x twelve hours) are computed from the rule of
徐凤's 子午流注逐日按时定穴歌 as 《针灸大成》卷五 gives it:

- each day stem rules one meridian (甲胆 乙肝 丙小肠 丁心 戊胃 己脾 庚大肠 辛肺
  壬膀胱 癸肾) and opens that meridian's 井 point at the hour the song names
  (甲戌 乙酉 丙申 丁未 戊午 己巳 庚辰 辛卯 壬寅 癸亥);
- every second hour after it opens the 荥, 俞, 经 and 合 point of the meridian
  of that hour's stem, the flow running on into the next day;
- the 俞 hour also passes the source point (原) of the day's meridian
  (返本还原), on 壬 days that of 三焦 too, on 癸 days that of 包络;
- the sixth hour, whose stem is the day's again, opens 三焦 on yang days (气纳三焦,
  the point whose phase engenders the day's) and 包络 on yin days (血纳包络, the
  point whose phase the day engenders);
- an hour with no point of its own borrows the point open at the same hour on
  the day joined to it (甲己 乙庚 丙辛 丁壬 戊癸: 合日互用, "夫妻互用").

ZHENJIU_TXT (default data/sources/classics/zhenjiu_dacheng_juan5_ziwu_liuzhu_najia.txt)
is read only to check the computed flow against its 流注图, hour by hour; a
disagreement stops the run and nothing is written. Only the standard library
is used; the output is deterministic.
"""

import hashlib
import os
import re
import sys

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_INPUT = os.path.join(REPO_ROOT, 'data', 'sources', 'classics',
                             'zhenjiu_dacheng_juan5_ziwu_liuzhu_najia.txt')
OUTPUT = os.path.join(REPO_ROOT, 'resources', 'almanac', 'strings', 'meridian_flow.tsv')

STEMS = '甲乙丙丁戊己庚辛壬癸'
BRANCHES = '子丑寅卯辰巳午未申酉戌亥'

# 十二经纳天干歌: the meridian of each stem.
STEM_MERIDIAN = ['胆', '肝', '小肠', '心', '胃', '脾', '大肠', '肺', '膀胱', '肾']

# 井荥俞原经合歌: the five transport points (井 荥 俞 经 合) and the source point.
# 三里 is written 足三里, as the program's meridian table has it.
POINTS = {
    '肺': ('少商', '鱼际', '太渊', '经渠', '尺泽', '太渊'),
    '大肠': ('商阳', '二间', '三间', '阳溪', '曲池', '合谷'),
    '脾': ('隐白', '大都', '太白', '商丘', '阴陵泉', '太白'),
    '胃': ('厉兑', '内庭', '陷谷', '解溪', '足三里', '冲阳'),
    '心': ('少冲', '少府', '神门', '灵道', '少海', '神门'),
    '小肠': ('少泽', '前谷', '后溪', '阳谷', '小海', '腕骨'),
    '肾': ('涌泉', '然谷', '太溪', '复溜', '阴谷', '太溪'),
    '膀胱': ('至阴', '通谷', '束骨', '昆仑', '委中', '京骨'),
    '心包': ('中冲', '劳宫', '大陵', '间使', '曲泽', '大陵'),
    '三焦': ('关冲', '液门', '中渚', '支沟', '天井', '阳池'),
    '肝': ('大敦', '行间', '太冲', '中封', '曲泉', '太冲'),
    '胆': ('窍阴', '侠溪', '临泣', '阳辅', '阳陵泉', '丘墟'),
}
# 俞 is written 输, as the program's texts write it.
KINDS = ['井', '荥', '输', '经', '合']

# Five phases 木火土金水 (0..4); phase of each stem, and of the five points of yang
# (井金 荥水 俞木 经火 合土) and yin (井木 荥火 俞土 经金 合水) meridians.
STEM_PHASE = [0, 0, 1, 1, 2, 2, 3, 3, 4, 4]
YANG_POINT_PHASE = [3, 4, 0, 1, 2]
YIN_POINT_PHASE = [0, 1, 2, 3, 4]

# 徐氏歌: the branch of the hour each day stem opens its 井 point.
OPEN_BRANCH = '戌酉申未午巳辰卯寅亥'


def hour_index(stem, branch):
    """Sexagenary number 0 (甲子) .. 59 of an hour pillar."""
    for n in range(60):
        if n % 10 == stem and n % 12 == branch:
            return n
    raise ValueError((stem, branch))


def day_hours(day_stem):
    """The sexagenary numbers of the twelve hours of a day, 子 first (five-rat rule)."""
    first = hour_index((day_stem % 5) * 2, 0)
    return [(first + h) % 60 for h in range(12)]


def flow(day_stem):
    """The six openings of one day stem's flow: (hour counted from the day's 子, point list, label)."""
    yang = day_stem % 2 == 0
    open_hour = hour_index(day_stem, BRANCHES.index(OPEN_BRANCH[day_stem]))
    assert open_hour in day_hours(day_stem), day_stem
    # Hours counted from the 子 hour of the day itself (12 per day).
    start = day_hours(day_stem).index(open_hour)
    out = []
    own = STEM_MERIDIAN[day_stem]
    for k in range(5):
        t = start + 2 * k
        stem = (day_stem + 2 * k) % 10
        meridian = STEM_MERIDIAN[stem]
        parts = [(meridian + KINDS[k], POINTS[meridian][k])]
        if k == 2:
            # 返本还原: the 俞 hour passes the day meridian's source point.
            parts.append((own + '原', POINTS[own][5]))
            if STEMS[day_stem] == '壬':
                parts.append(('三焦原', POINTS['三焦'][5]))
            if STEMS[day_stem] == '癸':
                parts.append(('心包原', POINTS['心包'][5]))
        out.append((t, parts, None))
    # The sixth hour: the day's stem again.
    t = start + 10
    phase = STEM_PHASE[day_stem]
    if yang:
        # 气纳三焦: the 三焦 point whose phase engenders the day's (生我).
        kind = YANG_POINT_PHASE.index((phase - 1) % 5)
        out.append((t, [('三焦' + KINDS[kind], POINTS['三焦'][kind])], '气纳三焦'))
    else:
        # 血纳包络: the 包络 point whose phase the day's engenders (我生).
        kind = YIN_POINT_PHASE.index((phase + 1) % 5)
        out.append((t, [('心包' + KINDS[kind], POINTS['心包'][kind])], '血纳包络'))
    return out


def text_of(parts, label):
    """One opening in the program's wording, e.g. 心输：神门，肾原：太溪（心包原大陵）
    or 三焦荥：液门（气纳三焦）."""
    head = [f'{name}：{point}' for name, point in parts[:2]]
    s = '，'.join(head)
    for name, point in parts[2:]:
        s += f'（{name}{point}）'
    if label:
        s += f'（{label}）'
    return s


def opened():
    """For each day stem, the hour branch -> (text, parts) of the points it opens."""
    table = [dict() for _ in range(10)]
    for day_stem in range(10):
        for t, parts, label in flow(day_stem):
            d = (day_stem + t // 12) % 10
            table[d][t % 12] = (text_of(parts, label), parts)
    return table


def entries():
    table = opened()
    rows = []
    for d in range(10):
        partner = (d + 5) % 10
        for b in range(12):
            if b in table[d]:
                text = table[d][b][0]
            elif b in table[partner]:
                # 合日互用: the joined day's point of this same hour.
                text = '夫妻互用，开' + table[partner][b][0]
            else:
                text = '此时闭穴，本日与合日皆无开穴'
            rows.append((4000 + 12 * d + b, text))
    return rows


def check_against_chart(path):
    """Checks every line of the 流注图 against the computed flow."""
    with open(path, encoding='utf-8') as f:
        src = f.read()
    # The chart is the section between its own heading and the next one.
    begin = src.index('\n　　流注图\n')
    chart = src[begin:src.index('\n卷五', begin + 1)]
    pattern = re.compile(r'([甲乙丙丁戊己庚辛壬癸][子丑寅卯辰巳午未申酉戌亥])时')
    table = opened()
    names = {'胆', '肝', '小肠', '心', '胃', '脾', '大肠', '肺', '膀胱', '肾', '三焦', '包络'}
    checked = 0
    current_day = None
    for line in chart.splitlines():
        line = line.strip()
        m = re.match(r'([甲乙丙丁戊己庚辛壬癸])日', line)
        if m:
            current_day = STEMS.index(m.group(1))
        for m in pattern.finditer(line):
            if current_day is None:
                continue
            stem, branch = STEMS.index(m.group(1)[0]), BRANCHES.index(m.group(1)[1])
            rest = line[m.end():]
            rest = rest.split('时')[0]
            meridian = next((n for n in sorted(names, key=len, reverse=True) if n in rest[:8]), None)
            if meridian is None:
                continue
            meridian = '心包' if meridian == '包络' else meridian
            # The day the hour falls on: the flow's day or the next one.
            hits = [d for d in (current_day, (current_day + 1) % 10)
                    if hour_index(stem, branch) in day_hours(d) and branch in table[d]
                    and any(p[0].startswith(meridian) for p in table[d][branch][1])]
            if not hits:
                sys.exit(f'流注图 disagrees: {STEMS[current_day]}日 {m.group(1)}时 {meridian}')
            checked += 1
    if checked < 55:
        sys.exit(f'only {checked} hours of the 流注图 were recognised')
    return checked


HEADER = """\
# Meridian flow (纳甲法): the points opened in an hour of a day, one line.
# Key 4000 + 12 * (day stem - 1) + (hour branch - 1), stem 1 = 甲 ... 10 = 癸,
# branch 1 = 子 ... 12 = 亥.
# Generated by tools/gen_meridian_flow.py from the rule of 徐氏子午流注逐日按时定穴歌
# (《针灸大成》卷五, 1601); edit the generator, not this file.
# "经名+穴类：穴名" per point (俞 written 输); a 俞 hour adds the source point passed
# (原); （气纳三焦）/（血纳包络） mark the sixth hour of a flow; "夫妻互用，开…" borrows the
# point of the same hour of the joined day (甲己 乙庚 丙辛 丁壬 戊癸); an hour shut
# on both days says so.
"""


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_INPUT
    rows = entries()
    quoted = {4000: '夫妻互用，开胆经：阳辅', 4001: '肝荥：行间', 4003: '心输：神门，肾原：太溪（心包原大陵）'}
    for key, text in quoted.items():
        if dict(rows)[key] != text:
            sys.exit(f'{key}: computed {dict(rows)[key]!r}, the program quotes {text!r}')
    checked = check_against_chart(path)
    with open(path, 'rb') as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    header = HEADER + f'# Checked against classics/{os.path.basename(path)}, SHA-256 {digest}.\n'
    body = header + '\n' + ''.join(f'{k}\t{t}\n' for k, t in rows)
    with open(OUTPUT, 'w', encoding='utf-8', newline='\n') as f:
        f.write(body)
    shut = sum(1 for _, t in rows if t.startswith('此时闭穴'))
    borrowed = sum(1 for _, t in rows if t.startswith('夫妻互用'))
    print(f'{len(rows)} entries ({borrowed} borrowed, {shut} shut); '
          f'{checked} hours checked against the 流注图; wrote {os.path.relpath(OUTPUT, REPO_ROOT)}')


if __name__ == '__main__':
    main()
