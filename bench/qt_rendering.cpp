// What a user waits for in real windows: opening a form as large as the
// declaration form (hundreds of boxes on tabs) and one typed key travelling
// widget -> model (KeyPress, Change) -> widget. The floor beside them is
// the same key typed straight into the model, without any window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <vector>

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

// Six tabs of 34 boxes with a caption each: the size of the declaration form.
class BigForm : public forms::Form {
public:
    explicit BigForm(forms::Platform& p) : Form(p, "BigForm") {
        move(0, 0, 12000, 9000);
        SSTab1.move(120, 120, 11500, 8000);
        for (int t = 0; t < 6; ++t)
            for (int k = 0; k < 34; ++k) {
                int index = 100 + t * 34 + k;
                auto& box = TxtValor.add(index, SSTab1, t);
                box.move(6000 + (k % 2) * 2500, 450 + (k / 2) * 420, 2200, 300);
                box.setMaxLength(15);
                box.setTabIndex(index);
                auto& label = lblCasilla.add(index, SSTab1, t);
                label.move(300 + (k % 2) * 2500, 450 + (k / 2) * 420, 2000, 300);
                label.setCaption("Casilla " + std::to_string(index));
            }
        TxtValor.KeyPress = [](int, int& k) {
            if (k >= 32 && (k < '0' || k > '9')) k = 0;
        };
    }
    forms::TabControl SSTab1{*this, "SSTab1", 6};
    forms::ControlArray<forms::TextBox> TxtValor{*this, "TxtValor"};
    forms::ControlArray<forms::Label> lblCasilla{*this, "lblCasilla"};
};

void BM_ShowDeclarationSizedForm(benchmark::State& state) {
    app();
    qtui::QtPlatform platform;
    for (auto _ : state) {
        BigForm form(platform);
        form.show();
        benchmark::DoNotOptimize(platform.renderer().windowOf(form));
        form.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_ShowDeclarationSizedForm)->Unit(benchmark::kMillisecond);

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
