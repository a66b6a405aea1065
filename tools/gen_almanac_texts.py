#!/usr/bin/env python3
"""Generate the almanac's classical text blocks from the 玉匣记 sources.

Usage (from the repository root):
    python3 tools/gen_almanac_texts.py [CLASSICS_DIR]

CLASSICS_DIR defaults to data/sources/classics relative to the repository
root. Writes, under resources/almanac/:

    strings/mansion_verses.tsv   400-427  二十八宿值日吉凶歌
    strings/yuxiaji.tsv          300-359  许真君《玉匣记》 day readings
    strings/fashi_xuanze.tsv     500-559  法师选择记 day readings
    strings/hour_omens.tsv       700-932  时辰杂占
    strings/earth_mother.tsv     1-60     地母经 window: the year verses of 《太上洞渊神咒经》卷十八
    sdang.txt                             三元五腊圣诞日期 + 十殿阎君 + 准提斋日

The texts are the popular 玉匣记 as stored in CLASSICS_DIR/yuxiaji/; the year
verses are CLASSICS_DIR/liushi_jiazi_ge.tsv, taken as stored. Every change
made to them is one entry of the MENDS lists below, each with its reason; a mend
whose text is not found exactly once stops the run, and nothing is written, so
the list always says precisely what differs from the source. The entries the
program's own texts quote (300, 401, 500, 701, 712, 721) are checked.

Only the standard library is used; the output is deterministic.
"""

import hashlib
import os
import re
import sys

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_INPUT = os.path.join(REPO_ROOT, 'data', 'sources', 'classics')
OUT_STRINGS = os.path.join(REPO_ROOT, 'resources', 'almanac', 'strings')
OUT_SDANG = os.path.join(REPO_ROOT, 'resources', 'almanac', 'sdang.txt')

STEMS = '甲乙丙丁戊己庚辛壬癸'
BRANCHES = '子丑寅卯辰巳午未申酉戌亥'
PILLARS = [STEMS[n % 10] + BRANCHES[n % 12] for n in range(60)]  # 0 = 甲子


def sexagenary_number(pillar):
    """The almanac's number of a pillar: 1 = 甲子 ... 59 = 壬戌, 0 = 癸亥."""
    return (PILLARS.index(pillar) + 1) % 60


class Mender:
    """Applies replacements that must each match exactly once, and counts them."""

    def __init__(self):
        self.count = 0

    def apply(self, text, mends, where):
        for old, new, _why in mends:
            n = text.count(old)
            if n != 1:
                sys.exit(f'{where}: the mend {old!r} -> {new!r} matches {n} times')
            text = text.replace(old, new)
            self.count += 1
        return text


MENDER = Mender()


def read(classics, name):
    with open(os.path.join(classics, 'yuxiaji', name), encoding='utf-8') as f:
        return f.read()


def section(text, title, next_title=None):
    """The text after title up to next_title (or the end of the text)."""
    begin = text.index(title) + len(title)
    end = text.find(next_title, begin) if next_title else -1
    return text[begin:end if end >= 0 else len(text)]


def header_pillars(head):
    """The pillars a heading such as 己卯、庚辰 names. The transcription writes 已
    for 己 and 巳, and once 末 for 未; the position in the pillar decides."""
    out = []
    for item in head.split('、'):
        item = item.strip()
        if len(item) != 2:
            sys.exit(f'bad day pillar {item!r} in {head!r}')
        s, b = item
        s = '己' if s == '已' else s
        b = {'已': '巳', '末': '未'}.get(b, b)
        if s + b not in PILLARS:
            sys.exit(f'bad day pillar {item!r} in {head!r}')
        out.append(s + b)
    return out


# ---------------------------------------------------------------- mansion verses

# Keyed by the mansion's first character; index 0 = 轸, 1 = 角 ... 27 = 翼.
MANSIONS = '轸角亢氐房心尾箕斗牛女虚危室壁奎娄胃昴毕觜参井鬼柳星张翼'

