/*
 * Shows the suite's BarradeEstadoVXD in Qt as a frame with one sunken label for each value the bar
 * reports when the view is built. sync passes each property to the base view. On a caption or
 * geometry change, mostrar copies the bar's texts and widths into the labels.
 */
#include "apps/decl938/barra_estado_view.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <vector>

#include "platform/qt/units.h"
#include "suite/barra_estado.h"

namespace {

class BarraEstadoView : public qtui::ControlView {
public:
    BarraEstadoView(forms::Control& c, qtui::FormView& owner)
        : ControlView(c, owner), barra_(static_cast<suite::BarradeEstadoVXD&>(c)), frame_(new QFrame) {
        frame_->setObjectName(qtui::qs(c.name()));
        frame_->setAutoFillBackground(true);
        auto* fila = new QHBoxLayout(frame_);
        fila->setContentsMargins(2, 2, 2, 2);
        fila->setSpacing(2);
        for (std::size_t i = 0; i < barra_.paneles().size(); ++i) {
            auto* panel = new QLabel(frame_);
            panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            panel->setTextInteractionFlags(Qt::NoTextInteraction);
            // Only the second label gets stretch 1, so it takes whatever the row has left; mostrar
            // gives every other label a fixed width.
            fila->addWidget(panel, i == 1 ? 1 : 0);
            paneles_.push_back(panel);
        }
        watch(frame_);
    }

    QWidget* widget() const override { return frame_; }

    void sync(forms::Property p) override {
        ControlView::sync(p);
        if (p == forms::Property::Caption || p == forms::Property::Geometry) mostrar();
    }

private:
    void mostrar() {
        const auto textos = barra_.paneles();
        const auto anchos = barra_.anchosPaneles();
        // The labels are made once: texts past their count are not shown, and with fewer texts the
        // trailing labels keep what they held.
        for (std::size_t i = 0; i < paneles_.size() && i < textos.size(); ++i) {
            paneles_[i]->setText(qtui::qs(textos[i]));
            if (i != 1) paneles_[i]->setFixedWidth(units().px(anchos[i]));
        }
    }

    suite::BarradeEstadoVXD& barra_;
    QFrame* frame_;
    std::vector<QLabel*> paneles_;
};

}  // namespace

std::unique_ptr<qtui::ControlView> makeBarraEstadoView(forms::Control& control, qtui::FormView& owner) {
    return std::make_unique<BarraEstadoView>(control, owner);
}
