#pragma once
// The file dialogs in Chinese whatever the environment's language: Qt's own
// dialog (the same on every desktop) with its translations, the kinds of the
// entries and their dates in Chinese.
#include <QString>

class QFileDialog;
class QWidget;

namespace kesu::ui {

// Makes a file dialog Qt's own, its kinds and dates Chinese.
void MakeChinese(QFileDialog& dialog);

// A file name to save to, asked in such a dialog; "" when cancelled.
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& file, const QString& filter);

}  // namespace kesu::ui