# The program quotes 角 in another edition's wording; it is kept as quoted.
QUOTED_401 = ('角星造作主荣昌 外进田财及女郎 嫁娶婚姻出贵子 文人及第见君王 '
              '惟有埋葬不可用 三年之后主瘟疫 起工修筑坟基地 堂前立见主人凶')

MANSION_MENDS = {
    '房': [('嫣娥', '嫦娥', '嫣 for 嫦: the moon goddess of 月殿')],
    '心': [('传逆', '忤逆', '传逆 is no word; 忤逆官非 as the song is known'),
           ('设始终', '没始终', '設 for 沒 (similar forms): 事事教君没始终')],
    '斗': [('坟莹', '坟茔', '莹 for 茔 (grave)')],
    '毕': [('主无光', '主光前', 'the rhyme (钱 年 然 全) and the good omen of 毕 need 光前')],
    '柳': [('腰陀', '腰驼', '陀 for 驼 (hunchbacked)')],
    '轸': [('宅合安宁', '宅舍安宁', '合 for 舍 (similar forms)'),
           ('沽帝宠', '沾帝宠', '沽 for 沾 (similar forms)')],
}


def mansion_verses(classics):
    text = read(classics, 'yuxiaji_28xiu_zhiri_ge.txt')
    body = section(text, '【理论吉凶日篇 二十八宿值日吉凶歌】', '【理论吉凶日篇 二十八宿值日占四季')
    rows = {}
    for block in body.strip().split('\n\n'):
        lines = block.strip().splitlines()
        name = lines[0][0]
        verse = ''.join(lines[1:])
        verse = MENDER.apply(verse, MANSION_MENDS.get(name, []), f'mansion {name}')
        parts = [p for p in re.split('[，；。：,]', verse) if p]
        if len(parts) != 8 or any(len(p) != 7 for p in parts):
            sys.exit(f'mansion {name}: not eight lines of seven characters: {parts}')
        rows[400 + MANSIONS.index(name)] = ' '.join(parts)
    if len(rows) != 28:
        sys.exit(f'{len(rows)} mansion verses, not 28')
    rows[401] = QUOTED_401
    return rows


# ---------------------------------------------------------------- 玉匣记

YUXIAJI_RAW_MENDS = [
    ('甲子\n乙丑日', '甲子、乙丑日', 'the heading is broken over two lines'),
]
# Keyed by the first pillar of the group.
YUXIAJI_MENDS = {
    '丙子': [('诸神破天，曹运上门 ，', '诸神破天曹，运上门，', '天曹 split by a comma; a stray space')],
    '己卯': [('荣华富贵．此日', '荣华富贵。此日', 'a Western full stop')],
    '丙戌': [('还愿上表，上表拜章', '还愿，上表拜章', '上表 written twice')],
    '甲午': [('求福?上章', '求福，上章', 'a question mark for a comma'),
             ('注生其君', '注生真君', '其 for 真, as the 道藏 text has it')],
    '甲寅': [('人间、地储', '人间、地府', '储 for 府, as the 道藏 text has it')],
    '庚申': [('是五福问道天下', '五福开道天下',
              'the heading\'s 是 dropped as 乃 is in 300; 問 for 開 (similar forms), 道藏 开道')],
    # The program quotes 300 (癸亥) without the heading's 乃.
    '壬戌': [('乃六神穷日', '六神穷日', 'as the program quotes it')],
}


def yuxiaji(classics):
    text = read(classics, 'yuxiaji_xu_zhenjun_riqi_and_fashi_xuanze.txt')
    body = section(text, '【理论吉凶日篇 许真君《玉匣记》日期】', '【理论吉凶日篇 法师选择记】')
    body = MENDER.apply(body, YUXIAJI_RAW_MENDS, '玉匣记')
    rows = {}
    head = None
    for line in body.splitlines():
        line = line.strip()
        if not line:
            continue
        m = re.fullmatch(r'([甲乙丙丁戊己庚辛壬癸已][子丑寅卯辰巳午未申酉戌亥已末](?:、..)*)日', line)
        if m:
            head = header_pillars(m.group(1))
            continue
        if head is None:
            continue  # the preface
        reading = MENDER.apply(line, YUXIAJI_MENDS.get(head[0], []), f'玉匣记 {head[0]}')
        for p in head:
            rows[300 + sexagenary_number(p)] = reading
        head = None
    return rows


