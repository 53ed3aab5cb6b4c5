#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <vector>

#include "platform/forms/tab_control.h"
#include "platform/qt/keys.h"
#include "platform/qt/views/views.h"

namespace qtui {
namespace {

// The tab headers over a framed body; each tab is a page as large as the
// whole control, so that the controls on it keep their coordinates relative
// to the control's top-left corner (headers included) as in the model.
class TabControlView : public ControlView {
public:
    TabControlView(forms::Control& c, FormView& owner)
        : ControlView(c, owner), tabs_(static_cast<forms::TabControl&>(c)), area_(new QWidget),
          body_(new QFrame(area_)), bar_(new QTabBar(area_)) {
        area_->setObjectName(qs(c.name()));
        area_->setAutoFillBackground(true);
        body_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        bar_->setDrawBase(false);
        bar_->setExpanding(false);
        bar_->setFocusPolicy(Qt::StrongFocus);
        watch(area_);
        watch(bar_);
        syncPages();
    }
    QWidget* widget() const override { return area_; }
    QWidget* focusWidget() const override { return bar_; }
    QWidget* childArea(int tab) const override {
        if (tab < 0 || tab >= static_cast<int>(pages_.size())) return area_;
        return pages_[static_cast<std::size_t>(tab)];
    }
    QTabBar* bar() const { return bar_; }

    void sync(forms::Property p) override {
        Updating guard(*this);
        switch (p) {
            case forms::Property::Tabs:
                syncPages();
                break;
            case forms::Property::Tab:
            case forms::Property::TabCaption:
            case forms::Property::TabVisible:
            case forms::Property::TabEnabled:
                syncHeaders();
                break;
            case forms::Property::Geometry:
                ControlView::sync(p);
                layout();
                break;
            default: ControlView::sync(p); break;
        }
    }

protected:
    bool keyPressed(QKeyEvent& e) override {
        // Left and Right on the headers choose the neighbouring shown tab.
        int step = e.key() == Qt::Key_Right ? 1 : e.key() == Qt::Key_Left ? -1 : 0;
        if (!step) return ControlView::keyPressed(e);
        KeyInput in = translateKey(e);
        control().userKeyDown(in.keyCode, in.shift);
        if (detached()) return true;
        for (int i = tabs_.tab() + step; i >= 0 && i < tabs_.tabs(); i += step)
            if (tabs_.tabVisible(i) && tabs_.tabEnabled(i)) {
                tabs_.userSelectTab(i);
                break;
            }
        return true;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A click on a header asks the model, which may keep the old tab.
        if (watched == bar_ && !detached() && event->type() == QEvent::MouseButtonPress) {
            auto& e = static_cast<QMouseEvent&>(*event);
            int i = bar_->tabAt(e.position().toPoint());
            if (e.button() == Qt::LeftButton && i >= 0) {
                tabs_.userSelectTab(i);
                return true;
            }
        }
        return ControlView::eventFilter(watched, event);
    }

private:
    void syncPages() {
        int n = tabs_.tabs();
        while (static_cast<int>(pages_.size()) < n) {
            auto* page = new QWidget(area_);
            page->setObjectName(qs(tabs_.name() + "_tab" + std::to_string(pages_.size())));
            pages_.push_back(page);
        }
        while (static_cast<int>(pages_.size()) > n) {
            delete pages_.back();
            pages_.pop_back();
        }
        while (bar_->count() < n) bar_->addTab(QString());
        while (bar_->count() > n) bar_->removeTab(bar_->count() - 1);
        syncHeaders();
        layout();
    }

    void syncHeaders() {
        for (int i = 0; i < tabs_.tabs(); ++i) {
            // "&" marks an access key in the header as in a caption.
            bar_->setTabText(i, qs(tabs_.tabCaption(i)));
            bar_->setTabVisible(i, tabs_.tabVisible(i));
            bar_->setTabEnabled(i, tabs_.tabEnabled(i));
        }
        if (tabs_.tab() >= 0 && tabs_.tab() < bar_->count()) bar_->setCurrentIndex(tabs_.tab());
        for (std::size_t i = 0; i < pages_.size(); ++i)
            pages_[i]->setVisible(static_cast<int>(i) == tabs_.tab());
    }

    void layout() {
        QSize size = area_->size();
        int barHeight = bar_->sizeHint().height();
        bar_->setGeometry(0, 0, size.width(), barHeight);
        body_->setGeometry(0, barHeight - 1, size.width(), std::max(0, size.height() - barHeight + 1));
        for (QWidget* page : pages_) page->setGeometry(0, 0, size.width(), size.height());
        body_->lower();
        bar_->raise();
    }

    forms::TabControl& tabs_;
    QWidget* area_;
    QFrame* body_;
    QTabBar* bar_;
    std::vector<QWidget*> pages_;
};

}  // namespace

std::unique_ptr<ControlView> makeTabControlView(forms::Control& c, FormView& owner) {
    return std::make_unique<TabControlView>(c, owner);
}

}  // namespace qtui
