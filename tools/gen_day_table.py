#!/usr/bin/env python3
"""Generate the day table (keys 3000-3719) from the rules of 《钦定协纪辨方书》.

Usage (from the repository root):
    python3 tools/gen_day_table.py [CLASSICS_DIR]

Writes
    resources/almanac/strings/day_activities.tsv   the 720 entries
    resources/almanac/day_table_provenance.tsv     why each 宜 and 忌 item is there

The rules are data in tools/day_table/:
    gods.tsv           where every month-and-day god falls (卷四-卷七 义例)
    yiji.tsv           each god's 宜 and 忌, copied from 卷十「宜忌」
    clauses.tsv        how each bad god stands against the good gods (卷十 clauses)
    activity_map.tsv   the book's activities -> the program's vocabulary names
    activity_names.txt the 202 vocabulary names
The 铺注条例 of 卷十 that tie activities together are in LINKS and in post_rules()
below. resources/almanac/day-table-rules.md explains every rule and every choice.

CLASSICS_DIR (default data/sources/classics) is read only to check the gods against
the book: the 建除 officer and the 专/义/宝/制/伐 mark of every day label of the 月表
(卷二十-卷三十一) and the gods named in each month's header lines. A disagreement,
an activity text that does not cut into the book's activities, a clause whose
stated circumstances do not hold on a day it matches, or a pair of gods the book
says never meet meeting, stops the run and nothing is written.

Only the standard library is used; the output is deterministic.
"""

import os
import re
import sys

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(REPO_ROOT, 'tools', 'day_table')
DEFAULT_CLASSICS = os.path.join(REPO_ROOT, 'data', 'sources', 'classics')
OUT_TABLE = os.path.join(REPO_ROOT, 'resources', 'almanac', 'strings', 'day_activities.tsv')
OUT_PROV = os.path.join(REPO_ROOT, 'resources', 'almanac', 'day_table_provenance.tsv')

STEMS = '甲乙丙丁戊己庚辛壬癸'
BRANCHES = '子丑寅卯辰巳午未申酉戌亥'
MONTHS = '寅卯辰巳午未申酉戌亥子丑'          # month offset 0 ... 11
OFFICERS = '建除满平定执破危成收开闭'
PILLARS = [STEMS[i % 10] + BRANCHES[i % 12] for i in range(60)]   # 0 = 甲子
MONTH_NUMERAL = ['正', '二', '三', '四', '五', '六', '七', '八', '九', '十', '十一', '十二']

# The gods whose presence lifts 忌 of the 进人口 … group (铺注条例: 凡德合赦愿月恩四相时德等日
# 不注忌进人口安床经络酝酿开市立劵交易纳财开仓库出货财，如遇德犹忌及从忌不从宜之日则仍注忌).
DE_DAY_GODS = {'天德', '月德', '天德合', '月德合', '天赦', '天愿', '月恩', '四相', '时德'}
DE_DAY_FREE = ['进人口', '安床', '经络', '酝酿', '开市', '立券交易', '纳财', '开仓库出货财']

# 铺注条例: 凡吉凶相抵不注忌 A 亦不注忌 B (如遇德犹忌之日则仍注忌).
LINKS = [
    (['祈福'], ['求嗣'], '凡吉凶相抵不注忌祈福亦不注忌求嗣'),
    (['结婚姻'], ['冠带', '纳采问名', '嫁娶', '进人口'], '凡吉凶相抵不注忌结婚姻亦不注忌冠带纳采问名嫁娶进人口'),
    (['嫁娶'], ['冠带', '结婚姻', '纳采问名', '进人口', '般移', '安床'],
     '凡吉凶相抵不注忌嫁娶亦不注忌冠带结婚姻纳采问名进人口般移安床'),
    (['般移'], ['安床'], '凡吉凶相抵不注忌般移亦不注忌安床'),
    (['安床'], ['般移'], '凡吉凶相抵不注忌安床亦不注忌般移'),
    (['解除'], ['整容剃头', '整手足甲'], '凡吉凶相抵不注忌解除亦不注忌整容剃头整手足甲'),
    (['兴造动土', '竖柱上梁'],
     ['修宫室', '缮城郭', '筑隄防', '修仓库', '鼓铸', '苫盖', '修置产室', '开渠穿井', '安碓硙',
      '补垣塞穴', '补垣', '修饰垣墙', '平治道涂', '破屋坏垣'],
     '凡吉凶相抵不注忌修造动土竖柱上梁亦不注忌修宫室缮城郭…破屋坏垣'),
    (['开市'], ['立券交易', '纳财'], '凡吉凶相抵不注忌开市亦不注忌立劵交易纳财'),
    (['纳财'], ['开市', '立券交易'], '凡吉凶相抵不注忌纳财亦不注忌开市立劵交易'),
    (['立券交易'], ['开市', '纳财'], '凡吉凶相抵不注忌立劵交易亦不注忌开市纳财'),
    (['开市', '立券交易'], ['开仓库出货财'], '凡吉凶相抵不注忌开市立劵交易亦不注忌开仓库出货财'),
    (['牧养'], ['纳畜'], '凡吉凶相抵不注忌牧养亦不注忌纳畜'),
    (['纳畜'], ['牧养'], '凡吉凶相抵不注忌纳畜亦不注忌牧养'),
    (['安葬'], ['启攒'], '凡吉凶相抵有宜安葬不注忌启攒'),
    (['启攒'], ['安葬'], '凡吉凶相抵有宜启攒不注忌安葬'),
]

