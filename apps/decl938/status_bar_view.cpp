/*
 * Shows the suite's BarradeEstadoVXD in Qt as a frame with one sunken label for each value the bar
 * reports when the view is built. sync passes each property to the base view. On a caption or
 * geometry change, show copies the bar's texts and widths into the labels.
 */
#include "apps/decl938/status_bar_view.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <vector>

#include "platform/qt/units.h"
#include "suite/barra_estado.h"

namespace {

class StatusBarView : public qtui::ControlView {
public:
    StatusBarView(forms::Control& c, qtui::FormView& owner)
        : ControlView(c, owner), bar_(static_cast<suite::BarradeEstadoVXD&>(c)), frame_(new QFrame) {
        frame_->setObjectName(qtui::qs(c.name()));
        frame_->setAutoFillBackground(true);
        auto* panelRow = new QHBoxLayout(frame_);
        panelRow->setContentsMargins(2, 2, 2, 2);
        panelRow->setSpacing(2);
        for (std::size_t i = 0; i < bar_.panels().size(); ++i) {
            auto* panel = new QLabel(frame_);
            panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            panel->setTextInteractionFlags(Qt::NoTextInteraction);
            // Only the second label gets stretch 1, so it fills the rest of the row; show gives
            // every other label a fixed width from the bar.
            panelRow->addWidget(panel, i == 1 ? 1 : 0);
            panels_.push_back(panel);
        }
        watch(frame_);
    }

    QWidget* widget() const override { return frame_; }

    void sync(forms::Property p) override {
        ControlView::sync(p);
        if (p == forms::Property::Caption || p == forms::Property::Geometry) show();
    }

private:
    void show() {
        const auto panelTexts = bar_.panels();
        const auto widths = bar_.panelWidths();
        // The labels are made once: texts past their count are dropped, and with fewer texts the
        // trailing labels keep their earlier text.
        for (std::size_t i = 0; i < panels_.size() && i < panelTexts.size(); ++i) {
            panels_[i]->setText(qtui::qs(panelTexts[i]));
            if (i != 1) panels_[i]->setFixedWidth(units().px(widths[i]));
        }
    }

    suite::BarradeEstadoVXD& bar_;
    QFrame* frame_;
    std::vector<QLabel*> panels_;
};

}  // namespace

std::unique_ptr<qtui::ControlView> makeStatusBarView(forms::Control& control, qtui::FormView& owner) {
    return std::make_unique<StatusBarView>(control, owner);
}
