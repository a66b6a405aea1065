#pragma once
// Helpers of the tool-window tests: whether every text fits its control,
// message boxes caught and closed as they open, a window acted on once it is
// shown modally, and pictures of the windows for looking at them.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QComboBox>
#include <QToolButton>
#include <functional>

#include "ui/statictext.h"

namespace kesu::test {

// The faults of one window, one line each: texts that would be cut off.
// Controls that scroll (text boxes, lists) are checked by their own tests.
inline QStringList Misfits(QWidget* window) {
  QStringList faults;
  auto fault = [&faults](const QWidget* w, const QString& what) {
    faults << QStringLiteral("%1 (%2, %3x%4): %5")
                  .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                  .arg(w->width())
                  .arg(w->height())
                  .arg(what);
  };
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || w->objectName().startsWith(QLatin1String("qt_"))) continue;
    if (qobject_cast<QComboBox*>(w->parentWidget())) continue;  // a part of a drop-down list
    const QFontMetrics fm(w->font());
    const int step = kesu::ui::CompactLineStep(w->font());
    if (auto* text = qobject_cast<kesu::ui::StaticText*>(w)) {
      if (text->Scrollable()) continue;  // a list that scrolls: checked by its own tests
      const QRect r = text->contentsRect();
      const QFontMetrics tm(text->TextFont());
      const int tem = QFontInfo(text->TextFont()).pixelSize();
      const int tstep = text->LineStep();
      const QStringList lines = text->WrappedLines();
      for (const QString& line : lines) {
        if (tm.horizontalAdvance(line.trimmed()) > r.width() - 2 * text->margin() - 2)
          fault(w, "line too wide: " + line);
      }
      // The last line's glyphs end half a leading below its em box.
      const int height = 1 + static_cast<int>(lines.size() - 1) * tstep + (tstep + tem) / 2;
      if (height > r.height() - 2 * text->margin()) {
        fault(w, QStringLiteral("%1 lines need %2 px").arg(lines.size()).arg(height));
      }
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->text().isEmpty()) continue;
      const QSize hint = label->sizeHint();
      if (hint.width() > w->width() || hint.height() > w->height()) {
        fault(w, QStringLiteral("needs %1x%2").arg(hint.width()).arg(hint.height()));
      }
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
      const int indicator = w->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, w);
      if (w->sizeHint().width() > w->width()) fault(w, QStringLiteral("needs width %1").arg(w->sizeHint().width()));
      if (std::max(indicator, step) > w->height()) fault(w, QStringLiteral("needs height %1").arg(step));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      const bool iconOnly = button->text().isEmpty();
      const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + (iconOnly ? 0 : 4);
      const int width = fm.horizontalAdvance(button->text()) + icon + (iconOnly ? 4 : 12);
      // A flat tool button has no bevel around its text.
      const auto* tool = qobject_cast<QToolButton*>(w);
      const int height = iconOnly ? button->iconSize().height() + 4 : step + (tool && tool->autoRaise() ? 2 : 6);
      if (width > w->width() || height > w->height()) fault(w, QStringLiteral("needs %1x%2").arg(width).arg(height));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      const int width = fm.horizontalAdvance(edit->text()) + 8;
      if (width > w->width() || step + 6 > w->height()) {
        fault(w, QStringLiteral("needs %1x%2").arg(width).arg(step + 6));
      }
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      if (fm.horizontalAdvance(group->title()) + 16 > w->width()) fault(w, "title too wide");
      if (step + 2 > w->height()) fault(w, "title too high");
    }
  }
  return faults;
}

// Catches every message box as it is shown, remembers it and closes it.
class MessageBoxes : public QObject {
 public:
  struct Box {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
  };
  MessageBoxes() { qApp->installEventFilter(this); }
  ~MessageBoxes() override { qApp->removeEventFilter(this); }

  QList<Box> seen;
  const Box& Last() const { return seen.back(); }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(o)) {
        seen.append({box->windowTitle(), box->text(), box->icon()});
        QPointer<QMessageBox> p(box);
        QTimer::singleShot(0, box, [p] {
          if (p) p->done(0);
        });
      }
    }
    return false;
  }
};

// Runs an action on the first window of type T shown from now on, once its
// modal loop runs.
template <typename T>
class WhenShown : public QObject {
 public:
  explicit WhenShown(std::function<void(T*)> action) : action_(std::move(action)) { qApp->installEventFilter(this); }
  ~WhenShown() override { qApp->removeEventFilter(this); }
  bool done = false;

  bool eventFilter(QObject* o, QEvent* e) override {
    if (!done && e->type() == QEvent::Show) {
      if (auto* w = qobject_cast<T*>(o)) {
        done = true;
        QPointer<T> p(w);
        QTimer::singleShot(0, w, [this, p] {
          if (p) action_(p);
        });
      }
    }
    return false;
  }

 private:
  std::function<void(T*)> action_;
};

// With KESU_SHOT_DIR set (a run under Xvfb, to look at the windows), saves
// the window's picture there as NAME.png.
inline void SavePicture(QWidget* window, const QString& name) {
  const QString dir = qEnvironmentVariable("KESU_SHOT_DIR");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  QApplication::processEvents();
  window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")), "PNG");
}

}  // namespace kesu::test