# A piece of a joined activity: when the piece is 忌, the whole is not 宜
# (铺注条例: 卯日忌穿井不注宜开渠, 壬日忌开渠不注宜穿井, 丁日忌剃头亦不注宜整容,
# 土府土符地囊止注忌补垣亦不注宜塞穴).
# The whole and the rule of the book it is drawn from.
PIECES = {'开渠': ('开渠穿井', '凡卯日忌穿井不注宜开渠壬日忌开渠不注宜穿井'),
          '穿井': ('开渠穿井', '凡卯日忌穿井不注宜开渠壬日忌开渠不注宜穿井'),
          '剃头': ('整容剃头', '凡丁日忌剃头亦不注宜整容'),
          '整容': ('整容剃头', '凡丁日忌剃头亦不注宜整容'),
          '补垣': ('补垣塞穴', '凡土府土符地囊止注忌补垣亦不注宜塞穴')}

# Spellings of the text that stand for one activity.
TEXT_ALIASES = {
    '立劵交易': ['立券交易'], '立劵': ['立券交易'], '远廻': ['远回'], '破屋壊垣': ['破屋坏垣'],
    '补捉': ['捕捉'], '冠𢃄': ['冠带'], '宣布政事': ['宣政事', '布政事'],
    '求医疗目': ['求医疗病', '疗目'], '置产室': ['修置产室'], '求福': ['祈福'],
    '出行': ['行幸遣使'],
}

MILITARY = ['安抚边境', '选将训兵', '出师']


class RuleError(Exception):
    pass


def read_tsv(path):
    rows = []
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            rows.append(line.split('\t'))
    return rows


