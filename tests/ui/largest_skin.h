#pragma once
// A skin at the bounds platform/skinsheet.h sets: close to the most selectors,
// declarations and pictures (and their pixels) a skin may have, each rule
// matching the common controls. What any accepted skin can cost the window at
// most: a test applies it, a bench times the start with it.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>

#include "platform/skinsheet.h"

namespace kesu::test {

// Writes the pictures into folder and returns the sheet, naming them by full path.
inline QString LargestAcceptedSkin(const QString& folder) {
  const QStringList kinds = {"QWidget",      "QLabel",         "QPushButton", "QComboBox", "QLineEdit",
                             "QTableWidget", "QPlainTextEdit", "QTextEdit",   "QCheckBox", "QToolButton"};
  const QStringList declarations = {"color: #203040",     "background-color: #f0f0e0", "padding: 1px",
                                    "margin: 0px",        "border: 1px solid #808080", "font-weight: normal",
                                    "border-radius: 2px", "min-height: 10px"};
  constexpr int kPictures = platform::kSkinPictureCountLimit;
  constexpr int kSide = 700;  // within the pixel budget
  static_assert(static_cast<long long>(kPictures) * kSide * kSide <= platform::kSkinPixelBudget);
  for (int p = 0; p < kPictures; ++p) {
    QImage picture(kSide, kSide, QImage::Format_RGB32);
    picture.fill(QColor(10 * p, 120, 200));
    picture.save(QDir(folder).filePath(QStringLiteral("p%1.png").arg(p)));
  }
  constexpr int kRules = 50;
  constexpr int kSelectorsPerRule = platform::kSkinSelectorLimit / kRules - 1;
  constexpr int kDeclarationsPerRule = platform::kSkinDeclarationLimit / kRules - 4;
  QString sheet;
  for (int r = 0; r < kRules; ++r) {
    QStringList selectors;
    for (int s = 0; s < kSelectorsPerRule; ++s) {
      selectors << kinds[(r + s) % kinds.size()] + (s % 2 ? QStringLiteral(":hover") : QString());
    }
    sheet += selectors.join(QStringLiteral(", ")) + QStringLiteral(" {\n");
    for (int d = 0; d < kDeclarationsPerRule; ++d) sheet += "  " + declarations[(r + d) % declarations.size()] + ";\n";
    if (r < kPictures) {
      sheet +=
          QStringLiteral("  background-image: url(%1);\n").arg(QDir(folder).filePath(QStringLiteral("p%1.png").arg(r)));
    }
    sheet += QStringLiteral("}\n");
  }
  return sheet;
}

}  // namespace kesu::test
