#include "ui/app.h"

#include <QAction>
#include <QCommandLineParser>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <QMenu>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <functional>

#include "calendar/moment_text.h"
#include "platform/paths.h"
#include "ui/accessible.h"
#include "ui/fonts.h"
#include "ui/mydatestray.h"
#include "ui/untmain.h"
#include "version.h"
#include "ui/widgets.h"

namespace kesu::ui {

namespace {

struct Options {
  QString screenshot;
  QString window;
  bool monthPage = false;
  bool haveMoment = false;
  DateTimeRec at;
  bool tray = false;
};

// Reads the command line; false (with a message on stderr) when it is wrong.
// --help and --version are answered here and end the program.
bool ReadOptions(QCoreApplication& app, Options& o) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "kesu: the Chinese almanac\n\n"
      "Two modes of time: a moment is Beijing time (UTC+8) by default; with 钟表 ticked on the\n"
      "day page it is the clock time at the place, converted through the place's time-zone\n"
      "history (tzdata: summer time in China, Hong Kong, Macau, Taiwan, zones abroad listed\n"
      "under 未知地), then to true solar time when 真太阳 is ticked. The page names each correction.");
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption shot("screenshot", "Render the main window to FILE (PNG) and exit.", "FILE");
  const QCommandLineOption page("page", "The page of the screenshot: day or month.", "PAGE", "day");
  const QCommandLineOption at(
      "at", "The moment shown, \"YYYY-MM-DD HH:MM\" (Beijing time, or the clock time when 钟表 is ticked).", "MOMENT");
  parser.addOption(shot);
  parser.addOption(page);
  const QCommandLineOption window("window",
                                  "With --screenshot: open the window of the menu item NAME (its object name, "
                                  "e.g. Mt_nian, N7) from the page shown and take its picture instead.",
                                  "NAME");
  parser.addOption(at);
  parser.addOption(window);
  const QCommandLineOption tray("tray",
                                "Start in the tray (today's lunar day, reminders of the user's dates) without "
                                "showing the window; the login start of 我的日子 uses it.");
  parser.addOption(tray);
  parser.process(app);
  o.tray = parser.isSet(tray);
  o.screenshot = parser.value(shot);
  o.window = parser.value(window);
  const QString p = parser.value(page);
  if (p != "day" && p != "month") {
    std::fprintf(stderr, "kesu: --page wants day or month\n");
    return false;
  }
  o.monthPage = p == "month";
  if (parser.isSet(at)) {
    const auto moment = calendar::ParseMoment(parser.value(at).toStdString());
    if (!moment) {
      std::fprintf(stderr, "kesu: --at: %s\n", moment.error.c_str());
      return false;
    }
    o.at = *moment.value;
    o.haveMoment = true;
  }
  return true;
}

// A picture run never waits for a person: a message box that would appear is
// written to stderr and closed, and the run ends with status 2.
class MessageCatcher : public QObject {
 public:
  bool caught = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        caught = true;
        std::fprintf(stderr, "kesu: %s: %s\n", box->windowTitle().toUtf8().constData(),
                     box->text().toUtf8().constData());
        QMetaObject::invokeMethod(box, "reject", Qt::QueuedConnection);
      }
    }
    return false;
  }
};

}  // namespace