# ---------------------------------------------------------------- 法师选择记

FASHI_MENDS = {
    '乙丑': [('财宝自然 ，', '财宝自然，', 'a stray space')],
    '辛未': [('三途俄鬼', '三途饿鬼', '俄 for 饿, as the 道藏 text has it')],
    '癸未': [('野妇罗杀。设斋者', '野妇罗刹，设斋者', '罗刹 as the 道藏 text has it; one sentence')],
    '己丑': [('获福无量．平安大吉', '获福无量，平安大吉', 'a Western full stop')],
    '丙午': [('捡带', '捡斋', '带 for 斋')],
    '庚申': [('释迎文佛', '释迦文佛', '迎 for 迦')],
    # The program quotes 500 (癸亥) so.
    '壬戌': [('诸佛不捡斋之日', '诸佛不捡斋日', 'as the program quotes it')],
}


def fashi_xuanze(classics):
    text = read(classics, 'yuxiaji_xu_zhenjun_riqi_and_fashi_xuanze.txt')
    body = section(text, '【理论吉凶日篇 法师选择记】')
    rows = {}
    pattern = re.compile(r'([甲乙丙丁戊己庚辛壬癸已][子丑寅卯辰巳午未申酉戌亥已末](?:、..)*)'
                         r'[一二三四五六七八九十]?日是(.+)')
    for line in body.splitlines():
        m = pattern.fullmatch(line.strip())
        if not m:
            continue
        head = header_pillars(m.group(1))
        reading = MENDER.apply(m.group(2), FASHI_MENDS.get(head[0], []), f'法师选择 {head[0]}')
        for p in head:
            rows[500 + sexagenary_number(p)] = reading
    return rows


# ---------------------------------------------------------------- hour omens

OMENS = ['面热', '眼跳', '耳热', '耳鸣', '釜鸣', '火逸', '犬嚎', '衣留', '喷嚏', '肉颤', '心惊', '鹊噪']
# The source's heading where it differs from the program's name.
OMEN_HEADINGS = {'喷嚏': '嚏喷'}

# The program quotes 701 and 712 in another edition's wording; kept as quoted.
QUOTED_OMENS = {701: '子时面热主喜庆事，主得财。', 712: '亥时主有词讼不宁之事。'}

