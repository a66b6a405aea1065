#pragma once
// Small controls the windows need that Qt does not have as such.
#include <QColor>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <string>

class QComboBox;
class QToolButton;

namespace kesu::ui {

// The almanac's UTF-8 texts as Qt strings.
inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline QString Q(const char* s) { return QString::fromUtf8(s); }

// The application's style with drop-down lists that show at most their
// maxVisibleItems rows and scroll the rest (some styles show every item).
void InstallListStyle();
// The property a page sets on its drop-down lists when it is scaled below its
// design (a factor in 0..1): the list style shrinks their arrows to match.
inline constexpr const char* kPageScaleProperty = "kesuPageScale";

// A drop-down list 80 × 22 at (x, y) that shows rows items when dropped.
QComboBox* ListBox(QWidget* parent, const char* name, int x, int y, int rows);

// Gives a text control its text colour in a way no skin overrides: a skin (an
// application style sheet) styles frames, while the colour a window gives its
// text is part of what the text says.
void SetTextColour(QWidget* w, const QColor& colour);

// Puts a window, frame included, in the middle of the primary screen's work area.
void CentreOnScreen(QWidget* window);

// A picture that reports where it was clicked with the left button, in the
// picture's own pixels also when it is stretched to the label.
class PictureLabel : public QLabel {
  Q_OBJECT

 public:
  explicit PictureLabel(QWidget* parent = nullptr);

 signals:
  void leftPressed(int x, int y);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// An up-down control: two arrows that step a value within a range, without
// an edit of its own (the window keeps the number in a separate edit).
class UpDown : public QWidget {
  Q_OBJECT

 public:
  explicit UpDown(QWidget* parent = nullptr);
  void setRange(int minimum, int maximum);
  int value() const { return value_; }
  void setValue(int v);
  int minimum() const { return min_; }
  int maximum() const { return max_; }

 signals:
  // After a click on an arrow changed the value (not after setValue).
  void clicked();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Step(int delta);
  QToolButton* up_;
  QToolButton* down_;
  int min_ = 0;
  int max_ = 100;
  int value_ = 0;
};

}  // namespace kesu::ui