// The standard dialogs and buttons (Save As, OK, Yes/No, Cancel) in Chinese,
// as the rest of the program: Qt's own translations, from the system's
// translation folder.
void LoadQtTranslations(QApplication& app) {
  auto* translator = new QTranslator(&app);
  if (translator->load(QStringLiteral("qt_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    Report(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    Report(QString());
  }
  return true;  // handled: nothing else should act on it
}

QString Application::ErrorText(const QString& what) {
  return QStringLiteral("程序内部出错：%1\n这次操作没有完成，程序继续运行。")
      .arg(what.isEmpty() ? QStringLiteral("未知错误") : what);
}

void Application::Report(const QString& what) {
  const QString text = ErrorText(what);
  std::fprintf(stderr, "kesu: %s\n", text.toLocal8Bit().constData());
  if (reporting_) return;
  reporting_ = true;
  try {
    if (reporter_) {
      reporter_(text);
    } else {
      QMessageBox::critical(activeWindow(), QString::fromUtf8(kTitle), text);
    }
  } catch (...) {}
  reporting_ = false;
}

int AnswerWithoutDisplay(int argc, char** argv) {
  bool asked = false;
  for (int i = 1; i < argc; ++i) {
    const QByteArray a(argv[i]);
    if (a == "--") break;
    asked = asked || a == "-h" || a == "--help" || a == "-?" || a == "--help-all" || a == "-v" || a == "--version";
  }
  if (!asked) return -1;
  // No window, so no display: the answer is text on stdout.
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("kesu");
  QCoreApplication::setApplicationVersion(KESU_VERSION);
  Options options;
  return ReadOptions(app, options) ? 0 : 2;
}

int RunProgram(QApplication& app) {
  QApplication::setApplicationName("kesu");
  QApplication::setApplicationVersion(KESU_VERSION);
  // No application display name: Qt would append it to every window's caption,
  // message boxes included, whose captions are their own.

  // The command line first: its help and messages are the same on every
  // machine, whether or not Qt's translations are installed (the manual page
  // is made from --help at build time).
  Options options;
  if (!ReadOptions(app, options)) return 2;
  LoadQtTranslations(app);
  InstallListStyle();
  InstallFonts();
  InstallAccessibility();

  const bool pictureRun = !options.screenshot.isEmpty();
  // The window saves its state and settings in the data folder; a picture run
  // only reads, and leaves nothing behind.
  if (!pictureRun) platform::CreateDataFolder();
  // A picture run never waits for a person: the catcher is in place before the
  // window shows, as a message box may open while it starts.
  MessageCatcher catcher;
  if (pictureRun) app.installEventFilter(&catcher);
  Program program;
  program.uiFont = std::make_unique<MUiFont>();
  TFrmMain window(program, SystemNow);
  if (!pictureRun) {
    // The tray and the reminders of the user's dates; started in the tray, the
    // window shows only when asked for (or when there is no tray to ask from).
    TMyDatesTray tray([&window] { window.ShowToday(); }, [&window] { window.OpenMyDates(); });
    const bool inTray = tray.Start();
    if (!options.tray || !inTray) window.show();
    // The window opens at the moment asked for, the clock running on from it.
    if (options.haveMoment || options.monthPage) {
      window.StartUp();
      if (options.haveMoment) window.ShowMoment(options.at);
      if (options.monthPage) window.Button2Click();
    }
    if (inTray) QApplication::setQuitOnLastWindowClosed(!options.tray);
    return app.exec();
  }
  window.show();

  // A picture of the window as a person sees it, then stop (the state file is
  // not rewritten by a screenshot run).
  window.StartUp();
  if (options.haveMoment) window.ShowMoment(options.at);
  if (options.monthPage) {
    window.Button2Click();  // the month of the moment shown
  } else {
    window.PageControl1->setCurrentIndex(0);
  }
  // Until the window has settled: a page fitted to a small screen lays out again.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  app.removeEventFilter(&catcher);
  if (catcher.caught) return 2;
  QPixmap picture;
  if (options.window.isEmpty()) {
    picture = window.grab();
  } else {
    // The menu item opens its window as the user would; once it shows, take it and close it.
    auto* item = window.findChild<QAction*>(options.window);
    if (item == nullptr || item->menu() != nullptr) {
      std::fprintf(stderr, "kesu: --window: no menu item %s\n", options.window.toLocal8Bit().constData());
      return 2;
    }
    std::function<void()> take = [&] {
      QWidget* shown = QApplication::activeModalWidget();
      if (shown == nullptr) {
        QTimer::singleShot(50, take);
        return;
      }
      picture = shown->grab();
      shown->close();
    };
    QTimer::singleShot(200, take);
    item->trigger();
    if (picture.isNull()) {
      std::fprintf(stderr, "kesu: --window: %s opened no window\n", options.window.toLocal8Bit().constData());
      return 1;
    }
  }
  if (!picture.save(options.screenshot, "PNG")) {
    std::fprintf(stderr, "kesu: cannot write %s\n", options.screenshot.toLocal8Bit().constData());
    return 1;
  }
  return 0;
}

}  // namespace kesu::ui
