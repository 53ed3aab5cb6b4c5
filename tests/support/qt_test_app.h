#pragma once
#include <QApplication>

#include "platform/qt/spanish_catalogue.h"

namespace qttest {

// The one QApplication of the test program, made on first use by whichever
// test file asks first and kept for the life of the process (Qt wants a
// single one, outliving every widget), with Qt's Spanish texts loaded as
// the program loads them.
inline QApplication& app() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "decl938_qt_tests";
    static char* argv[] = {name, nullptr};
    auto* app = new QApplication(argc, argv);
    qtui::installSpanishCatalogue(*app);
    return *app;
}

}  // namespace qttest