def load():
    amap = []          # (activity, [vocabulary names], basis, note) in 用事 order
    for r in read_tsv(os.path.join(DATA, 'activity_map.tsv')):
        if len(r) != 4:
            raise RuleError('activity_map.tsv: bad row %r' % (r,))
        amap.append((r[0], [] if r[1] == '-' else r[1].split(), r[2], r[3]))
    vocab = [r[0] for r in read_tsv(os.path.join(DATA, 'activity_names.txt'))]
    if len(vocab) != 202 or len(set(vocab)) != 202:
        raise RuleError('activity_names.txt must hold 202 different names')
    for act, names, _, _ in amap:
        for n in names:
            if n not in vocab:
                raise RuleError('activity_map.tsv: %s -> %s is not a vocabulary name' % (act, n))
    gods = []
    for r in read_tsv(os.path.join(DATA, 'gods.tsv')):
        if len(r) != 16 or r[1] not in ('吉', '凶', '则') or r[2] not in ('stem', 'branch', 'pillar', 'officer'):
            raise RuleError('gods.tsv: bad row %r' % (r[:3],))
        cells = [set() if c == '-' else set(c.split()) for c in r[3:15]]
        for c in cells:
            for v in c:
                ok = {'stem': v in STEMS and len(v) == 1, 'branch': v in BRANCHES and len(v) == 1,
                      'pillar': v in PILLARS, 'officer': v in OFFICERS and len(v) == 1}[r[2]]
                if not ok:
                    raise RuleError('gods.tsv: %s: bad cell value %s' % (r[0], v))
        gods.append({'name': r[0], 'side': r[1], 'key': r[2], 'cells': cells, 'src': r[15]})
    names = [g['name'] for g in gods]
    if len(set(names)) != len(names):
        raise RuleError('gods.tsv: a name is given twice')
    yiji = []
    for r in read_tsv(os.path.join(DATA, 'yiji.tsv')):
        if len(r) != 5 or r[1] not in ('宜', '忌', '宜并', '宜月', '忌月'):
            raise RuleError('yiji.tsv: bad row %r' % (r[:2],))
        for n in r[0].split():
            if n not in names:
                raise RuleError('yiji.tsv: unknown god %s' % n)
        cond = [] if r[2] == '-' else r[2].split()
        yiji.append({'gods': r[0].split(), 'kind': r[1], 'cond': cond,
                     'acts': r[3], 'clause': r[4]})
    clauses = []
    for r in read_tsv(os.path.join(DATA, 'clauses.tsv')):
        if len(r) != 8:
            raise RuleError('clauses.tsv: bad row %r' % (r,))
        days = set()
        if r[3] != '-':
            for d in r[3].split():
                mo, p = d.split(':')
                if mo not in MONTHS or p not in PILLARS:
                    raise RuleError('clauses.tsv: bad day %s' % d)
                days.add((MONTHS.index(mo), PILLARS.index(p)))
        clauses.append({'god': r[0], 'months': None if r[1] == '-' else set(MONTHS.index(x) for x in r[1].split()),
                        'with': [] if r[2] == '-' else r[2].split(), 'days': days or None,
                        'mode': r[4], 'arg': r[5], 'has': [] if r[6] == '-' else r[6].split(),
                        'clause': r[7]})
    for c in clauses:
        if c['mode'] not in ('常例', '不忌', '止忌', '相抵', '诸事皆忌', '从', '随', '常例又忌', '不忌不宜',
                             '诸事不忌', '不从所宜'):
            raise RuleError('clauses.tsv: unknown mode %s' % c['mode'])
        for n in c['with'] + c['has'] + ([c['god']] if c['god'] != '*' else []):
            if n not in names:
                raise RuleError('clauses.tsv: unknown god %s' % n)
    return amap, vocab, gods, yiji, clauses


def cutter(amap):
    """Returns a function that cuts a text of 卷十 into the book's activities."""
    table = {a: [a] for a, _, _, _ in amap}
    table.update(TEXT_ALIASES)
    keys = sorted(table, key=len, reverse=True)

    def cut(text, where):
        out, i = [], 0
        while i < len(text):
            for k in keys:
                if text.startswith(k, i):
                    out += table[k]
                    i += len(k)
                    break
            else:
                raise RuleError('%s: cannot cut "%s" at "%s"' % (where, text, text[i:i + 6]))
        return out
    return cut


def gods_on(gods, m, p):
    s, b = PILLARS[p][0], PILLARS[p][1]
    officer = OFFICERS[(BRANCHES.index(b) - BRANCHES.index(MONTHS[m])) % 12]
    on = []
    for g in gods:
        v = {'stem': s, 'branch': b, 'pillar': PILLARS[p], 'officer': officer}[g['key']]
        if v in g['cells'][m]:
            on.append(g)
    return on, officer


def short(clause):
    return clause.split('：')[0]


class Day:
    def __init__(self, m, p):
        self.m, self.p = m, p
        self.yi = {}        # activity -> [(god, clause)]
        self.ji = {}        # activity -> [(god, clause)]
        self.not_yi = {}    # activity -> reason (taken off the 宜)
        self.modes = []     # (god, mode, clause) for bad gods not in 常例
        self.all_bad = []   # (god, clause) of 诸事皆忌

    def add(self, d, act, god, clause):
        d.setdefault(act, [])
        if (god, clause) not in d[act]:
            d[act].append((god, clause))


