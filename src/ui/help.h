#pragma once
// The knowledge help "相关知识": an HTML document shipped beside the program
// as dat/kvzs.html and shown in the system's web browser. The program does not
// read it.
#include <QString>

class QWidget;

namespace kesu::ui {

// ShippedFolder() + "dat/kvzs.html".
QString KnowledgeHelpPath();

// Asks the system to open the knowledge help and returns at once. When the
// file is missing or no program opens it, a message says so and where the
// file is.
void OpenKnowledgeHelp(QWidget* parent = nullptr);
// The same for any file.
void ShowHelpFile(const QString& path, QWidget* parent = nullptr);

// The same for any file, without the messages: true when it exists and a
// program took it.
bool OpenHelpFile(const QString& path);

}  // namespace kesu::ui
