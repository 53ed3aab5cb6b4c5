#pragma once
// The offscreen Qt application and window platform that the real-widget
// benchmarks share. BENCH_QPA names another platform (e.g. "xcb" on the
// display in DISPLAY) for figures taken on a real X server.
#include <QApplication>

#include <string>

#include "platform/qt/qt_platform.h"

namespace benchqt {

inline QApplication& app() {
    static QApplication* instance = [] {
        const QByteArray chosen = qgetenv("BENCH_QPA");
        qputenv("QT_QPA_PLATFORM", chosen.isEmpty() ? QByteArray("offscreen") : chosen);
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *instance;
}

// The real window platform, except that a message box is noted instead of
// waiting for a user: a benchmark that meets one reports it as an error.
class BenchPlatform : public qtui::QtPlatform {
public:
    forms::MsgBoxResult msgBox(const std::string& prompt, int, const std::string&) override {
        if (message.empty()) message = prompt;
        return forms::vbOK;
    }
    std::string message;
};

}  // namespace benchqt
