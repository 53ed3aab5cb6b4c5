#pragma once
#include <QApplication>

namespace qttest {

// The one QApplication of the test program, made on first use by whichever
// test file asks first and kept for the life of the process (Qt wants a
// single one, outliving every widget).
inline QApplication& app() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "decl938_qt_tests";
    static char* argv[] = {name, nullptr};
    return *new QApplication(argc, argv);
}

}  // namespace qttest
