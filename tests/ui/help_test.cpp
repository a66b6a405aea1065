// The help window "软件帮助", the text window that shows the age table, the
// knowledge help file dat/kvzs.html and how it is opened.
#include <QDesktopServices>
#include <QFile>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QScreen>
#include <QUrl>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

#include "data_folder.h"
#include "window_checks.h"
#include "almanac/kesus.h"
#include "platform/inifile.h"
#include "platform/map_view.h"
#include "platform/paths.h"
#include "ui/app.h"
#include "ui/help.h"
#include "ui/uifont.h"
#include "ui/untshowtext.h"
#include "ui/unttxthelp.h"

using kesu::ui::MUiFont;
using kesu::ui::TFrmShowText;
using kesu::ui::TFrmTxtHelp;

namespace {

const QString kNote1 = QStringLiteral("1：节气时间下面，○开头是日出时间，●开头是日落时间。");
const QString kNote2 = QStringLiteral("2：快捷键：向上箭头-上一日，向下箭头-下一日。");

void WriteStep(int step) {
  kesu::platform::IniFile set(kesu::platform::DataFile("set.ini"));
  set.WriteInteger("set", "iFontSizeVar", step);
  QVERIFY(set.Save());
}

// The age table for the year of 2024-06-01 (甲辰), as the main window asks for it.
QString AgeTable2024() {
  kesu::platform::MapDayView view(640, 470);
  kesu::almanac::CKesus almanac(view);
  kesu::almanac::MomentRequest r;
  r.moment = {2024, 6, 1, 12, 0};
  almanac.ShowDay(r, kesu::almanac::DaySettings{});
  return QString::fromStdString(almanac.AgeTable());
}

QString KnowledgeFile() { return QStringLiteral(KESU_SOURCE_DIR "/dat/kvzs.html"); }

}  // namespace

// Stands in for the desktop's file opener.
class OpenRecorder : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened.append(url); }
};

class HelpTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { kesu::test::UseOwnDataFolder(dataDir_); }
  void init() { kesu::test::RemoveSettings(); }

  void helpWindow() {
    TFrmTxtHelp f(nullptr);
    QCOMPARE(f.windowTitle(), QStringLiteral("软件帮助"));
    QCOMPARE(f.font().family(), QStringLiteral("宋体"));
    QCOMPARE(f.font().pixelSize(), 14);
    QVERIFY(f.minimumSize() != f.maximumSize());  // resizable
    QCOMPARE(f.PageControl1->count(), 1);
    QCOMPARE(f.PageControl1->tabText(0), QStringLiteral("使用说明"));
    QVERIFY(f.Memo1->isReadOnly());
    QCOMPARE(f.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(f.PageControl1->geometry(), f.rect());
    QCOMPARE(f.Memo1->geometry(), f.TabSheet1->rect());
    f.resize(900, 800);
    QTRY_COMPARE(f.PageControl1->geometry(), f.rect());
    QTRY_COMPARE(f.Memo1->geometry(), f.TabSheet1->rect());
  }

  void usagePageHoldsTheNotesVerbatim() {
    TFrmTxtHelp f(nullptr);
    const QStringList lines = f.Memo1->toPlainText().split(QLatin1Char('\n'));
    QVERIFY(lines.contains(kNote1));
    QVERIFY(lines.contains(kNote2));
    QVERIFY(lines.indexOf(kNote1) + 1 == lines.indexOf(kNote2));
    QCOMPARE(f.Memo1->toPlainText(), TFrmTxtHelp::UsageText());
  }

  void usagePageDescribesTheProgram() {
    const QString text = TFrmTxtHelp::UsageText();
    for (const char* part :
         {"软件简介", "择吉简介", "子午流注简介", "使用说明", "cmake --install", "scripts/package", "/usr/share/kesu/",
          "kesu.desktop", "~/.config/kesu/", "install_manifest.txt", "不写系统文件", "由您自己负责", "《协纪辨方书》",
          "纳甲法", "纳子法", "灵龟八法", "飞腾八法"}) {
      QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    }
  }

  void textWindowShowsTheGivenText() {
    TFrmShowText f(nullptr);
    QCOMPARE(f.windowTitle(), QStringLiteral("年龄、干支、年份对照"));
    QCOMPARE(f.size(), QSize(740, 553));
    QCOMPARE(f.font().pixelSize(), 19);
    // The age table lines its columns up with spaces: a character as wide as two digits.
    const QFontMetrics m(f.Memo1->font());
    QCOMPARE(m.horizontalAdvance(QStringLiteral("甲子")), m.horizontalAdvance(QStringLiteral("2024")));
    QCOMPARE(m.horizontalAdvance(QStringLiteral("岁")), m.horizontalAdvance(QStringLiteral("  ")));
    QCOMPARE(f.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    f.SetText(QStringLiteral("第一行\r\n第二行"));
    QCOMPARE(f.Memo1->toPlainText(), QStringLiteral("第一行\n第二行"));

    const QString table = AgeTable2024();
    f.SetText(table);
    QString shown = table;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(f.Text(), shown);
    const QStringList lines = f.Text().split(QLatin1Char('\n'));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("01岁　甲辰　 2024|")));
    QCOMPARE(lines.last(), QStringLiteral("注：以上年龄为虚岁。"));
  }

  void ageTableOpensTallEnoughWhereTheScreenAllows() {
    TFrmShowText f(nullptr);
    f.SetText(AgeTable2024());
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const int room = f.screen()->availableGeometry().height();
    // All lines shown, or the window as tall as the screen lets it be.
    QVERIFY2(f.height() >= std::min(f.TextHeight(), room - 40) && f.frameGeometry().height() <= room,
             qPrintable(QStringLiteral("%1 of %2 on %3").arg(f.height()).arg(f.TextHeight()).arg(room)));
  }

  void textWindowCanBeEdited() {
    TFrmShowText f(nullptr);
    f.SetText(QStringLiteral("abc"));
    QVERIFY(!f.Memo1->isReadOnly());
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.Memo1->setFocus();
    f.Memo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(f.Memo1, QStringLiteral("d"));
    QCOMPARE(f.Text(), QStringLiteral("abcd"));
  }

  void fontStepScalesBothWindows() {
    WriteStep(2);
    MUiFont uiFont;
    QCOMPARE(uiFont.Step(), 2);

    TFrmShowText text(&uiFont);
    const int base = MUiFont::FontSize(&text);
    text.SetText(AgeTable2024());
    text.show();
    QVERIFY(QTest::qWaitForWindowExposed(&text));
    QCOMPARE(text.font().pointSize(), base + 2);
    QCOMPARE(text.Memo1->font().pointSize(), base + 2);
    QVERIFY(text.width() > 740);
    QVERIFY(text.height() > 553);
    QTRY_COMPARE(text.Memo1->geometry(), text.rect());  // the text box keeps filling the window

    TFrmTxtHelp help(&uiFont);
    const int helpBase = MUiFont::FontSize(&help);
    const QSize before = help.size();
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QCOMPARE(help.Memo1->font().pointSize(), helpBase + 2);
    QVERIFY(help.width() > before.width());
    QTRY_COMPARE(help.PageControl1->geometry(), help.rect());
    QTRY_COMPARE(help.Memo1->geometry(), help.TabSheet1->rect());

    // Shown again (as after being minimised): not scaled a second time.
    const QSize scaled = help.size();
    help.hide();
    help.show();
    QCOMPARE(help.size(), scaled);
    QCOMPARE(help.Memo1->font().pointSize(), helpBase + 2);
  }

  void noStepNoScaling() {
    MUiFont uiFont;
    QCOMPARE(uiFont.Step(), 0);
    TFrmShowText f(&uiFont);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(f.size(), QSize(740, 553));
    QCOMPARE(f.font().pixelSize(), 19);
  }

  void knowledgeHelpPath() {
    QCOMPARE(kesu::ui::KnowledgeHelpPath(),
             QString::fromStdString(kesu::platform::ShippedFolder()) + QStringLiteral("dat/kvzs.html"));
  }

  void missingKnowledgeHelpSaysWhereItWasLookedFor() {
    OpenRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    // The test program's folder has no dat/kvzs.html.
    QVERIFY(!QFile::exists(kesu::ui::KnowledgeHelpPath()));
    {
      kesu::test::MessageBoxes boxes;
      kesu::ui::OpenKnowledgeHelp();
      QCOMPARE(boxes.seen.size(), 1);
      QCOMPARE(boxes.Last().title, QString::fromUtf8(kesu::ui::kTitle));
      QVERIFY2(boxes.Last().text.contains(kesu::ui::KnowledgeHelpPath()), qPrintable(boxes.Last().text));
    }
    QVERIFY(!kesu::ui::OpenHelpFile(dataDir_.filePath(QStringLiteral("missing.html"))));
    QVERIFY(!kesu::ui::OpenHelpFile(dataDir_.path()));  // a folder is no help file
    QVERIFY(recorder.opened.isEmpty());
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  }

  void helpWithoutABrowserSaysSoAndWhereTheFileIs() {
    const QString path = dataDir_.filePath(QStringLiteral("kvzs.html"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
    file.close();
    // No program to open files with: no handler, and nothing on the PATH.
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", dataDir_.path().toLocal8Bit());
    kesu::test::MessageBoxes boxes;
    kesu::ui::ShowHelpFile(path);
    qputenv("PATH", oldPath);
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.Last().text.contains(QStringLiteral("浏览器")), qPrintable(boxes.Last().text));
    QVERIFY2(boxes.Last().text.contains(QFileInfo(path).absoluteFilePath()), qPrintable(boxes.Last().text));
  }

  void presentHelpFileIsHandedToTheSystem() {
    const QString path = dataDir_.filePath(QStringLiteral("kvzs.html"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
    file.close();

    OpenRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    QVERIFY(kesu::ui::OpenHelpFile(path));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(recorder.opened.size(), 1);
    QCOMPARE(recorder.opened.first(), QUrl::fromLocalFile(path));
  }

  void knowledgeFileIsWellFormed() {
    QFile file(KnowledgeFile());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(KnowledgeFile()));
    const QByteArray bytes = file.readAll();

    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    QVERIFY(!utf8.hasError());
    QVERIFY(text.contains(QStringLiteral("<meta charset=\"utf-8\"/>")));
    // Self-contained: no scripts, no linked style sheets or pictures.
    for (const char* outside : {"<script", "<link", "src=", "@import", "url("}) {
      QVERIFY2(!text.contains(QLatin1String(outside), Qt::CaseInsensitive), outside);
    }

    // Written so that an XML reader accepts it: every element closed.
    QXmlStreamReader xml(bytes);
    QString title;
    QSet<QString> ids;
    QStringList links;
    QStringList tocLinks;
    QStringList headings;
    int tocDepth = 0;
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement()) {
        const auto attrs = xml.attributes();
        const QString id = attrs.value(QStringLiteral("id")).toString();
        if (!id.isEmpty()) {
          QVERIFY2(!ids.contains(id), qPrintable(id));
          ids.insert(id);
        }
        if (tocDepth > 0) ++tocDepth;
        if (xml.name() == QStringLiteral("nav") && id == QStringLiteral("toc")) tocDepth = 1;
        if (xml.name() == QStringLiteral("a")) {
          const QString href = attrs.value(QStringLiteral("href")).toString();
          if (href.startsWith(QLatin1Char('#'))) {
            links.append(href.mid(1));
            if (tocDepth > 0) tocLinks.append(href.mid(1));
          }
        }
        // Reading an element's text also reads its end.
        if (xml.name() == QStringLiteral("title")) {
          title = xml.readElementText();
          if (tocDepth > 0) --tocDepth;
        }
        if (xml.name() == QStringLiteral("h2") || xml.name() == QStringLiteral("h3")) {
          headings.append(xml.readElementText(QXmlStreamReader::IncludeChildElements));
          if (tocDepth > 0) --tocDepth;
        }
      } else if (xml.isEndElement() && tocDepth > 0) {
        --tocDepth;
      }
    }
    QVERIFY2(!xml.hasError(), qPrintable(QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString())));
    QVERIFY(title.contains(QStringLiteral("相关知识")));

    // The table of contents reaches every section, and every link lands.
    QVERIFY(tocLinks.size() >= 40);
    for (const QString& link : links) QVERIFY2(ids.contains(link), qPrintable(link));
    for (const char* section :
         {"ganzhi", "jieqi", "nongli", "sizhu", "jianchu", "xiu", "jiuxing", "shensha", "zty", "ziwu", "richu"}) {
      QVERIFY2(tocLinks.contains(QLatin1String(section)), section);
    }
    const QString all = headings.join(QLatin1Char('|'));
    for (const char* topic :
         {"干支", "节气", "农历与闰月", "四柱", "建除十二神", "二十八宿", "九星与三元九运", "神煞与宜忌", "真太阳时",
          "子午流注", "纳甲法", "纳子法", "灵龟八法", "飞腾八法", "日出日落与晨昏蒙影", "《协纪辨方书》", "均时差"}) {
      QVERIFY2(all.contains(QString::fromUtf8(topic)), topic);
    }
  }

 private:
  QTemporaryDir dataDir_;
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