def compute_day(m, p, data, cut, checks):
    amap, vocab, gods, yiji, clauses = data
    on, officer = gods_on(gods, m, p)
    present = set(g['name'] for g in on)
    day = Day(m, p)
    where = '%s月 %s' % (MONTHS[m], PILLARS[p])

    def day_rows(mode):
        return [c for c in clauses if c['god'] == '*' and c['mode'] == mode and (m, p) in c['days']]

    suppressed = set()
    for c in day_rows('不从所宜'):
        suppressed |= set(c['arg'].split()) & present
        day.modes.append(('、'.join(sorted(set(c['arg'].split()) & present)), '不从所宜', c['clause']))
    no_ji_day = day_rows('诸事不忌')

    # 宜 of the good gods (and of the officers and day rules)
    for row in yiji:
        for g in row['gods']:
            if g not in present or g in suppressed:
                continue
            if row['kind'] == '宜' or (row['kind'] == '宜并' and present & set(row['cond'])) or \
                    (row['kind'] == '宜月' and MONTHS[m] in row['cond']):
                for a in cut(row['acts'], row['clause']):
                    day.add(day.yi, a, g, row['clause'])
    if '三合' in present and '三合' not in suppressed:
        b = PILLARS[p][1]
        extra = {'寅': '母仓', '申': '母仓', '巳': '母仓', '亥': '母仓',
                 '子': '王日', '午': '王日', '卯': '王日', '酉': '王日'}.get(b)
        if extra:
            for row in yiji:
                if extra in row['gods'] and row['kind'] == '宜':
                    for a in cut(row['acts'], row['clause']):
                        day.add(day.yi, a, '三合',
                                '卷十 三合（%s日为三合%s所宜并同%s）' % (
                                    '寅申巳亥' if extra == '母仓' else '子午卯酉',
                                    '长生' if extra == '母仓' else '帝旺', extra))

    # the 忌 each god carries
    own_ji = {}
    for row in yiji:
        for g in row['gods']:
            if g in present and (row['kind'] == '忌' or (row['kind'] == '忌月' and MONTHS[m] in row['cond'])):
                for a in cut(row['acts'], row['clause']):
                    own_ji.setdefault(g, [])
                    if (a, row['clause']) not in own_ji[g]:
                        own_ji[g].append((a, row['clause']))

    # the mode of every god with 忌
    def clause_for(g, seen=()):
        if g in seen:
            raise RuleError('%s: 从 loop at %s' % (where, g))
        for c in clauses:
            if c['god'] != g:
                continue
            if c['months'] is not None and m not in c['months']:
                continue
            if c['days'] is not None and (m, p) not in c['days']:
                continue
            if c['with'] and not (present & set(c['with'])) - suppressed:
                continue
            for h in c['has']:
                if h not in present and h != officer + '日':
                    raise RuleError('%s: %s clause "%s" says the day has %s' % (where, g, c['clause'], h))
            checks['clauses used'].add(c['clause'])
            if c['mode'] in ('从', '随'):
                if c['arg'] not in present:
                    raise RuleError('%s: %s follows %s, which is not on the day' % (where, g, c['arg']))
                mode, arg, cl = clause_for(c['arg'], seen + (g,))
                # a god followed as usual (常例) adds no clause to the chain
                return mode, arg, c['clause'] + (' → ' + cl if cl else '')
            return c['mode'], c['arg'], c['clause']
        return '常例', '', ''

    with_clauses = set(c['god'] for c in clauses)
    entities = [g for g in on if g['name'] in own_ji or g['name'] in with_clauses]
    modes = {}
    for g in entities:
        n = g['name']
        mode, arg, cl = clause_for(n)
        if no_ji_day:
            mode, arg, cl = '不忌', '', no_ji_day[0]['clause']
        if n in ('天吏', '致死', '大时', '大败', '咸池') and mode not in ('常例', '诸事皆忌') and \
                present & {'四废', '岁薄', '逐阵'}:
            mode, arg, cl = '常例', '', '卷十 铺注条例：凡天吏大时不以死败论者遇四废岁薄逐阵仍以死败论'
        modes[n] = (mode, arg, cl)
        if mode != '常例' or cl:
            day.modes.append((n, mode, cl))

    for n, (mode, arg, cl) in modes.items():
        if mode == '诸事皆忌':
            day.all_bad.append((n, cl))
    if day.all_bad:
        return day, on, officer

    yi0 = dict(day.yi)
    de_day = bool((present & DE_DAY_GODS) - suppressed)
    # a god and its second names (灾煞 and 天火 …) weigh as one god against the good gods
    parent = {c['god']: c['arg'] for c in clauses if c['mode'] == '随'}

    def root(n):
        while n in parent and parent[n] in present:
            n = parent[n]
        return n
    group_acts = {}
    for g in entities:
        if modes[g['name']][0] == '相抵':
            group_acts.setdefault(root(g['name']), set()).update(a for a, _ in own_ji.get(g['name'], []))
    for g in entities:
        n = g['name']
        mode, arg, cl = modes[n]
        acts = own_ji.get(n, [])
        if n == '开日':
            # 铺注条例: 凡开日不注宜破土安葬启攒亦不注忌，遇忌则注
            acts = [(a, c) for a, c in acts if a not in ('破土', '安葬', '启攒')]
        if mode in ('常例', '常例又忌'):
            if mode == '常例又忌':
                acts = acts + [(a, cl) for a in cut(arg, cl)]
            for a, c in acts:
                day.add(day.ji, a, n, c if not cl else c + '；' + short(cl))
        elif mode == '止忌':
            for a in cut(arg, cl):
                day.add(day.ji, a, n, cl)
        elif mode == '不忌':
            pass
        elif mode == '不忌不宜':
            for a in cut(arg, cl):
                if a in yi0:
                    day.not_yi[a] = '%s：%s' % (n, cl)
        elif mode == '相抵':
            mine = group_acts[root(n)]
            overlap = mine & set(yi0)
            exempt = set(overlap)
            notes = {}
            changed = True
            while changed:
                changed = False
                for trig, linked, rule in LINKS:
                    if not exempt & set(trig):
                        continue
                    if trig == ['嫁娶'] and all(gg == '不将' for gg, _ in yi0.get('嫁娶', [])):
                        continue   # 遇不将而不注忌嫁娶者亦仍注忌
                    for a in linked:
                        if a in mine and a not in exempt:
                            exempt.add(a)
                            notes[a] = rule
                            changed = True
            if de_day:
                for a in DE_DAY_FREE:
                    if a in mine and a not in exempt:
                        exempt.add(a)
                        notes[a] = '凡德合赦愿月恩四相时德等日不注忌进人口安床经络酝酿开市立劵交易纳财开仓库出货财'
            for a, c in acts:
                if a in exempt:
                    if a in yi0:
                        day.not_yi[a] = '%s：%s' % (n, cl)
                    if a in notes:
                        checks['links used'].add(notes[a])
                else:
                    day.add(day.ji, a, n, c + '；' + short(cl))
        else:
            raise RuleError('%s: mode %s of %s' % (where, mode, n))

    post_rules(day, present, modes, checks)
    for a in list(day.yi):
        if a in day.ji or a in day.not_yi:
            del day.yi[a]
    return day, on, officer


