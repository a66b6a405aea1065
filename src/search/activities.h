#pragma once
// The activity vocabulary of the day table: the names the search accepts and the
// selection list offers, in this order. The near-duplicates (上粱/上梁, 平治道涂/
// 平治道凃, 针灸/针炙, 动土/动士) are separate names and stay so.
#include <array>
#include <string>
#include <string_view>

namespace kesu::search {

inline constexpr int kActivityCount = 202;
// Each name takes at most this many GBK bytes.
inline constexpr int kActivityNameMaxBytes = 10;

inline constexpr std::array<const char*, kActivityCount> ActivityNames = {
    "嫁娶",     "入学",       "出行",     "安葬",     "交易",
    "动土",     "修筑",       "祭祀",     "结婚",     "剃头",  // 1
    "求医",     "竖造",       "入宅",     "造门",     "治病",
    "祈福",     "裁衣",       "赴任",     "词讼",     "求师",  // 11
    "求嗣",     "补垣塞穴",   "修造",     "作陂",     "开店",
    "求财",     "应试",       "移居",     "收纳财货", "作厕",  // 21
    "安床",     "移徙",       "祀灶",     "伐木",     "造畜栏",
    "放债",     "解除",       "安宅舍",   "下水",     "天井",  // 31
    "除服",     "上官",       "穿井",     "立契",     "造栏枋",
    "入仓",     "栽植",       "牧养",     "扫舍",     "视事",  // 41
    "乘船",     "冠笄",       "畋渔",     "造仓库",   "平治道涂",
    "泥饰垣墙", "盖屋",       "冠带",     "沐浴",     "竖柱",  // 51
    "上粱",     "出兵",       "收割",     "养蚕",     "教牛马",
    "设齐",     "斩草",       "开渠",     "安产室",   "启攒",  // 61
    "求婚",     "下定",       "赴举",     "捕捉",     "起工",
    "进人口",   "畋猎",       "安碓",     "开市",     "出财",  // 71
    "服药",     "破屋坯垣",   "结网",     "开库",     "绘画",
    "作灶",     "会亲友",     "分居",     "割蜂",     "定磉",  // 81
    "会客",     "宴会",       "出火",     "断蚁",     "起辇",
    "纳猫犬",   "习艺",       "经络",     "立寨",     "合帐",  // 91
    "架墙",     "堆垛",       "修厕",     "立券",     "针灸",
    "雕刻",     "上梁",       "行船",     "破土",     "纳畜",  // 101
    "疗病",     "成服",       "开工",     "整容",     "筑墙",
    "开仓",     "受封",       "袭爵",     "动士",     "种莳",  // 111
    "绘塑",     "拜封",       "修置产室", "穿牛",     "建醮",
    "造酒醋",   "针炙",       "苫盖",     "纳奴婢",   "平治道凃",  // 121
    "起筑",     "修灶",       "设帐",     "起染",     "冠除",
    "收捕",     "纳采问名",   "修仓",     "修厨",     "远回",  // 131
    "驱邪",     "绘像",       "造仓厍",   "出猪",     "修作",
    "结姻",     "造雷尺令牌", "入库",     "上表章",   "治路",  // 141
    "装载",     "入舍",       "平基",     "会采",     "修合",
    "给由",     "设醮",       "安香火",   "泥饰舍宇", "求神",  // 151
    "施恩",     "封拜",       "亲民",     "披剃",     "修舍",
    "普护",     "颁诏",       "招贤",     "作厨",     "远行",  // 161
    "针刺",     "临官",       "合酱",     "试新",     "修宅",
    "上册受封", "放水",       "药料",     "安神",     "放学",  // 171
    "筑堤",     "木料",       "入室",     "扇架",     "塞鼠穴",
    "会宾",     "凡事",       "遣使",     "开帐",     "祭礼",  // 181
    "考满",     "动工",       "安帐",     "起屋",     "设灶",
    "求祠",     "开席",       "造寿木",   "开生坟",   "纳聘",  // 191
    "畋鼠",     "归火",                                        // 201
};

// The search window's activity field holds at most this many GBK bytes: with
// the space the search adds, within the 49 its request takes.
inline constexpr int kActivityFieldBytes = 46;

// Blanks are control characters and the space; a full-width space is text.
inline bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
std::string TrimBlanks(std::string_view s);

// Every name of the vocabulary, each followed by one space.
const std::string& ActivityVocabulary();

// The first name of an activity text (names separated by blanks, full-width
// spaces or 、) that is not a whole name of the vocabulary, "" when there is none.
// A piece of a name (灾 of 灾煞, 采 of 纳采问名) is no name.
std::string UnknownActivity(std::string_view text);
// The refusal of a name UnknownActivity found.
std::string UnknownActivityMessage(std::string_view name);
// An activity text of fewer than three GBK bytes, blanks trimmed, names no
// activity (one Chinese character is two).
bool IsTooShortActivityText(std::string_view text);
inline constexpr const char* kTooShortActivityMessage = "事项输入不对！";

}  // namespace kesu::search
