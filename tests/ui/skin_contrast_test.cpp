// The current hour in the hour table stands out under every skin that styles
// the table: its highlight against the table's white cells at least 3:1 (what
// a part of a picture needs to be told apart), its text on the highlight at
// least 4.5:1 (WCAG 2 relative luminance).
#include <QColor>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <cmath>

namespace {

double Luminance(const QColor& c) {
  auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

class SkinContrastTest : public QObject {
  Q_OBJECT

 private slots:
  void currentHourStandsOut_data() {
    QTest::addColumn<QString>("skin");
    QTest::newRow("青瓷") << QStringLiteral("青瓷");
    QTest::newRow("水墨") << QStringLiteral("水墨");
  }
  void currentHourStandsOut() {
    QFETCH(QString, skin);
    QFile f(QStringLiteral(KESU_SOURCE_DIR "/skins/") + skin + QStringLiteral(".skn"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString sheet = QString::fromUtf8(f.readAll());
    // The rule of the tables, the hour table among them.
    const QRegularExpression rule(QStringLiteral(R"(QTableWidget[^{]*\{([^}]*)\})"));
    const QRegularExpressionMatch m = rule.match(sheet);
    QVERIFY(m.hasMatch());
    auto colour = [&](const char* property) {
      const QRegularExpression re(QStringLiteral(R"((?:^|[\s;])%1:\s*(#[0-9a-fA-F]{6}))").arg(QLatin1String(property)));
      return QColor(re.match(m.captured(1)).captured(1));
    };
    const QColor highlight = colour("selection-background-color");
    const QColor text = colour("selection-color");
    QVERIFY(highlight.isValid() && text.isValid());
    // The day page paints the hour cells white.
    QVERIFY2(Contrast(highlight, Qt::white) >= 3, qPrintable(QString::number(Contrast(highlight, Qt::white))));
    QVERIFY2(Contrast(highlight, text) >= 4.5, qPrintable(QString::number(Contrast(highlight, text))));
  }
};

QTEST_MAIN(SkinContrastTest)
#include "skin_contrast_test.moc"
