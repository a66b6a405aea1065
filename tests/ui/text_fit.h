#pragma once
// Checks shared by the tool windows' tests: every control lies inside its
// window and shows its text whole, and a picture of a window for the eye.
#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtTest>

#include "platform/inifile.h"
#include "platform/paths.h"

namespace kesu::test {

// set.ini's font step, read by an MUiFont made afterwards.
inline void WriteFontStep(int step) {
  platform::IniFile set(platform::DataFile("set.ini"));
  set.WriteInteger("set", "iFontSizeVar", step);
  set.WriteBool("set", "bChangeMenuSize", false);
  QVERIFY(set.Save());
}

// The room a text needs: its advance and the font's line height.
inline QSize TextNeed(const QFont& font, const QString& text) {
  const QFontMetrics fm(font);
  return {fm.horizontalAdvance(text), fm.height()};
}

inline QString Where(const QWidget* w, const QString& what, const QSize& need, const QSize& room) {
  return QStringLiteral("%1 (%2): needs %3x%4, has %5x%6")
      .arg(w->objectName(), what)
      .arg(need.width())
      .arg(need.height())
      .arg(room.width())
      .arg(room.height());
}

// Every visible control of the window lies inside it and shows its text
// whole: labels, buttons, edits and combo boxes (their longest item).
inline void CheckTextsFit(QWidget* window) {
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || w->isWindow() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
    if (w->parentWidget() == window || w->parentWidget()->parentWidget() == window) {
      const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
      QVERIFY2(window->rect().contains(inWindow), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 leaves the window %6x%7")
                                                                 .arg(w->objectName())
                                                                 .arg(inWindow.x())
                                                                 .arg(inWindow.y())
                                                                 .arg(inWindow.width())
                                                                 .arg(inWindow.height())
                                                                 .arg(window->width())
                                                                 .arg(window->height())));
    }
    if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
      const QSize need = TextNeed(label->font(), label->text());
      const QSize room = label->contentsRect().size();
      QVERIFY2(need.width() <= room.width() && need.height() <= room.height(),
               qPrintable(Where(label, label->text(), need, room)));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
      QSize need = TextNeed(button->font(), button->text());
      const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
      need.rwidth() += icon + 8;  // the icon and the frame
      const QSize room = button->size();
      QVERIFY2(need.width() <= room.width() && need.height() <= room.height(),
               qPrintable(Where(button, button->text(), need, room)));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      const QString widest = QString(edit->maxLength() <= 8 ? edit->maxLength() : 8, QLatin1Char('8'));
      QSize need = TextNeed(edit->font(), widest);
      need.rwidth() += 6;
      need.rheight() += 2;
      const QSize room = edit->size();
      QVERIFY2(need.width() <= room.width() && need.height() <= room.height(),
               qPrintable(Where(edit, widest, need, room)));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.editable = combo->isEditable();
      const QRect field =
          combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
      for (int i = 0; i < combo->count(); ++i) {
        const QSize need = TextNeed(combo->font(), combo->itemText(i));
        QVERIFY2(need.width() <= field.width() && need.height() <= field.height(),
                 qPrintable(Where(combo, combo->itemText(i), need, field.size())));
      }
    }
  }
}

// A picture of the window into $KESU_SCREENSHOT_DIR/name.png, when that is set.
inline void SaveScreenshot(QWidget* window, const QString& name) {
  const QString dir = qEnvironmentVariable("KESU_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  QCoreApplication::processEvents();
  QVERIFY(window->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

}  // namespace kesu::test