def post_rules(day, present, modes, checks):
    """The 铺注条例 of 卷十 that act on the whole day."""
    def drop(act, why):
        if act in day.yi and act not in day.ji:
            day.not_yi.setdefault(act, why)
            checks['post rules used'].add(why)

    def jfrom(act, *gods):
        return any(g in gods for g, _ in day.ji.get(act, []))

    if '宣政事' in day.yi and '布政事' in day.yi:
        drop('布政事', '卷十 铺注条例：凡宜宣政事布政事之日止注宜宣政事')
    if '营建宫室' in day.yi and '修宫室' in day.yi:
        drop('修宫室', '卷十 铺注条例：凡宜营建宫室修宫室之日止注宜营建宫室')
    if jfrom('祭祀', '天狗', '寅日'):
        for a in ('祈福', '求嗣'):
            drop(a, '卷十 铺注条例：凡天狗寅日忌祭祀不注宜求福祈嗣')
    for piece, (whole, rule) in PIECES.items():
        if piece in day.ji:
            drop(whole, '卷十 铺注条例：' + rule)
    if jfrom('行幸遣使', '巳日'):
        drop('出师', '卷十 铺注条例：凡巳日忌出行不注宜出师遣使')
    if jfrom('宴会', '酉日'):
        drop('庆赐赏贺', '卷十 铺注条例：凡酉日忌宴会亦不注宜庆赐赏贺')
    if '诏命公卿招贤' in day.ji:
        for a in ('施恩封拜', '举正直', '袭爵受封'):
            drop(a, '卷十 铺注条例：凡忌诏命公卿招贤不注宜施恩封拜举正直袭爵受封')
    if any(a in day.ji for a in ('施恩封拜', '举正直', '袭爵受封')):
        drop('诏命公卿招贤', '卷十 铺注条例：凡忌施恩封拜举正直袭爵受封亦不注宜诏命公卿招贤')
    if '往亡' in present and '宣政事' in day.yi and '宣政事' not in day.ji:
        why = '卷十 铺注条例：凡宜宣政事之日遇往亡则改宣为布'
        day.add(day.yi, '布政事', '往亡', why)
        drop('宣政事', why)
    if jfrom('行幸遣使', '月厌') and jfrom('上官赴任', '月厌'):
        why = '卷十 铺注条例：凡月厌忌行幸上官不注宜颁诏施恩封拜诏命公卿招贤举正直，遇宜宣政事之日则改宣为布'
        for a in ('颁诏', '施恩封拜', '诏命公卿招贤', '举正直'):
            drop(a, why)
        if '宣政事' in day.yi and '宣政事' not in day.ji:
            day.add(day.yi, '布政事', '月厌', why)
            drop('宣政事', why)
    if '开日' in present:
        for a in ('破土', '安葬', '启攒'):
            drop(a, '卷十 铺注条例：凡开日不注宜破土安葬启攒亦不注忌，遇忌则注')
    if (jfrom('安葬', '四忌') or jfrom('安葬', '四穷')) and present & {'鸣吠', '鸣吠对'}:
        for a in ('破土', '启攒'):
            drop(a, '卷十 铺注条例：凡四忌四穷止忌安葬，如遇鸣吠鸣吠对亦不注宜破土启攒')


