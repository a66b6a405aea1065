#pragma once
// Start-up of the window program: the process-wide objects, the command line
// (--screenshot FILE [--page day|month] [--at "YYYY-MM-DD HH:MM"]) and the
// main window.
#include <QApplication>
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

// Runs the program; returns its exit status.
int RunProgram(QApplication& app);

// The application title and the main window's caption.
inline constexpr const char* kTitle = "Lumadi 3.8";

}  // namespace kesu::ui
