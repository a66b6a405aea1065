#pragma once
// Start-up of the window program: the process-wide objects, the command line
// (--screenshot FILE [--page day|month] [--at "YYYY-MM-DD HH:MM"]) and the
// main window.
#include <QApplication>
#include <QString>
#include <functional>
#include <memory>

#include "calendar/eranames.h"
#include "calendar/yidateex.h"
#include "search/searchday.h"
#include "ui/uifont.h"

namespace kesu::ui {

// The objects that live from program start to program end, made before the
// main window.
struct Program {
  search::MSearchDay search;
  MYiDateEx calendar;
  obb_class eras;
  std::unique_ptr<MUiFont> uiFont;  // needs the application's fonts
};

// Qt's Chinese translations, so the standard dialogs and buttons (Save As, OK,
// Yes/No, Cancel) speak the program's language.
void LoadQtTranslations(QApplication& app);

// The application object of the window program. An exception that escapes an
// event handler or a slot ends here instead of ending the program: its message
// is shown, the event counts as handled and the program goes on.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  // Shows the message of an escaped exception (what() or a note that it had
  // none). By default a message box; tests replace it.
  using ErrorReporter = std::function<void(const QString& message)>;
  void SetErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }
  // The text shown for an exception with that message.
  static QString ErrorText(const QString& what);

 private:
  void Report(const QString& what);

  ErrorReporter reporter_;
  bool reporting_ = false;  // an exception while the last one is shown only goes to stderr
};

// Answers --help and --version without a display (before the window
// program's application object, which needs one); -1 when neither was asked.
int AnswerWithoutDisplay(int argc, char** argv);

// Runs the program; returns its exit status.
int RunProgram(QApplication& app);

// The application title and the main window's caption.
inline constexpr const char* kTitle = "Lumadi 3.8";

}  // namespace kesu::ui
