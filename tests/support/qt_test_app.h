#pragma once
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "platform/qt/spanish_catalogue.h"

namespace qttest {

// A message box that nothing answers would wait for ctest's timeout. A
// test answers the boxes it expects from a zero-delay timer set before the
// box shows; this check runs after those: a box still on the screen was not
// expected, so the test fails at once and the box is closed (its Escape
// button, else its default one) so that the program goes on.
// How many MessagesAnsweredByTheTest are alive.
inline int& messagesAnsweredByTheTest() {
    static int count = 0;
    return count;
}

// A test that answers its message boxes later (from a polling timer) says
// so for as long as it does; the check then leaves the boxes to it.
class MessagesAnsweredByTheTest {
public:
    MessagesAnsweredByTheTest() { ++messagesAnsweredByTheTest(); }
    ~MessagesAnsweredByTheTest() { --messagesAnsweredByTheTest(); }
    MessagesAnsweredByTheTest(const MessagesAnsweredByTheTest&) = delete;
    MessagesAnsweredByTheTest& operator=(const MessagesAnsweredByTheTest&) = delete;
};

class UnexpectedMessageGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                QPointer<QMessageBox> shown(box);
                QTimer::singleShot(0, this, [shown] {
                    if (!shown || !shown->isVisible() || messagesAnsweredByTheTest() > 0) return;
                    ADD_FAILURE() << "unexpected message box: " << shown->text().toStdString();
                    QAbstractButton* close = shown->escapeButton();
                    if (!close) close = shown->defaultButton();
                    if (close)
                        close->click();
                    else
                        shown->reject();
                });
            }
        return QObject::eventFilter(watched, event);
    }
};

// Without XDG_RUNTIME_DIR (ctest as root has none) Qt makes itself a
// runtime folder in the temporary folder and never removes it; the test
// program is given one of its own instead, removed when the program ends.
class OwnRuntimeFolder {
public:
    OwnRuntimeFolder() {
        if (const char* given = std::getenv("XDG_RUNTIME_DIR"); given && *given) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "qt-tests-run-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;  // Qt then falls back on its own
        folder_ = pattern;
        ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
    }
    ~OwnRuntimeFolder() {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    OwnRuntimeFolder(const OwnRuntimeFolder&) = delete;
    OwnRuntimeFolder& operator=(const OwnRuntimeFolder&) = delete;

private:
    std::string folder_;
};

// The one QApplication of the test program, made on first use by whichever
// test file asks first and kept for the life of the process (Qt wants a
// single one, outliving every widget), with Qt's Spanish texts loaded as
// the program loads them. It carries the unexpected-message check.
inline QApplication& app() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    static OwnRuntimeFolder runtime;
    static int argc = 1;
    static char name[] = "decl938_qt_tests";
    static char* argv[] = {name, nullptr};
    auto* application = new QApplication(argc, argv);
    qtui::installSpanishCatalogue(*application);
    application->installEventFilter(new UnexpectedMessageGuard(application));
    return *application;
}

// A base that makes the test program's QApplication before what follows it
// is built.
struct ApplicationFirst {
    ApplicationFirst() { app(); }
};

}  // namespace qttest
