#include "ui/widgets.h"
#include "ui/fonts.h"
#include "ui/unttxthelp.h"

#include <QFont>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/uifont.h"

namespace kesu::ui {

namespace {

// The design's outer size is 702 × 662; Windows' sizeable frame (8-pixel
// borders, a 30-pixel caption) leaves this client area.
constexpr int kClientWidth = 686;
constexpr int kClientHeight = 624;

// The page's text, paragraph by paragraph; two full-width spaces indent a
// paragraph as Chinese text is set.
const char* const kUsage[] = {
    "一、软件简介",
    "",
    "　　kesu（主窗口标题为“Lumadi 3.8”）是一个中国传统历法与择吉的桌面程序。对公元前4713年至公元9999年间的"
    "任意一分钟和所选的地点，它给出公历与农历日期、二十四节气、日出日落（可换算为真太阳时）、年月日时四柱，"
    "以及由四柱推出的建除十二神、二十八宿、九星、冲煞、吉神方位、胎神、彭祖百忌、每日宜忌、时辰吉凶和子午流注"
    "开穴；另有月历、按年查找吉日，以及年神方位图、五运六气、日月出没、网络对时等工具。历法和天文的原理见菜单"
    "“功能”→“相关知识”，它在系统的网页浏览器中打开。",
    "",
    "　　运行环境：Linux 桌面（X11 或 Wayland），需要 Qt 6 和一种中文字体（如 Noto CJK）。",
    "",
    "　　安装：Debian 和 Ubuntu 上用软件包安装最方便。在源代码目录里执行 scripts/package，得到 "
    "build-deb/ 里的两个软件包：kesu_<版本>_<架构名>.deb（窗口程序）和 kesu-cli_<版本>_<架构名>.deb"
    "（命令行程序，不需要 Qt），再执行",
    "　　　　sudo apt install ./build-deb/kesu_*.deb ./build-deb/kesu-cli_*.deb",
    "只用命令行时只装 kesu-cli 的包即可。程序装到 /usr/bin/kesu 和 /usr/bin/kesu-cli，地名表 dili.ini、"
    "知识帮助 kvzs.html 和界面风格装到 /usr/share/kesu/，另有桌面菜单项 kesu.desktop、各种尺寸的图标、手册页"
    "（man kesu、man kesu-cli）和 kesu-cli 的 bash 命令补全。卸载：sudo apt remove kesu kesu-cli。",
    "",
    "　　不用软件包时，从源代码构建后执行",
    "　　　　cmake --install build",
    "默认装到 /usr/local，可用 --prefix 另选位置：程序在 <前缀>/bin/，数据在 <前缀>/share/kesu/，程序按自己所在"
    "的位置找数据，所以整个安装目录可以搬到别处。安装时 CMake 在构建目录里留下 install_manifest.txt，列出装入的"
    "每一个文件，卸载时可以照单删除，例如：",
    "　　　　xargs rm < build/install_manifest.txt",
    "不安装也可以，直接运行构建目录里的 kesu 即可。如果不再需要自己的设置，删除 ~/.config/kesu/ 文件夹。",
    "",
    "　　本软件只写它自己的设置：软件设置 set.ini，以及记录窗口位置、所选地点和上次显示时间的 kesu.ini。"
    "安装后的程序只把它们写在 ~/.config/kesu/（设置了 XDG_CONFIG_HOME 时为其下的 kesu/；环境变量 "
    "KESU_DATA_DIR 可以另行指定文件夹），这个文件夹在第一次保存时才建立；在构建目录里直接运行时，设置写在程序"
    "旁边的 dat/ 里（它可写时）。除此之外，"
    "它不写系统文件，不改系统设置，也不在系统的其他地方留下任何东西；只有在您于“网络对时”中要求校时并且"
    "拥有相应权限时，它才会调整计算机的时钟。复制、另存为和打印只在您操作时进行。",
    "",
    "　　本软件的结果，包括历法日期、节气时刻、宜忌、择日和子午流注开穴，都是依照传统方法推算出来的参考。"
    "您据此作出的任何决定及其后果，由您自己负责。",
    "",
    "",
    "二、择吉简介",
    "",
    "　　择吉，又称择日，就是依照历书中的神煞和宜忌，为嫁娶、出行、动土、安葬等事选择合适的日子和时辰。"
    "这种做法由来已久：出土的秦汉简牍中已有专讲时日吉凶的《日书》，建除十二神就见于其中；敦煌出土的唐宋"
    "具注历日逐日注明宜忌；清乾隆年间官修的《钦定协纪辨方书》（1741年成书）考订了历来的神煞之说，逐一订正"
    "起例和宜忌，为后世的通书所依据。",
    "",
    "　　传统择日的基本思路是：当天的日干支和所在的节气月，决定这一天有哪些吉神、哪些凶煞；每位神煞各有"
    "所宜、所忌；吉神与凶煞同日时，按轻重权衡，或从宜，或从忌，或两相抵消。此外还要看事主本人：日子的"
    "地支冲事主出生年的地支（如子午相冲、卯酉相冲）时，即使宜忌相合，一般也不为他所用。",
    "",
    "　　在本软件中：",
    "　　· 日历页“值日吉星、今日宜”和“值日凶星、今日忌”两栏，取自一张按十二个节气月和六十个日干支排列的"
    "720格日表。这张表是依照《协纪辨方书》的神煞起例、宜忌和铺注条例逐条推出的，不是抄自某一本通书；"
    "四离日、四绝日由程序另行标出。",
    "　　· 日历页同时列出建除十二神、二十八宿、黄道黑道、冲煞、吉神方位、胎神、彭祖百忌和各个时辰的吉凶，"
    "供综合参看。",
    "　　· 菜单“择吉事宜”→“通用择日”：输入要办的事和事主的年龄或出生年，程序逐日查看一个农历年，列出所办"
    "之事在“宜”中而不在“忌”中、且月支和日支都不冲事主生年地支的日子。",
    "　　· 宜忌按节气月排列：月份以“节”为界（立春起寅月，惊蛰起卯月……），年份以立春为界，都在交节的时刻"
    "变换，和农历的月份、年份不是一回事。",
    "",
    "",
    "三、子午流注简介",
    "",
    "　　子午流注是中医针灸里按时取穴的一类方法。“子午”指时间：子时是夜半，午时是日中，也代表一天之中"
    "阴阳的消长；“流注”指人身的气血像水流一样循经脉运行、灌注。它依据《黄帝内经》“人与天地相参”的思想，"
    "认为经脉气血的盛衰随日、随时有规律地变化，所以取穴要因时而刺。金代何若愚作《流注指微赋》，阎明广为之"
    "作注，编成《子午流注针经》，是现存最早的专书；明代徐凤《针灸大全》载有“子午流注逐日按时定穴歌”以及"
    "灵龟八法、飞腾八法，后来收入杨继洲的《针灸大成》。",
    "",
    "　　本软件按当天的日干支和当前时辰的时干支，给出四种方法的开穴：",
    "　　· 纳甲法（纳干法）：十天干配脏腑，井、荥、输、经、合五输穴配五行。每天在与日干相同天干的时辰"
    "（如甲日甲戌时）开日干所属经的井穴，此后每隔一个时辰，按“经生经、穴生穴”依次开荥、输、经、合穴。",
    "　　· 纳子法（纳支法）：十二地支配十二经，寅时肺经、卯时大肠经……丑时肝经，气血依次流注。虚证在经气"
    "流过之后的时辰取本经的母穴来补，实证在经气正盛的时辰取本经的子穴来泻。",
    "　　· 灵龟八法：奇经八脉的八个交会穴配九宫八卦，把日、时干支的代数相加，阳日除以九、阴日除以六，"
    "按余数定穴。",
    "　　· 飞腾八法：只看时辰的天干，按歌诀取八个交会穴之一。",
    "　　程序还列出十二经的本穴和原穴。各法的原理和算法见“相关知识”。",
    "",
    "　　这些内容只供了解传统针灸理论，不是医疗建议；有病请找医生诊治，切勿自行针刺。",
    "",
    "",
    "四、使用说明",
    "",
    "1：节气时间下面，○开头是日出时间，●开头是日落时间。",
    "2：快捷键：向上箭头-上一日，向下箭头-下一日。",
};

}  // namespace

TFrmTxtHelp::TFrmTxtHelp(MUiFont* uiFont, QWidget* parent) : QDialog(parent), uiFont_(uiFont) {
  setObjectName(QStringLiteral("FrmTxtHelp"));
  setWindowTitle(QStringLiteral("软件帮助"));
  setWindowFlag(Qt::WindowMaximizeButtonHint);  // a sizeable window
  setFont(SongFont(14));
  resize(kClientWidth, kClientHeight);

  // The page control fills the window and the text box its page, at any size.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  layout->addWidget(PageControl1);

  TabSheet1 = new QWidget;
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  auto* pageLayout = new QVBoxLayout(TabSheet1);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  Memo1 = new QPlainTextEdit(TabSheet1);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setPlainText(UsageText());
  pageLayout->addWidget(Memo1);
  PageControl1->addTab(TabSheet1, QStringLiteral("使用说明"));

  CentreOnScreen(this);
}

QString TFrmTxtHelp::UsageText() {
  QStringList lines;
  for (const char* line : kUsage) lines.append(QString::fromUtf8(line));
  return lines.join(QLatin1Char('\n'));
}

void TFrmTxtHelp::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Once: a window restored from the task bar is shown again, not opened.
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TFrmTxtHelp::FormShow() {
  // Scaling changes the size; the window still opens in the screen's centre.
  if (uiFont_ && uiFont_->Apply(this)) CentreOnScreen(this);
}

}  // namespace kesu::ui