def to_vocab(day, amap):
    order = []
    names_of = {}
    for act, names, _, _ in amap:
        names_of[act] = names
        for n in names:
            if n not in order:
                order.append(n)
    yi_v, ji_v = {}, {}
    for act, why in day.ji.items():
        for n in names_of[act]:
            ji_v.setdefault(n, []).append((act, why))
    for act, why in day.yi.items():
        for n in names_of[act]:
            if n not in ji_v:
                yi_v.setdefault(n, []).append((act, why))
    key = order.index
    return sorted(yi_v, key=key), yi_v, sorted(ji_v, key=key), ji_v


def check_against_book(gods, classics, checks):
    """The 建除 officers, 专义宝制伐 marks and header gods of the 月表 against gods.tsv."""
    base = os.path.join(classics, 'xieji_bianfang_shu')
    by_name = {g['name']: g for g in gods}
    mark_gods = {'宝': '宝日', '义': '义日', '制': '制日', '专': '专日', '伐': '伐日'}
    header_gods = {'天德': 'stem', '天德合': 'stem', '月德': 'stem', '月德合': 'stem', '月空': 'stem',
                   '月破': None, '月厌': 'branch', '月刑': 'branch', '月害': 'branch',
                   '劫煞': 'branch', '灾煞': 'branch', '月煞': 'branch', '月建': None}
    fixes = {'辛己': '辛巳', '癸己': '癸巳', '己巳': '己巳'}
    for m in range(12):
        path = os.path.join(base, 'xieji_juan%02d.txt' % (20 + m))
        with open(path, encoding='utf-8') as f:
            text = f.read()
        labels = re.findall(r'^(..)(.{3})([专义宝制伐])([建除满平定执破危成收开闭])日$', text, re.M)
        seen = set()
        for pillar, _nayin, mark, officer in labels:
            pillar = fixes.get(pillar, pillar)
            if pillar not in PILLARS:
                raise RuleError('月表 %s月: unknown pillar %s' % (MONTH_NUMERAL[m], pillar))
            p = PILLARS.index(pillar)
            seen.add(p)
            on, off = gods_on(gods, m, p)
            if off != officer:
                raise RuleError('月表 %s月 %s: officer %s, computed %s' % (MONTH_NUMERAL[m], pillar, officer, off))
            names = set(g['name'] for g in on)
            if mark_gods[mark] not in names:
                raise RuleError('月表 %s月 %s: mark %s, computed %s' % (
                    MONTH_NUMERAL[m], pillar, mark, names & set(mark_gods.values())))
            checks['labels'] += 1
        for p in range(60):
            if p not in seen:
                checks['missing labels'].append('%s月%s' % (MONTH_NUMERAL[m], PILLARS[p]))
        if len(seen) < 55:
            raise RuleError('月表 %s月: only %d day labels read' % (MONTH_NUMERAL[m], len(seen)))
        flat = re.sub(r'\s|〔[^〕]*〕', '', text)
        for name, key in header_gods.items():
            found = re.search(name + '在(.)', flat)
            if name in ('天德合',) and MONTHS[m] in '卯午酉子':
                if found:
                    raise RuleError('月表 %s月 names 天德合' % MONTH_NUMERAL[m])
                continue
            if not found:
                raise RuleError('月表 %s月: no %s in the header' % (MONTH_NUMERAL[m], name))
            # the transcription mixes 己 and 巳: read the one the place allows
            v = found.group(1)
            v = {'巳': '己'}.get(v, v) if key == 'stem' else {'己': '巳'}.get(v, v)
            if name == '天德' and v in '乾坤艮巽':
                if by_name['天德']['cells'][m]:
                    raise RuleError('天德 of %s月 is %s, no day' % (MONTH_NUMERAL[m], v))
                checks['header'] += 1
                continue
            if name == '月建':
                ok = v == MONTHS[m]
            elif name == '月破':
                ok = v == BRANCHES[(BRANCHES.index(MONTHS[m]) + 6) % 12]
            else:
                ok = by_name[name]['cells'][m] == {v}
            if not ok:
                raise RuleError('月表 %s月: %s在%s, gods.tsv has %s' % (
                    MONTH_NUMERAL[m], name, v, by_name[name]['cells'][m]))
            checks['header'] += 1


