// What a user waits for in real windows: opening a form as large as the
// declaration form (hundreds of boxes on tabs) and one typed key travelling
// widget -> model (KeyPress, Change) -> widget. The floors beside them: the
// same window's widgets in bare Qt, shown and painted; the same key typed
// straight into the model, without any window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <vector>

#include "bench/big_form.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/tab_control.h"
#include "platform/forms/textbox.h"
#include "platform/qt/qt_platform.h"

namespace {

QApplication& app() {
    static QApplication* instance = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "qt_rendering";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *instance;
}

using benchforms::BigForm;

void BM_ShowDeclarationSizedForm(benchmark::State& state) {
    app();
    benchforms::showDeclarationSizedForm(state);
}
BENCHMARK(BM_ShowDeclarationSizedForm)->Unit(benchmark::kMillisecond);

void BM_ShowBareDeclarationSizedForm(benchmark::State& state) {
    app();
    benchforms::showBareDeclarationSizedForm(state);
}
BENCHMARK(BM_ShowBareDeclarationSizedForm)->Unit(benchmark::kMillisecond);

void BM_KeyThroughTheWindow(benchmark::State& state) {
    app();
    qtui::QtPlatform platform;
    BigForm form(platform);
    form.show();
    auto& box = form.TxtValor[100];
    box.setFocus();
    auto* edit = dynamic_cast<QLineEdit*>(platform.renderer().widgetOf(box));
    for (auto _ : state) {
        QTest::keyClick(edit, Qt::Key_7);
        if (box.text().size() >= 12) box.setText("");
    }
    form.unload();
}
BENCHMARK(BM_KeyThroughTheWindow);

void BM_KeyStraightIntoTheModel(benchmark::State& state) {
    app();
    qtui::QtPlatform platform;
    BigForm form(platform);
    form.load();
    auto& box = form.TxtValor[100];
    box.setFocus();
    for (auto _ : state) {
        box.userTypeKey('7');
        if (box.text().size() >= 12) box.setText("");
    }
}
BENCHMARK(BM_KeyStraightIntoTheModel);

}  // namespace