# Keyed by (omen, hour branch).
OMEN_MENDS = {
    ('眼跳', '子'): [('左有责人、右有酒食', '左有贵人，右有酒食', '責 for 貴; the comma as the program quotes it')],
    ('眼跳', '丑'): [('在有忧疑', '左有忧疑', '在 for 左')],
    ('眼跳', '卯'): [('有平和吉', '右平和吉', '有 for 右, as the 道藏 text has it')],
    ('眼跳', '未'): [('左生吉昌', '左主吉昌', '生 for 主, as the 道藏 text has it')],
    ('眼跳', '亥'): [('有主官事', '右主官事', '有 for 右')],
    ('耳热', '辰'): [('生有财', '主有财', '生 for 主')],
    ('耳鸣', '卯'): [('左生坎坷', '左主坎坷', '生 for 主, as the 道藏 text has it')],
    ('釜鸣', '子'): [('大吉刊', '大吉利', '刊 for 利')],
    ('釜鸣', '申'): [('立远人来', '主远人来', '立 for 主, as the 道藏 text has it')],
    ('火逸', '卯'): [('亨退', '亨通', '退 for 通, as the 道藏 text has it')],
    ('火逸', '巳'): [('它有喜事', '主有喜事', '它 for 主, as the 道藏 text has it')],
    ('火逸', '午'): [('宜相争', '主相争', '宜 for 主, as the 道藏 text has it')],
    ('火逸', '戌'): [('见得理', '见官得理', '官 left out; the 道藏 text has 见官得理')],
    ('犬嚎', '丑'): [('生有忧闷', '主有忧闷', '生 for 主')],
    ('犬嚎', '寅'): [('望天，进财，昌，', '望天嚎，进财昌，', '嚎 left out (卯 and the 道藏 text: 望天嚎); punctuation')],
    ('犬嚎', '巳'): [('生有亲人', '主有亲人', '生 for 主')],
    ('衣留', '子'): [('女上亲事', '女主亲事', '上 for 主')],
    # The popular text repeats the 犬嚎 寅 reading here (with 夫 for 天); the 道藏
    # edition's reading of this hour is taken instead.
    ('衣留', '寅'): [('望夫进财昌，大吉利', '亲人有至，忧恼不成',
                     'the 犬嚎 reading copied in by mistake; the 道藏 reading instead')],
    ('衣留', '巳'): [('女人外心男无凶事', '女人外心，男无凶事', 'punctuation')],
    ('喷嚏', '丑'): [('默息', '默念', '息 for 念, as the 道藏 text has it')],
    ('喷嚏', '卯'): [('主财。喜，有客来。同事，', '主财喜，有客来同事。', 'punctuation, as the 道藏 text reads')],
    ('喷嚏', '午'): [('各旅', '客旅', '各 for 客, as the 道藏 text has it')],
    ('心惊', '子'): [('恩喜', '思喜', '恩 for 思, as the 道藏 text has it')],
    ('心惊', '卯'): [('酒食命，外人来', '酒食，命外人来', 'punctuation')],
    ('鹊噪', '巳'): [('生有喜事', '主有喜事', '生 for 主')],
}


def hour_omens(classics):
    text = read(classics, 'yuxiaji_shichen_zazhan.txt')
    rows = {}
    cell = re.compile(r'([子丑寅卯辰巳午未申酉戌亥])时[：；](.*?)(?=\s*[子丑寅卯辰巳午未申酉戌亥]时[：；]|$)')
    for c, omen in enumerate(OMENS):
        rows[700 + 20 * c] = f'[{omen}占]'
        heading = OMEN_HEADINGS.get(omen, omen)
        block = section(text, f'【杂占篇 占{heading}法】', '\n\n')
        readings = {}
        for line in block.strip().splitlines():
            for m in cell.finditer(line.strip()):
                readings[m.group(1)] = m.group(2).strip()
        if sorted(readings) != sorted(BRANCHES):
            sys.exit(f'{omen}: hours {sorted(readings)}')
        for h, branch in enumerate(BRANCHES, start=1):
            r = MENDER.apply(readings[branch], OMEN_MENDS.get((omen, branch), []), f'{omen} {branch}')
            # One sentence: full stops inside become commas, and it ends in one.
            r = r.rstrip('，。．；、 ')
            r = re.sub('[。．]', '，', r) + '。'
            # "子时主…" where the reading names what it foretells, "子时，左…" otherwise.
            rows[700 + 20 * c + h] = f'{branch}时' + ('' if r.startswith('主') else '，') + r
    if rows[721] != '子时，左有贵人，右有酒食。':
        sys.exit(f'721 reads {rows[721]!r}')
    rows.update(QUOTED_OMENS)
    return rows


# ---------------------------------------------------------------- Earth Mother

EARTH_MOTHER_SOURCE = 'liushi_jiazi_ge.tsv'
EARTH_MOTHER_CITATION = '录自《太上洞渊神咒经》卷十八。'


