/*
 * Two minimal views. A panel is a QFrame that fills its background and is both the control's
 * widget and the area its children are placed in. A hidden view has no widget at all, for controls
 * that show nothing of their own.
 */
#include <QFrame>

#include "platform/qt/views/views.h"

namespace qtui {
namespace {

class PanelView : public ControlView {
public:
    PanelView(forms::Control& c, FormView& owner) : ControlView(c, owner), frame_(new QFrame) {
        frame_->setAutoFillBackground(true);
        frame_->setObjectName(qs(c.name()));
        watch(frame_);
    }
    QWidget* widget() const override { return frame_; }
    // The area index is ignored: every child is placed straight in the frame.
    QWidget* childArea(int) const override { return frame_; }

private:
    QFrame* frame_;
};

}  // namespace

std::unique_ptr<ControlView> makePanelView(forms::Control& c, FormView& owner) {
    return std::make_unique<PanelView>(c, owner);
}

}  // namespace qtui

namespace qtui {
namespace {

class HiddenView : public ControlView {
public:
    using ControlView::ControlView;
    QWidget* widget() const override { return nullptr; }
};

}  // namespace

std::unique_ptr<ControlView> makeHiddenView(forms::Control& c, FormView& owner) {
    return std::make_unique<HiddenView>(c, owner);
}

}  // namespace qtui
