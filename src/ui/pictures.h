#pragma once
// The program's named pictures ("b1", "x0" .. "x11", button pictures, the
// icon), carried in the binary as PNG files under images/.
#include <QImage>
#include <QString>

namespace kesu::ui {

// The picture of that name; a null image when the program has none.
QImage Picture(const QString& name);

}  // namespace kesu::ui
