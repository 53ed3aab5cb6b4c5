#pragma once
#include <QApplication>

namespace qttest {

// The one QApplication of the test program, made on first use and kept
// for the life of the process (Qt wants it to outlive every widget).
inline QApplication& app() {
    static QApplication* instance = [] {
        static int argc = 1;
        static char name[] = "platform_qt_tests";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *instance;
}

}  // namespace qttest
