#include "ui/pictures.h"

#include <QHash>

#include "almanac/resources.h"

namespace kesu::ui {

QImage Picture(const QString& name) {
  // Decoded once; the pictures are small and drawn on every day shown.
  static QHash<QString, QImage> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return *it;
  const std::string path = "images/" + name.toStdString() + ".png";
  const std::string_view data = almanac::ResourceData(path);
  QImage image;
  if (!data.empty()) {
    image.loadFromData(reinterpret_cast<const uchar*>(data.data()), static_cast<int>(data.size()), "PNG");
  }
  cache.insert(name, image);
  return image;
}

}  // namespace kesu::ui
