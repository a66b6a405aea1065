// The window program's application object: an exception that escapes an event
// handler is shown and the program goes on.
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

#include "ui/app.h"
#include "window_checks.h"

using kesu::ui::Application;

class AppTest : public QObject {
  Q_OBJECT

 private slots:
  void escapedExceptionsAreShownAndTheLoopGoesOn() {
    auto* app = static_cast<Application*>(qApp);
    QStringList shown;
    app->SetErrorReporter([&](const QString& text) { shown.append(text); });

    // From a timer, from a button's slot, and one that is no std::exception.
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked, [] { throw std::runtime_error("按钮坏了"); });
    QTimer::singleShot(0, [] { throw std::runtime_error("磁盘坏了"); });
    QTimer::singleShot(0, [] { throw 42; });
    bool after = false;
    QTimer::singleShot(10, [&] { after = true; });
    QTRY_VERIFY(after);
    QTest::mouseClick(&button, Qt::LeftButton);  // through the event loop: caught

    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[0], Application::ErrorText(QStringLiteral("磁盘坏了")));
    QVERIFY(shown[0].contains(QStringLiteral("程序继续运行")));
    QVERIFY(shown[1].contains(QStringLiteral("未知错误")));
    QVERIFY(shown[2].contains(QStringLiteral("按钮坏了")));

    // Still running: events after the faults are handled as usual.
    bool later = false;
    QTimer::singleShot(0, [&] { later = true; });
    QTRY_VERIFY(later);
  }

  // Without a reporter: a message box, and a fault while it shows does not
  // open a second one or end the program.
  void shownInAMessageBox() {
    auto* app = static_cast<Application*>(qApp);
    app->SetErrorReporter({});
    kesu::test::MessageBoxes boxes;
    QTimer::singleShot(0, [] { throw std::logic_error("坏了"); });
    QTRY_COMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.Last().text, Application::ErrorText(QStringLiteral("坏了")));
    QCOMPARE(boxes.Last().icon, QMessageBox::Critical);

    app->SetErrorReporter([](const QString&) { throw std::runtime_error("reporter"); });
    bool after = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("again"); });
    QTimer::singleShot(5, [&] { after = true; });
    QTRY_VERIFY(after);
    app->SetErrorReporter({});
  }
};

int main(int argc, char** argv) {
  Application app(argc, argv);
  AppTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "app_test.moc"