# 卷十 notes that two gods never fall on one day: (天赦天愿不得与月破并) and the like.
# Left out: (天愿不得与游祸并), which the corrected 天愿 of 卷五 breaks on 四月丙申 and
# 十月壬寅 (see day-table-rules.md); 游祸 stays 犹忌 there.
NEVER_MEET = [
    ('天愿', '月建'), ('天赦', '月破'), ('天愿', '月破'), ('天赦', '满日'), ('天愿', '满日'),
    ('天赦', '灾煞'), ('天愿', '灾煞'), ('天愿', '厌对'), ('天赦', '死气'),
    ('天愿', '死气'), ('天赦', '天贼'), ('天愿', '天贼'), ('天赦', '四击'), ('天赦', '五虚'),
    ('天赦', '八风'), ('天赦', '九坎'), ('天愿', '九坎'), ('天赦', '大煞'), ('天愿', '大煞'),
    ('天赦', '触水龙'), ('驿马', '吉期'), ('驿马', '天喜'), ('时德', '天仓'),
]


def main(argv):
    classics = argv[1] if len(argv) > 1 else DEFAULT_CLASSICS
    data = load()
    amap, vocab, gods, yiji, clauses = data
    cut = cutter(amap)
    for row in yiji:
        cut(row['acts'], row['clause'])
    for c in clauses:
        if c['mode'] in ('止忌', '常例又忌', '不忌不宜'):
            cut(c['arg'], c['clause'])
    checks = {'labels': 0, 'header': 0, 'missing labels': [], 'clauses used': set(), 'links used': set(),
              'post rules used': set()}
    if not os.path.isdir(classics):
        raise RuleError('no classics directory at %s' % classics)
    check_against_book(gods, classics, checks)

    vocab_extra = {'诸事', '余事', '百事'}
    table, prov = [], []
    produced = set()
    names_of = {act: names for act, names, _, _ in amap}
    clause_ids = {}

    def clause_id(text):
        if text not in clause_ids:
            clause_ids[text] = 'c%d' % (len(clause_ids) + 1)
        return clause_ids[text]

    for m in range(12):
        for p in range(60):
            day, on, officer = compute_day(m, p, data, cut, checks)
            names = set(g['name'] for g in on) | {officer + '日'}
            for a, b in NEVER_MEET:
                if a in names and b in names:
                    raise RuleError('%s月 %s: %s and %s meet' % (MONTHS[m], PILLARS[p], a, b))
            key = 3000 + 60 * m + p
            good = [g['name'] for g in on if g['side'] == '吉']
            bad = [g['name'] for g in on if g['side'] == '凶']
            if day.all_bad:
                yi, ji = [], ['诸事']
                for n, cl in day.all_bad:
                    prov.append((key, '忌', '诸事', '-', n, [clause_id(cl)]))
            else:
                yi, yi_v, ji, ji_v = to_vocab(day, amap)
                for field, names, src in (('宜', yi, day.yi), ('忌', ji, day.ji)):
                    for act, _, _, _ in amap:
                        if act not in src:
                            continue
                        mine = [n for n in names_of[act] if n in names]
                        if not mine:
                            continue
                        why = src[act]
                        prov.append((key, field, '、'.join(mine), act,
                                     '、'.join(dict.fromkeys(g for g, _ in why)),
                                     [clause_id(c) for c in dict.fromkeys(c for _, c in why)]))
            for n, mode, cl in day.modes:
                prov.append((key, '判', n, mode, '-', [clause_id(cl)]))
            if not day.all_bad:
                by_reason = {}
                for a, why in day.not_yi.items():
                    if names_of[a]:
                        by_reason.setdefault(why, []).append(a)
                for why, acts in by_reason.items():
                    god, _, cl = why.partition('：') if not why.startswith('卷十 铺注条例') else ('-', '', why)
                    prov.append((key, '不宜', '、'.join(acts), '-', god, [clause_id(cl)]))
            for n in yi + ji:
                if n not in vocab and n not in vocab_extra:
                    raise RuleError('%d: %s is not a vocabulary name' % (key, n))
                produced.add(n)
            entry = '*'.join([PILLARS[p], '-'.join(good), '-'.join(yi), '-'.join(bad), '-'.join(ji)])
            table.append((key, entry))

    with open(OUT_TABLE, 'w', encoding='utf-8', newline='\n') as f:
        f.write(TABLE_HEADER)
        for key, entry in table:
            f.write('%d\t%s\n' % (key, entry))
    with open(OUT_PROV, 'w', encoding='utf-8', newline='\n') as f:
        f.write(PROV_HEADER)
        for text, cid in clause_ids.items():
            f.write('@%s\t%s\n' % (cid, text))
        for key, field, item, act, gods_, cids in prov:
            f.write('%d\t%s\t%s\t%s\t%s\t%s\n' % (key, field, item, act, gods_, ' '.join(cids)))

    unused = [n for n in vocab if n not in produced]
    print('wrote %d entries; checked %d day labels and %d header gods against the 月表' % (
        len(table), checks['labels'], checks['header']))
    if checks['missing labels']:
        print('day labels missing from the transcription:', ' '.join(checks['missing labels']))
    print('clauses used: %d of %d' % (len(checks['clauses used']),
                                      len(set(c['clause'] for c in clauses if c['god'] != '*'))))
    unused_clauses = sorted(set(c['clause'] for c in clauses if c['god'] != '*') - checks['clauses used'])
    for c in unused_clauses:
        print('  clause never matched:', c)
    print('vocabulary names produced: %d of 202; never produced: %s' % (
        202 - len(unused), ' '.join(unused)))
    return 0


