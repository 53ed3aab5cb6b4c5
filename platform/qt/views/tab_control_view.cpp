#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QVariant>
#include <vector>

#include "platform/forms/tab_control.h"
#include "platform/qt/keys.h"
#include "platform/qt/renderer.h"
#include "platform/qt/form_view.h"
#include "platform/qt/views/focus_marks.h"
#include "platform/qt/views/views.h"

namespace qtui {
namespace {

// The headers as the model lays them out: rows of TabsPerRow equal-width
// headers, the shown tabs in order, each caption wrapped on words inside
// its header (never elided, never scrolled).
class HeaderBar : public QTabBar {
public:
    explicit HeaderBar(forms::TabControl& tabs, const Units& units, QWidget* parent)
        : QTabBar(parent), tabs_(tabs), units_(units) {}

    int rowHeight() const {
        if (tabs_.tabHeight() > 0) return units_.px(tabs_.tabHeight());
        return QTabBar::tabSizeHint(0).height();
    }
    int headerWidth() const { return std::max(1, width() / perRow()); }
    int perRow() const { return std::max(1, tabs_.tabsPerRow()); }
    QSize sizeHint() const override {
        return {QTabBar::sizeHint().width(), rowHeight() * tabs_.headerRows()};
    }
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

    // Where tab i's header stands; empty for a hidden tab.
    QRect header(int i) const {
        int slot = 0;
        for (int t = 0; t < tabs_.tabs(); ++t) {
            if (!tabs_.tabVisible(t)) continue;
            if (t == i) {
                const int w = headerWidth();
                return {(slot % perRow()) * w, (slot / perRow()) * rowHeight(), w, rowHeight()};
            }
            ++slot;
        }
        return {};
    }
    int headerAt(const QPoint& p) const {
        for (int t = 0; t < tabs_.tabs(); ++t)
            if (header(t).contains(p)) return t;
        return -1;
    }

    // The header rectangles (one per tab, empty for a hidden one) as the
    // dynamic property "headerRects", for whoever checks the layout: the
    // base class's tabRect knows only one row.
    void publish() {
        QVariantList rects;
        for (int t = 0; t < tabs_.tabs(); ++t) rects.append(header(t));
        setProperty("headerRects", rects);
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QTabBar::resizeEvent(e);
        publish();
    }
    QSize tabSizeHint(int) const override { return {headerWidth(), rowHeight()}; }
    QSize minimumTabSizeHint(int i) const override { return tabSizeHint(i); }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (int t = 0; t < tabs_.tabs(); ++t) {
            const QRect r = header(t);
            if (r.isEmpty()) continue;
            QStyleOptionTab opt;
            initStyleOption(&opt, std::min(t, count() - 1));
            opt.rect = r;
            opt.text.clear();
            opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
            if (t == tabs_.tab()) opt.state |= QStyle::State_Selected;
            // A header is usable when its tab and the whole control are.
            const bool enabled = tabs_.tabEnabled(t) && isEnabled();
            if (!enabled) opt.state &= ~QStyle::State_Enabled;
            else opt.state |= QStyle::State_Enabled;
            style()->drawControl(QStyle::CE_TabBarTabShape, &opt, &p, this);
            const int flags = Qt::AlignCenter | Qt::TextShowMnemonic |
                              (tabs_.wordWrap() ? Qt::TextWordWrap : 0);
            p.setPen(palette().color(enabled ? QPalette::Active : QPalette::Disabled,
                                     QPalette::WindowText));
            p.drawText(r.adjusted(3, 1, -3, -1), flags, qs(tabs_.tabCaption(t)));
            // The dotted rectangle whichever way the focus came (the style
            // draws its own only after a Tab).
            if (t == tabs_.tab() && hasFocus()) drawDottedFocusRect(p, r.adjusted(3, 3, -3, -3));
        }
    }

private:
    forms::TabControl& tabs_;
    const Units& units_;
};

// The tab headers over a framed body; each tab is a page as large as the
// whole control, so that the controls on it keep their coordinates relative
// to the control's top-left corner (headers included) as in the model.
class TabControlView : public ControlView {
public:
    TabControlView(forms::Control& c, FormView& owner)
        : ControlView(c, owner), tabs_(static_cast<forms::TabControl&>(c)), area_(new QWidget),
          body_(new QFrame(area_)), bar_(new HeaderBar(tabs_, units(), area_)) {
        area_->setObjectName(qs(c.name()));
        area_->setAutoFillBackground(true);
        body_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        bar_->setDrawBase(false);
        bar_->setExpanding(false);
        bar_->setUsesScrollButtons(false);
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
    HeaderBar* bar() const { return bar_; }

    void sync(forms::Property p) override {
        Updating guard(*this);
        switch (p) {
            case forms::Property::Tabs:
                syncPages();
                break;
            case forms::Property::Font:
                ControlView::sync(p);
                layout();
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
                select(i);
                break;
            }
        return true;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A click on a header asks the model, which may keep the old tab.
        if (watched == bar_ && !detached() && event->type() == QEvent::MouseButtonPress) {
            auto& e = static_cast<QMouseEvent&>(*event);
            int i = bar_->headerAt(e.position().toPoint());
            if (e.button() == Qt::LeftButton && i >= 0) {
                select(i);
                return true;
            }
        }
        return ControlView::eventFilter(watched, event);
    }

private:
    // The user's choice of tab, painted once when its handlers are done.
    void select(int i) {
        Renderer::PaintHold hold(owner().renderer());
        tabs_.userSelectTab(i);
    }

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
        // Hiding a tab may take a row of headers away.
        layout();
        bar_->publish();
        bar_->update();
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
    HeaderBar* bar_;
    std::vector<QWidget*> pages_;
};

}  // namespace

std::unique_ptr<ControlView> makeTabControlView(forms::Control& c, FormView& owner) {
    return std::make_unique<TabControlView>(c, owner);
}

}  // namespace qtui
