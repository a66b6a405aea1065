// kesu: the almanac's window program.
#include <QApplication>

#include "ui/app.h"

int main(int argc, char** argv) {
  if (const int answered = kesu::ui::AnswerWithoutDisplay(argc, argv); answered >= 0) return answered;
  kesu::ui::Application app(argc, argv);
  return kesu::ui::RunProgram(app);
}
