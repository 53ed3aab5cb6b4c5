// A form as large as the declaration form (six tabs of 34 boxes with a
// caption each), shown through our forms and Qt layers and unloaded; and
// its floor, the same widgets in bare Qt, shown and painted once.
#pragma once
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <string>

#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/tab_control.h"
#include "platform/forms/textbox.h"
#include "bench/bare_copy.h"
#include "platform/qt/qt_platform.h"

namespace benchforms {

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

// The QApplication must exist (offscreen) before this runs.
inline void showDeclarationSizedForm(benchmark::State& state) {
    qtui::QtPlatform platform;
    for (auto _ : state) {
        BigForm form(platform);
        form.show();
        if (QWidget* w = platform.renderer().windowOf(form)) w->repaint();
        form.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The floor: the model is only read for the widgets' kinds, texts and
// places; the window is bare Qt.
inline void showBareDeclarationSizedForm(benchmark::State& state) {
    qtui::QtPlatform platform;
    BigForm model(platform);
    for (auto _ : state) {
        BareCopy copy(model);
        copy.window().show();
        copy.window().repaint();
        benchmark::DoNotOptimize(copy.size());
    }
}

}  // namespace benchforms
