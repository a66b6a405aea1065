#pragma once
// Where a top-level window goes on the screens, and a page of fixed layout
// that follows the size of its window.
//
// The stored reference point of a window is its frame's top-left corner (what
// a person sees as the window's corner), read and written the same way, so a
// window put back where it was stays there; and it is always brought onto the
// visible part of a screen, at start and whenever the screens change.
#include <QHash>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <functional>

class QScreen;
class QWidget;

namespace kesu::ui {

// The frame moved, and where it is larger shrunk, to lie inside the area.
QRect FitInside(QRect frame, const QRect& area);

// The available area (without panels) of the screen holding the most of the
// frame; the primary screen's when it is on none.
QRect AvailableAreaFor(const QRect& frame);

// Keeps a top-level window on screen.
class WindowPlacement : public QObject {
 public:
  explicit WindowPlacement(QWidget* window);

  // Puts the frame's top-left corner at framePosition and the inside at
  // clientSize (an empty size keeps the present one), brought onto the screen.
  void Restore(QPoint framePosition, QSize clientSize = {});
  // The frame's top-left corner, to be stored.
  QPoint FramePosition() const;
  // The frame's corner and the inside's size the window last had while
  // neither maximised nor full screen: what a maximised window goes back to.
  QRect NormalPlace() const;
  // Moves (and shrinks) the window onto the available area of its screen.
  void KeepOnScreen();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WatchScreen(QScreen* screen);
  QMargins Margins() const;
  // Puts the window so that its frame is at frame, brought onto the screen.
  void PlaceFrame(const QRect& frame);
  void Settle();

  QWidget* window_;
  QPoint wanted_;
  QSize wantedSize_;
  QRect normal_;
  bool settling_ = false;  // just restored: the frame may still arrive
};

// Scales a page of controls placed to the pixel with its container: the
// positions, sizes and fonts the controls had at Record() are multiplied by
// the one factor that lets the whole design fit the container; in a container
// wider than that, the pages' controls stand in the middle.
class PageScaler : public QObject {
 public:
  explicit PageScaler(QWidget* container);

  // The present layout becomes the design (size designSize) scaled from.
  void Record(QSize designSize);
  QSize DesignSize() const { return design_; }
  // The factor for a container of that size (1 before Record).
  double FactorFor(QSize size) const;
  double Factor() const { return factor_; }
  // Applies the factor for the container's present size.
  void Apply();
  // Gives every control its font at the present factor again (after a new
  // style sheet has polished them).
  void ApplyFonts();

  // Called after each scaling, with the new factor.
  std::function<void(double)> scaled;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Design {
    QRect geometry;
    double pointSize = 0;
    QSize fixed;  // a fixed size, or empty
    QSize icon;   // a button's picture size, or empty
  };
  void RecordControl(QWidget* c);
  int TabRowHeight() const;

  QWidget* container_;
  QSize design_;
  int designBar_ = 0;  // the tab row's height in the design
  double factor_ = 1;
  int offset_ = 0;  // the pages' controls moved right to stand in the middle
  QHash<QWidget*, Design> controls_;
  QList<QPointer<QWidget>> order_;
};

}  // namespace kesu::ui
