// The settings window "软件设置": its controls, what it shows of set.ini and
// what "保存" writes.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "data_folder.h"
#include "window_checks.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "ui/untset.h"

using kesu::platform::IniFile;
using kesu::ui::TFrmSet;

namespace {

QString SetPath() { return QString::fromStdString(kesu::platform::DataFile("set.ini")); }

void WriteSet(std::initializer_list<std::pair<const char*, const char*>> values) {
  IniFile set(kesu::platform::DataFile("set.ini"));
  for (const auto& [key, value] : values) set.WriteString("set", key, value);
  QVERIFY(set.Save());
}

IniFile ReadSet() { return IniFile(kesu::platform::DataFile("set.ini")); }

}  // namespace

class UntSetTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { kesu::test::UseOwnDataFolder(dataDir_); }
  void init() { QFile::remove(SetPath()); }

  void windowAndControls() {
    TFrmSet f(0);
    QCOMPARE(f.windowTitle(), QStringLiteral("软件设置"));
    QCOMPARE(f.size(), QSize(314, 241));
    QCOMPARE(f.minimumSize(), f.maximumSize());

    struct Expected {
      const char* name;
      QRect bounds;
      QString caption;
    };
    const Expected controls[] = {
        {"GroupBox3", {8, 8, 185, 97}, QStringLiteral("界面字体(需重启) ")},
        {"ChkMenuSize", {8, 28, 140, 17}, QStringLiteral("同时更改菜单字体 ")},
        {"CboUiSize", {8, 59, 169, 22}, {}},
        {"RdoStart", {8, 112, 185, 73}, QStringLiteral("启动显示时间")},
        {"RdoDayStar", {208, 16, 97, 169}, QStringLiteral("日九星计算")},
        {"BtnSet", {80, 192, 89, 41}, QStringLiteral("保存")},
        {"BitBtn1", {192, 192, 81, 41}, QStringLiteral("返回")},
    };
    for (const Expected& e : controls) {
      auto* w = f.findChild<QWidget*>(QString::fromLatin1(e.name));
      QVERIFY2(w, e.name);
      QCOMPARE(w->geometry(), e.bounds);
      if (auto* box = qobject_cast<QGroupBox*>(w)) QCOMPARE(box->title(), e.caption);
      if (auto* button = qobject_cast<QAbstractButton*>(w)) QCOMPARE(button->text(), e.caption);
    }
    // The items of the radio groups lie below the caption and its frame line.
    for (QGroupBox* group : {f.RdoStart, f.RdoDayStar}) {
      for (QRadioButton* item : group->findChildren<QRadioButton*>()) {
        QVERIFY2(item->y() >= group->contentsRect().top(), qPrintable(item->text()));
      }
    }
    QCOMPARE(f.ChkMenuSize->parentWidget(), f.GroupBox3);
    QCOMPARE(f.CboUiSize->parentWidget(), f.GroupBox3);
    QVERIFY(f.CboUiSize->isEditable());
    QCOMPARE(f.CboUiSize->maxVisibleItems(), 15);

    const QStringList start = {QStringLiteral("当前时间"), QStringLiteral("上次退出时间")};
    const QStringList dayStar = {QStringLiteral("节气起算"), QStringLiteral("三元甲子")};
    for (int i = 0; i < 2; ++i) {
      QCOMPARE(f.RdoStartItems->button(i)->text(), start[i]);
      QCOMPARE(f.RdoStartItems->button(i)->parentWidget(), f.RdoStart);
      QCOMPARE(f.RdoDayStarItems->button(i)->text(), dayStar[i]);
      QCOMPARE(f.RdoDayStarItems->button(i)->parentWidget(), f.RdoDayStar);
    }
  }

  void withoutFileShowsDefaults() {
    TFrmSet f(0);
    QCOMPARE(f.RdoStartItems->checkedId(), 0);
    QCOMPARE(f.RdoDayStarItems->checkedId(), 0);
    QVERIFY(!f.ChkMenuSize->isChecked());
    QCOMPARE(f.CboUiSize->count(), 21);
    QCOMPARE(f.CboUiSize->currentIndex(), 10);
    QCOMPARE(f.CboUiSize->currentText(), QStringLiteral("0(默认)(推荐)"));
  }

  void uiSizeItems_data() {
    QTest::addColumn<int>("recommended");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("marked");
    QTest::addColumn<QString>("text");
    QTest::newRow("1920 pixels") << 0 << 21 << 10 << QStringLiteral("0(默认)(推荐)");
    QTest::newRow("+3") << 3 << 21 << 7 << QStringLiteral("+3(推荐)");
    QTest::newRow("+10") << 10 << 21 << 0 << QStringLiteral("+10(推荐)");
    QTest::newRow("+1") << 1 << 21 << 9 << QStringLiteral("+1(推荐)");
    QTest::newRow("-1") << -1 << 21 << 11 << QStringLiteral("-1(推荐)");
    QTest::newRow("-10") << -10 << 21 << 20 << QStringLiteral("-10(推荐)");
    QTest::newRow("+11 is added") << 11 << 22 << 21 << QStringLiteral("11(推荐)");
    QTest::newRow("-12 is added") << -12 << 22 << 21 << QStringLiteral("-12(推荐)");
  }
  void uiSizeItems() {
    QFETCH(int, recommended);
    QFETCH(int, count);
    QFETCH(int, marked);
    QFETCH(QString, text);
    const QStringList items = TFrmSet::UiSizeItems(recommended);
    QCOMPARE(items.size(), count);
    QCOMPARE(items[marked], text);
    QCOMPARE(items.filter(QStringLiteral("(推荐)")).size(), 1);
    // The plain list around the mark.
    QCOMPARE(items[0].left(3), QStringLiteral("+10"));
    QVERIFY(items[10].startsWith(QStringLiteral("0(默认)")));
    QVERIFY(items[20].startsWith(QStringLiteral("-10")));
    QVERIFY(items[1].startsWith(QStringLiteral("+9")));
    QVERIFY(items[19].startsWith(QStringLiteral("-9")));
  }

  void uiSizeValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plus item") << QStringLiteral("+3") << 3;
    QTest::newRow("marked") << QStringLiteral("+3(推荐)") << 3;
    QTest::newRow("default") << QStringLiteral("0(默认)") << 0;
    QTest::newRow("default marked") << QStringLiteral("0(默认)(推荐)") << 0;
    QTest::newRow("negative") << QStringLiteral("-10") << -10;
    QTest::newRow("added") << QStringLiteral("-12(推荐)") << -12;
    QTest::newRow("typed") << QStringLiteral("15") << 15;
    QTest::newRow("spaces") << QStringLiteral(" 7 ") << 7;
    QTest::newRow("word") << QStringLiteral("大字") << 0;
    QTest::newRow("bracket first") << QStringLiteral("(5)") << 0;
    QTest::newRow("sign only") << QStringLiteral("+") << 0;
    QTest::newRow("fraction") << QStringLiteral("1.5") << 0;
    QTest::newRow("too large") << QStringLiteral("99999999999") << 0;
    QTest::newRow("empty") << QString() << 0;
  }
  void uiSizeValue() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(TFrmSet::UiSizeValue(text), value);
  }

  void savesAndShowsAgain() {
    {
      TFrmSet f(0);
      f.RdoStartItems->button(1)->setChecked(true);
      f.RdoDayStarItems->button(1)->setChecked(true);
      f.ChkMenuSize->setChecked(true);
      f.CboUiSize->setCurrentIndex(8);  // "+2"
      f.BtnSet->click();
      QCOMPARE(f.result(), int(QDialog::Accepted));
    }
    const IniFile set = ReadSet();
    QCOMPARE(set.ReadInteger("set", "iStartDate", -99), 1);
    QCOMPARE(set.ReadInteger("set", "iDayStar", -99), 1);
    QCOMPARE(set.ReadInteger("set", "iFontSizeVar", -99), 2);
    QCOMPARE(set.ReadString("set", "bChangeMenuSize", ""), std::string("1"));
    QCOMPARE(kesu::platform::ReadSetInt("iDayStar"), 1);

    TFrmSet again(0);
    QCOMPARE(again.RdoStartItems->checkedId(), 1);
    QCOMPARE(again.RdoDayStarItems->checkedId(), 1);
    QVERIFY(again.ChkMenuSize->isChecked());
    QCOMPARE(again.CboUiSize->currentText(), QStringLiteral("+2"));
    QCOMPARE(again.CboUiSize->count(), 21);
  }

  // set.ini there but not readable (a folder, too large, broken UTF-16): the
  // window starts from the defaults, and "保存" tells why in Chinese and
  // leaves the file as it was.
  void unreadableFileIsNeverOverwritten() {
    kesu::test::MessageBoxes boxes;
    const struct {
      const char* name;
      QByteArray bytes;  // empty: a folder
      const char* why;
    } cases[] = {{"folder", {}, "这是一个文件夹"},
                 {"too large", QByteArray(5 << 20, ' '), "超过了 4 MB 的上限"},
                 {"broken UTF-16", QByteArray("\xFF\xFE[\0s", 5), "UTF-16"}};
    for (const auto& c : cases) {
      if (c.bytes.isEmpty()) {
        QVERIFY(QDir().mkdir(SetPath()));
      } else {
        QFile f(SetPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
      }
      {
        TFrmSet f(0);
        QCOMPARE(f.RdoStartItems->checkedId(), 0);
        f.RdoStartItems->button(1)->setChecked(true);
        f.BtnSet->click();
      }
      QVERIFY2(!boxes.seen.isEmpty(), c.name);
      const QString text = boxes.Last().text;
      QVERIFY2(text.contains(QString::fromUtf8(c.why)) && text.contains(QStringLiteral("没有保存")), qPrintable(text));
      QCOMPARE(boxes.Last().icon, QMessageBox::Critical);
      if (c.bytes.isEmpty()) {
        QVERIFY(QFileInfo(SetPath()).isDir());
        QVERIFY(QDir().rmdir(SetPath()));
      } else {
        QFile f(SetPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == c.bytes);
        f.remove();
      }
    }
  }

  // A save that fails for another reason also says so in Chinese.
  void failedSaveSaysWhyInChinese() {
    kesu::test::MessageBoxes boxes;
    TFrmSet f(0);
    // The folder is replaced by a plain file while the window is open.
    const QString folder = QString::fromStdString(kesu::platform::DataFolder());
    QVERIFY(QDir(folder).removeRecursively());
    {
      QFile plain(folder.endsWith(QLatin1Char('/')) ? folder.chopped(1) : folder);
      QVERIFY(plain.open(QIODevice::WriteOnly));
    }
    f.BtnSet->click();
    QVERIFY(QFile::remove(folder.endsWith(QLatin1Char('/')) ? folder.chopped(1) : folder));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(!boxes.seen.isEmpty());
    QVERIFY2(boxes.Last().text.startsWith(QStringLiteral("无法保存 ")), qPrintable(boxes.Last().text));
    QVERIFY(boxes.Last().text.contains(QStringLiteral("路径中有一段不是文件夹")));
  }

  void returnWritesNothing() {
    TFrmSet f(0);
    f.RdoStartItems->button(1)->setChecked(true);
    f.BitBtn1->click();
    QCOMPARE(f.result(), int(QDialog::Rejected));
    QVERIFY(!QFile::exists(SetPath()));
  }

  // A step beyond the list, edited into the file, shows as the program uses it.
  void storedStepBeyondTheListShowsTheNearestEnd() {
    const std::pair<const char*, QString> cases[] = {
        {"15", QStringLiteral("+10")}, {"2147483647", QStringLiteral("+10")}, {"-2147483648", QStringLiteral("-10")}};
    for (const auto& [stored, shown] : cases) {
      WriteSet({{"iFontSizeVar", stored}});
      for (const bool measured : {false, true}) {
        std::unique_ptr<TFrmSet> f = measured ? std::make_unique<TFrmSet>() : std::make_unique<TFrmSet>(0);
        QCOMPARE(f->CboUiSize->count(), 21);
        QVERIFY(f->CboUiSize->currentText().startsWith(shown));
      }
    }
    // On a wide screen the recommended +12 is offered too, and is the limit.
    WriteSet({{"iFontSizeVar", "15"}});
    TFrmSet wide(12);
    QCOMPARE(wide.CboUiSize->count(), 22);
    QCOMPARE(wide.CboUiSize->currentText(), QStringLiteral("12(推荐)"));
  }

  void storedValueChoosesFirstMatchingItem() {
    WriteSet({{"iFontSizeVar", "-4"}});
    TFrmSet f(-4);
    QCOMPARE(f.CboUiSize->count(), 21);
    QCOMPARE(f.CboUiSize->currentIndex(), 14);
    QCOMPARE(f.CboUiSize->currentText(), QStringLiteral("-4(推荐)"));
  }

  void recommendedThreeSavesThree() {
    TFrmSet f(3);
    QCOMPARE(f.CboUiSize->itemText(7), QStringLiteral("+3(推荐)"));
    f.CboUiSize->setCurrentIndex(7);
    f.BtnSet->click();
    QCOMPARE(ReadSet().ReadInteger("set", "iFontSizeVar", -99), 3);
  }

  void typedText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("saved");
    QTest::newRow("not a number") << QStringLiteral("大一点") << 0;
    QTest::newRow("plus") << QStringLiteral("+4") << 4;
    QTest::newRow("beyond the list") << QStringLiteral("-13") << -10;
    QTest::newRow("far beyond") << QStringLiteral("89") << 10;
    QTest::newRow("int max") << QStringLiteral("2147483647") << 10;
    QTest::newRow("with a note") << QStringLiteral("6(大屏)") << 6;
  }
  void typedText() {
    QFETCH(QString, typed);
    QFETCH(int, saved);
    WriteSet({{"iFontSizeVar", "5"}});
    TFrmSet f(0);
    f.CboUiSize->setEditText(typed);
    f.BtnSet->click();
    QCOMPARE(ReadSet().ReadInteger("set", "iFontSizeVar", -99), saved);
  }

  void radioItemsOutOfRange() {
    // As the Windows radio group: past the end selects the last item, below
    // 0 selects none, which is then saved as -1.
    WriteSet({{"iStartDate", "5"}, {"iDayStar", "-3"}});
    TFrmSet f(0);
    QCOMPARE(f.RdoStartItems->checkedId(), 1);
    QCOMPARE(f.RdoDayStarItems->checkedId(), -1);
    f.BtnSet->click();
    QCOMPARE(ReadSet().ReadInteger("set", "iStartDate", -99), 1);
    QCOMPARE(ReadSet().ReadInteger("set", "iDayStar", -99), -1);
  }

  void gbkFileIsRead() {
    QFile file(SetPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("; \xc9\xe8\xd6\xc3\r\n[set]\r\niStartDate=1\r\niFontSizeVar=+2\r\nbChangeMenuSize=1\r\n");
    file.close();
    TFrmSet f(0);
    QCOMPARE(f.RdoStartItems->checkedId(), 1);
    QCOMPARE(f.CboUiSize->currentText(), QStringLiteral("+2"));
    QVERIFY(f.ChkMenuSize->isChecked());
  }

 private:
  QTemporaryDir dataDir_;
};

QTEST_MAIN(UntSetTest)
#include "untset_test.moc"