def earth_mother(classics):
    """The sixty year verses, keyed by cycle position: name, "──", the lines, the source."""
    with open(os.path.join(classics, EARTH_MOTHER_SOURCE), encoding='utf-8') as f:
        lines = f.read().rstrip('\n').split('\n')
    if lines[0].split('\t')[:3] != ['n', 'pillar', 'verse_simplified']:
        sys.exit(f'{EARTH_MOTHER_SOURCE}: unexpected header {lines[0]!r}')
    rows = {}
    for line in lines[1:]:
        n, pillar, verse = line.split('\t')[:3]
        n = int(n)
        name = PILLARS[n - 1]
        # Verse 26 writes 巳丑 for 己丑; the text is kept, the key is the position.
        if pillar != name and (n, pillar) != (26, '巳丑'):
            sys.exit(f'verse {n} opens with {pillar}, not {name}')
        verse_lines = verse.split('/')
        if not all(v.endswith('。') for v in verse_lines):
            sys.exit(f'verse {n}: a line does not end in 。')  # the window cuts at 。
        rows[n] = f'{name}年──' + ''.join(verse_lines) + EARTH_MOTHER_CITATION
    return rows


# ---------------------------------------------------------------- SDANG

MONTHS = ['正', '二', '三', '四', '五', '六', '七', '八', '九', '十', '十一', '十二']
DAY_NAMES = ['初一', '初二', '初三', '初四', '初五', '初六', '初七', '初八', '初九', '初十',
             '十一', '十二', '十三', '十四', '十五', '十六', '十七', '十八', '十九', '二十',
             '二十一', '二十二', '二十三', '二十四', '二十五', '二十六', '二十七', '二十八', '二十九', '三十']

# Keyed by (month, first day name as the source writes it).
SDANG_MENDS = {
    (1, '初六日'): [('走光佛', '定光佛', '走 for 定 (similar forms)')],
    (2, '初八日'): [('昌福真君驿诞', '昌福真君圣诞', '驿 for 圣'), ('释迎文佛', '释迦文佛', '迎 for 迦')],
    (5, '初五日'): [('地祗', '地祇', '祗 for 祇')],
    (5, '十六日'): [('最直戒', '最宜戒', '直 for 宜 (similar forms)')],
    (5, '廿九日'): [('圣诞即（唐', '圣诞（即唐', '即 outside the note')],
    (7, '廿一日'): [('道化其君', '道化真君', '其 for 真')],
    (8, '廿二日'): [('燃灯沸', '燃灯佛', '沸 for 佛')],
    (8, '廿三日'): [('圣诞即（汉', '圣诞（即汉', '即 outside the note')],
    (9, '廿八日'): [('五显灵宫', '五显灵官', '宫 for 官')],
    (10, '初八日'): [('涅磐', '涅槃', '磐 for 槃'), ('比常回', '比常日', '回 for 日')],
    (12, '初八日'): [('释达如来', '释迦如来', '达 for 迦')],
    (12, '廿四日'): [('上天朝，玉帝奏', '上天朝玉帝，奏', 'punctuation')],
}
MONTHLY_MENDS = [('胜如常回', '胜如常日', '回 for 日')]
TEN_KINGS_MENDS = [
    ('正月初八日；', '正月初八日：', 'a semicolon for the colon'),
    ('前八日：六殿卞城于圣诞', '初八日：六殿卞城王圣诞', '前 for 初, 于 for 王'),
    ('入殿都市王', '八殿都市王', '入 for 八'),
]


def day_name(name):
    """初八 .. 三十 from the source's spelling (廿一 is written 二十一)."""
    name = name.replace('廿', '二十')
    if name not in DAY_NAMES:
        sys.exit(f'bad day name {name!r}')
    return name


def normal_days(days):
    """A line's day part with the day names as the lookup knows them."""
    return days.replace('廿', '二十')


def first_day(days):
    """The lunar day 1 .. 30 a line's day part starts with."""
    days = normal_days(days)
    name = max((n for n in DAY_NAMES if days.startswith(n)), key=len)
    return DAY_NAMES.index(name) + 1