TABLE_HEADER = '''\
# Gods and activities of a day (DayActivityTable), one row per solar month and
# day pillar: 3000 + 60 * ((month branch - 3) mod 12) + (sexagenary number - 1) mod 60,
# month branch 3 = 寅 ... 2 = 丑 (3000 = 寅 month 甲子, 3719 = 丑 month 癸亥).
# Five fields separated by "*": the pillar's name, good gods, what suits the day
# (宜), bad gods, what to avoid (忌); list items separated by "-"; a list may be empty.
# Generated by tools/gen_day_table.py from the rules of 《钦定协纪辨方书》 (卷四-卷七
# 义例, 卷十 宜忌 and 铺注条例); do not edit by hand. The rules and every choice made
# are in resources/almanac/day-table-rules.md; why each item is here is in
# resources/almanac/day_table_provenance.tsv.

'''

PROV_HEADER = '''\
# Why each item of the day table (resources/almanac/strings/day_activities.tsv) is there.
# Generated by tools/gen_day_table.py with the table; do not edit by hand.
# First the clauses, one a line: "@ID<TAB>text" (卷 and clause of 《钦定协纪辨方书》,
# or a 铺注条例; "A；B" = the god's list A, standing as clause B decides).
# Then, entry by entry:
# KEY<TAB>FIELD<TAB>ITEMS<TAB>ACTIVITY<TAB>GODS<TAB>CLAUSE IDS
# FIELD 宜 / 忌: ITEMS are names of field 3 / 5 (separated by "、") that the book's
#   ACTIVITY (in its 卷十一 form: 上官赴任, 求医疗病 …) gives; GODS put the activity
#   there by the clauses listed. On a day where everything is to be avoided the item
#   is 诸事, ACTIVITY is "-" and GODS is the god whose clause says 诸事皆忌.
# FIELD 判: ITEMS is a god whose 忌 do not stand as usual (常例); ACTIVITY holds its
#   mode (不忌, 止忌, 相抵, 诸事皆忌, 不从所宜 …) and the clause decides it.
# FIELD 不宜: ITEMS are activities of the book that a good god suits but that are not
#   noted 宜; GODS is the bad god that takes them off ("-" for a 铺注条例), by the clause.

'''

if __name__ == '__main__':
    try:
        sys.exit(main(sys.argv))
    except RuleError as e:
        print('gen_day_table: ' + str(e), file=sys.stderr)
        sys.exit(1)
