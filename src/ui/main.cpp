// kesu: the almanac's window program.
#include <QApplication>

#include "ui/app.h"

int main(int argc, char** argv) {
  kesu::ui::Application app(argc, argv);
  return kesu::ui::RunProgram(app);
}
