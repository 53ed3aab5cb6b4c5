// What a keystroke costs in the control model: one key typed into a box of
// a 204-element array with KeyPress and Change handlers, beside assigning
// the same text directly; and a preview page replayed from its display list.
#include <benchmark/benchmark.h>

#include "platform/draw/display_list.h"
#include "platform/draw/recording_surface.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"
#include "tests/support/test_platform.h"
#include "tests/support/user_actions.h"

namespace {

struct Boxes : forms::Form {
    explicit Boxes(forms::Platform& p) : Form(p, "Boxes") {
        load();
        for (int i = 100; i < 304; ++i) TxtValor.add(i).setMaxLength(15);
        TxtValor.KeyPress = [](int, int& k) {
            if ((k < '0' || k > '9') && k != 8) k = 0;
        };
        TxtValor.Change = [this](int) { ++changes; };
    }
    forms::ControlArray<forms::TextBox> TxtValor{*this, "TxtValor"};
    long changes = 0;
};

void TypeAmountKeyByKey(benchmark::State& state) {
    forms::TestPlatform platform;
    Boxes f(platform);
    for (auto _ : state) {
        f.TxtValor[250].setText("");
        forms::type(f.TxtValor[250], "123456789");
    }
    state.SetItemsProcessed(state.iterations() * 9);
}
BENCHMARK(TypeAmountKeyByKey);

// The floor: the same final text assigned in one step.
void AssignAmount(benchmark::State& state) {
    forms::TestPlatform platform;
    Boxes f(platform);
    for (auto _ : state) {
        f.TxtValor[250].setText("");
        f.TxtValor[250].setText("123456789");
    }
}
BENCHMARK(AssignAmount);

void ReplayPreviewPage(benchmark::State& state) {
    draw::DisplayList page;
    for (int row = 0; row < 120; ++row) {
        page.setFontSize(8);
        page.setFontName("Courier new");
        page.setFontBold(row % 7 == 0);
        page.drawText(150, 300 + row * 120, "Casilla 100 ........................ 123,456,789");
        page.box(150, 300 + row * 120, 11000, 420 + row * 120);
    }
    for (auto _ : state) {
        draw::RecordingSurface target;
        page.replay(target);
        benchmark::DoNotOptimize(target.ops().size());
    }
}
BENCHMARK(ReplayPreviewPage);

}  // namespace
