#pragma once
// The knowledge help "相关知识": an HTML document shipped beside the program
// as dat/kvzs.html and shown in the system's web browser. The program does not
// read it.
#include <QString>

namespace kesu::ui {

// ShippedFolder() + "dat/kvzs.html".
QString KnowledgeHelpPath();

// Asks the system to open the knowledge help and returns at once. Nothing
// happens when the file is missing.
void OpenKnowledgeHelp();

// The same for any file: true when it exists and was handed to the system
// (whether a viewer then shows it is the system's affair).
bool OpenHelpFile(const QString& path);

}  // namespace kesu::ui