def sdang(classics):
    text = read(classics, 'yuxiaji_shengdan.txt')
    body = section(text, '【理论吉凶日篇 三元五腊圣诞日期】', '【理论吉凶日篇 十殿阎君圣诞日期】')
    months = {}  # month -> list of [days, text]
    month = None
    monthly = None
    for raw in body.splitlines():
        line = raw.strip()
        if not line:
            continue
        m = re.fullmatch(r'(正|二|三|四|五|六|七|八|九|十|十一|十二)月：?', line)
        if m:
            month = MONTHS.index(m.group(1)) + 1
            months[month] = []
            continue
        if line.startswith('每月'):
            monthly = line
            continue
        if raw.startswith(' ') and months[month]:
            months[month][-1][1] += line  # a continued line
            continue
        days, _, rest = line.partition('：')
        if not rest:
            sys.exit(f'no colon in {line!r}')
        months[month].append([days, rest])
    for (mo, days), mends in SDANG_MENDS.items():
        entry = next(e for e in months[mo] if e[0] == days)
        entry[1] = MENDER.apply(entry[1], mends, f'SDANG {mo} {days}')
    for entries in months.values():
        for e in entries:
            e[0] = normal_days(e[0])

    # 十殿阎君: joined to the day's line, or a line of its own in day order.
    kings = MENDER.apply(section(text, '【理论吉凶日篇 十殿阎君圣诞日期】', '每逢十王'), TEN_KINGS_MENDS, '十殿')
    month = None
    for line in kings.strip().splitlines():
        m = re.fullmatch(r'(?:(正|二|三|四)月)?(.+?日)：(.+)', line.strip())
        if not m:
            sys.exit(f'十殿: {line!r}')
        if m.group(1):
            month = MONTHS.index(m.group(1)) + 1
        days = normal_days(m.group(2))
        entries = months[month]
        same = next((e for e in entries if e[0] == days), None)
        if same:
            same[1] += m.group(3)
        else:
            d = first_day(days)
            at = next((i for i, e in enumerate(entries)
                       if re.fullmatch(r'[^、至]+日', e[0]) and first_day(e[0]) > d), len(entries))
            entries.insert(at, [days, m.group(3)])

    # The two monthly lists: the 北斗 days closing the 三元五腊 list and the 准提 days.
    monthly = MENDER.apply(monthly, MONTHLY_MENDS, 'SDANG 每月')
    m = re.fullmatch(r'每月([^日]+)日，(.+)', monthly)
    dipper = ['、'.join(day_name(d) + '日' for d in m.group(1).split('、')), m.group(2)]
    zhunti_text = section(text, '【理论吉凶日篇 准提十斋日】').strip().replace('\n', '')
    m = re.fullmatch(r'((?:[^、（]+、)+[^、（]+)（月小：(.+)）。?', zhunti_text)
    zhunti = ['、'.join(day_name(d) + '日' for d in m.group(1).rstrip('、').split('、')),
              f'准提斋日（月小：{m.group(2)}日）。']

    out = []
    for mo in range(1, 13):
        out.append(f'[{mo}]')
        out.append(MONTHS[mo - 1] + '月')
        for days, t in months[mo] + [dipper, zhunti]:
            out.append(f'{days}：{t}')
        out.append('[end]')
    return '\n'.join(out) + '\n'


# ---------------------------------------------------------------- output

HEADERS = {
    'mansion_verses.tsv': """\
# Verse of the lunar mansion on duty (二十八宿值日吉凶歌): eight seven-character
# lines separated by single spaces.
# Key 400 + mansion index (0 = 轸, 1 = 角 ... 27 = 翼).
# From the popular 玉匣记 (resources/README.md); generated by tools/gen_almanac_texts.py.
""",
    'yuxiaji.tsv': """\
# 许真君《玉匣记》 reading of the day: one paragraph.
# Key 300 + sexagenary number of the day pillar (300 = 癸亥, 301 = 甲子).
# Where the book groups several days, each has the group's reading.
# From the popular 玉匣记 (resources/README.md); generated by tools/gen_almanac_texts.py.
""",
    'fashi_xuanze.tsv': """\
# 法师选择 reading of the day: one paragraph.
# Key 500 + sexagenary number of the day pillar (500 = 癸亥, 501 = 甲子).
# Where the book groups several days, each has the group's reading.
# From the popular 玉匣记 (resources/README.md); generated by tools/gen_almanac_texts.py.
""",
    'hour_omens.tsv': """\
# Hour omens (时辰杂占), twelve categories c = 0 ... 11.
# Title at 700 + 20c (the omen's name in square brackets);
# reading for hour h at 700 + 20c + h, h = 1 (子) ... 12 (亥), one sentence.
# From the popular 玉匣记 (resources/README.md); generated by tools/gen_almanac_texts.py.
""",
    'earth_mother.tsv': """\
# The year verse shown in the 地母经 window: the year's name, "──", the verse in
# its lines, each ending in "。" (the window shows one line a paragraph), then a
# line naming the source. The verses are the sixty year verses of
# 《太上洞渊神咒经》卷十八 (正统道藏, 1445; Tang or earlier), the older Daoist
# text of the same kind as the 地母经, whose own text is not at hand.
# Kept as stored, rare and variant characters included (幷 玆 頳 鼈 闘 墯 緫
# 着; 𫟹 in 壬午, 𣆟 in 己酉: see resources/README.md); verse 26 opens with 巳丑, the
# source's slip for 己丑.
# Key: sexagenary number of the year pillar, 1 = 甲子 ... 59 = 壬戌, 60 = 癸亥.
# Generated by tools/gen_almanac_texts.py.
""",
}


# The source file of each block, recorded with its SHA-256 in the block's header.
SOURCES = {
    'mansion_verses.tsv': 'yuxiaji/yuxiaji_28xiu_zhiri_ge.txt',
    'yuxiaji.tsv': 'yuxiaji/yuxiaji_xu_zhenjun_riqi_and_fashi_xuanze.txt',
    'fashi_xuanze.tsv': 'yuxiaji/yuxiaji_xu_zhenjun_riqi_and_fashi_xuanze.txt',
    'hour_omens.tsv': 'yuxiaji/yuxiaji_shichen_zazhan.txt',
    'earth_mother.tsv': EARTH_MOTHER_SOURCE,
}


def write_tsv(classics, name, rows):
    path = os.path.join(OUT_STRINGS, name)
    header = HEADERS[name]
    if name in SOURCES:
        with open(os.path.join(classics, SOURCES[name]), 'rb') as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        header += f'# Source: classics/{SOURCES[name]}, SHA-256 {digest}.\n'
    body = header + '\n' + ''.join(f'{k}\t{rows[k]}\n' for k in sorted(rows))
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(body)
    return path


def main():
    classics = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_INPUT
    blocks = {
        'mansion_verses.tsv': (mansion_verses(classics), 28),
        'yuxiaji.tsv': (yuxiaji(classics), 60),
        'fashi_xuanze.tsv': (fashi_xuanze(classics), 60),
        'hour_omens.tsv': (hour_omens(classics), 156),
        'earth_mother.tsv': (earth_mother(classics), 60),
    }
    quoted = {300: '六神穷日，人间求福，犯孤寡，百事不利，大凶。', 500: '诸佛不捡斋日，不必用之。'}
    for name, (rows, count) in blocks.items():
        if len(rows) != count:
            sys.exit(f'{name}: {len(rows)} entries, not {count}')
        for key, text in quoted.items():
            if key in rows and rows[key] != text:
                sys.exit(f'{key} reads {rows[key]!r}')
    sdang_text = sdang(classics)
    for name, (rows, _) in blocks.items():
        write_tsv(classics, name, rows)
    with open(OUT_SDANG, 'w', encoding='utf-8', newline='\n') as f:
        f.write(sdang_text)
    print(f'wrote {len(blocks)} string files and sdang.txt; {MENDER.count} mends applied')


if __name__ == '__main__':
    main()
