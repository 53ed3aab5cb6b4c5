#include "tests/apps/decl938/forms/qt/shown_texts.h"

#include <set>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QVariant>

#include "platform/forms/frame.h"
#include "platform/forms/masked_edit.h"
#include "platform/forms/tab_control.h"
#include "platform/forms/textbox.h"
#include "platform/qt/renderer.h"

namespace formstest {
namespace {

std::string str(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

// Where a one-line edit field draws a text: QLineEdit clips to the style's
// contents rectangle less its text margins, and lays the line out two
// pixels in from either side, centred in height (the caret takes a pixel).
ShownText inLineEdit(QLineEdit& e, const QString& text) {
    QStyleOptionFrame opt;
    opt.initFrom(&e);
    opt.rect = e.contentsRect();
    opt.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (e.isReadOnly()) opt.state |= QStyle::State_ReadOnly;
    const QRect clip = e.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &e)
                           .marginsRemoved(e.textMargins());
    const QFontMetrics fm(e.font());
    const QRect line(clip.x() + 2, clip.y() + (clip.height() - fm.height() + 1) / 2,
                     clip.width() - 4, fm.height());
    const int width = fm.horizontalAdvance(text) + 1;
    const Qt::Alignment a = e.alignment();
    const int x = a & Qt::AlignRight     ? line.right() + 1 - width
                  : a & Qt::AlignHCenter ? line.x() + (line.width() - width) / 2
                                         : line.x();
    return {text, QRect(x, line.y(), width, line.height()),
            QRect(line.x(), clip.y(), line.width(), clip.height())};
}

// A text whose length is bounded shows whole at its longest: a field of
// MaxLength digits, as the number fields take.
QString longest(int maxLength) { return maxLength > 0 ? QString(maxLength, QLatin1Char('0')) : QString(); }

// What a list item shows in the field: the items push their codes out of
// sight with blanks, so only the part before the first run of blanks counts.
QString seenPart(const QString& item) {
    const qsizetype gap = item.indexOf(QStringLiteral("  "));
    return (gap < 0 ? item : item.left(gap)).trimmed();
}

std::vector<ShownText> labelTexts(QWidget& w, const forms::Control&) {
    auto* label = qobject_cast<QLabel*>(&w);
    if (!label || label->text().isEmpty()) return {};
    const int m = label->margin();
    const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    return {{label->text(), QFontMetrics(label->font()).boundingRect(room, flags, label->text()), room}};
}

// Where a box of several lines one line high (the amount boxes) draws a
// text: laid out by a twin of the widget, since a line too long for it
// wraps to a second line out of sight.
struct TwinBox : QPlainTextEdit {
    using QPlainTextEdit::blockBoundingGeometry;
    using QPlainTextEdit::contentOffset;
};

ShownText inOneLineBox(QPlainTextEdit& e, const QString& text) {
    TwinBox twin;
    twin.setAttribute(Qt::WA_DontShowOnScreen);
    twin.setStyle(e.style());
    twin.setFont(e.font());
    twin.setFrameStyle(e.frameStyle());
    twin.setLineWrapMode(e.lineWrapMode());
    twin.setHorizontalScrollBarPolicy(e.horizontalScrollBarPolicy());
    twin.setVerticalScrollBarPolicy(e.verticalScrollBarPolicy());
    twin.document()->setDocumentMargin(e.document()->documentMargin());
    twin.document()->setDefaultTextOption(e.document()->defaultTextOption());
    twin.resize(e.size());
    twin.show();
    twin.setPlainText(text);
    const QTextBlock block = twin.document()->firstBlock();
    const QRectF at = twin.blockBoundingGeometry(block).translated(twin.contentOffset());
    QRect drawn;
    for (int i = 0; block.layout() && i < block.layout()->lineCount(); ++i)
        drawn |= block.layout()->lineAt(i).naturalTextRect().translated(at.topLeft()).toAlignedRect();
    const QPoint viewport = twin.viewport()->pos();
    return {text, drawn.translated(viewport), QRect(viewport, twin.viewport()->size())};
}

// Fields of free text scroll their text, as on the classic desktop: only
// their own text is measured, not a text of MaxLength characters.
bool freeText(const forms::Control& c) {
    static const std::set<std::string> names = {"TxtOfReg", "TxtFicha", "TxtFolio", "TxtAsiento"};
    return names.count(c.name()) > 0;
}

std::vector<ShownText> textBoxTexts(QWidget& w, const forms::Control& c) {
    std::vector<QString> texts;
    if (const std::string t = static_cast<const forms::TextBox&>(c).text(); !t.empty()) texts.push_back(qtui::qs(t));
    if (!freeText(c))
        if (const QString l = longest(static_cast<const forms::TextBox&>(c).maxLength()); !l.isEmpty())
            texts.push_back(l);
    std::vector<ShownText> out;
    if (auto* line = qobject_cast<QLineEdit*>(&w)) {
        for (const QString& t : texts) out.push_back(inLineEdit(*line, t));
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(&w)) {
        // A box of several lines that shows several wraps its text on purpose.
        const int lines = box->viewport()->height() / std::max(1, QFontMetrics(box->font()).lineSpacing());
        if (lines < 2)
            for (const QString& t : texts)
                if (!t.contains(QLatin1Char('\n')) && !t.contains(QLatin1Char('\r'))) out.push_back(inOneLineBox(*box, t));
    }
    return out;
}

std::vector<ShownText> maskedEditTexts(QWidget& w, const forms::Control& c) {
    auto* line = qobject_cast<QLineEdit*>(&w);
    if (!line) return {};
    const QString shown = qtui::qs(static_cast<const forms::MaskedEdit&>(c).text());
    // Every prompt position filled.
    QString full = shown;
    full.replace(QLatin1Char('_'), QLatin1Char('0'));
    return {inLineEdit(*line, shown), inLineEdit(*line, full)};
}

std::vector<ShownText> comboTexts(QWidget& w, const forms::Control&) {
    auto* combo = qobject_cast<QComboBox*>(&w);
    if (!combo) return {};
    QStringList texts = {seenPart(combo->currentText())};
    for (int i = 0; i < combo->count(); ++i) texts.push_back(seenPart(combo->itemText(i)));
    std::vector<ShownText> out;
    if (QLineEdit* line = combo->lineEdit()) {
        // The edit field of a drop-down combo is a line edit placed by the style.
        for (const QString& t : texts)
            if (!t.isEmpty()) {
                ShownText s = inLineEdit(*line, t);
                s.drawn.translate(line->pos());
                s.room.translate(line->pos());
                out.push_back(s);
            }
        return out;
    }
    // A list-only combo draws its choice in the edit field, a pixel in on either side.
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = false;
    opt.frame = combo->hasFrame();
    opt.subControls = QStyle::SC_All;
    const QRect room = combo->style()
                           ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo)
                           .adjusted(1, 0, -1, 0);
    const QFontMetrics fm(combo->font());
    for (const QString& t : texts)
        if (!t.isEmpty()) out.push_back({t, fm.boundingRect(room, Qt::AlignLeft | Qt::AlignVCenter, t), room});
    return out;
}

std::vector<ShownText> choiceTexts(QWidget& w, const forms::Control&) {
    auto* button = qobject_cast<QAbstractButton*>(&w);
    if (!button || button->text().isEmpty()) return {};
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    const QRect room = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, button);
    const QRect drawn = QFontMetrics(button->font())
                            .boundingRect(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                                          button->text());
    return {{button->text(), drawn, room}};
}

std::vector<ShownText> commandButtonTexts(QWidget& w, const forms::Control&) {
    auto* button = qobject_cast<QPushButton*>(&w);
    if (!button || button->text().isEmpty()) return {};
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    if (button->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
    const QRect drawn = QFontMetrics(button->font())
                            .boundingRect(room, Qt::AlignCenter | Qt::TextShowMnemonic, button->text());
    return {{button->text(), drawn, room}};
}

// The caption rectangle of a bordered frame, a whole line high; empty
// when the frame shows no caption.
QRect frameCaption(QGroupBox& box) {
    if (box.title().isEmpty()) return {};
    QStyleOptionGroupBox opt;
    opt.initFrom(&box);
    opt.text = box.title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &box);
    return QFontMetrics(box.font()).boundingRect(label, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
                                                 box.title());
}

std::vector<ShownText> frameTexts(QWidget& w, const forms::Control& c) {
    auto* box = qobject_cast<QGroupBox*>(&w);
    if (!box || static_cast<const forms::Frame&>(c).borderStyle() == 0) return {};
    const QRect drawn = frameCaption(*box);
    if (drawn.isNull()) return {};
    return {{box->title(), drawn, box->rect()}};
}

std::vector<ShownText> tabHeaderTexts(QWidget& w, const forms::Control&) {
    std::vector<ShownText> out;
    for (QTabBar* bar : w.findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) {
        // Headers in rows publish their own rectangles; captions wrap on words.
        const QVariantList rows = bar->property("headerRects").toList();
        for (int i = 0; i < rows.size() && i < bar->count(); ++i) {
            const QRect header = rows[i].toRect();
            if (header.isEmpty()) continue;
            const QRect room = header.adjusted(3, 1, -3, -1).intersected(bar->rect());
            const QRect drawn = bar->fontMetrics().boundingRect(
                room, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, bar->tabText(i));
            out.push_back({bar->tabText(i), drawn.translated(bar->pos()), room.translated(bar->pos())});
        }
    }
    return out;
}

struct Placed {
    const forms::Control* control;
    std::string name;
    ShownText text;
    QRect inWindow;
};

// The frame a widget's text is drawn in, with its border; null when none.
QGroupBox* borderedFrameOf(QWidget& w, const std::map<QWidget*, const forms::Control*>& controls) {
    for (QWidget* p = w.parentWidget(); p; p = p->parentWidget()) {
        auto* box = qobject_cast<QGroupBox*>(p);
        if (!box) continue;
        auto it = controls.find(box);
        if (it == controls.end()) continue;
        if (static_cast<const forms::Frame*>(it->second)->borderStyle() == 0) continue;
        return box;
    }
    return nullptr;
}

// The part of a widget its containers leave on show, in window coordinates.
QRect seenArea(QWidget& w, QWidget& window) {
    QRect area(w.mapTo(&window, QPoint(0, 0)), w.size());
    for (QWidget* p = w.parentWidget(); p && p != &window; p = p->parentWidget())
        area &= QRect(p->mapTo(&window, QPoint(0, 0)), p->size());
    return area;
}

// Two controls at one spot: the code shows one of the two, the design both.
bool sameSpot(const forms::Control& a, const forms::Control& b) {
    return a.container() == b.container() && a.left() == b.left() && a.top() == b.top();
}

// Inside the frame's border lines and below its caption.
QRect frameInside(QGroupBox& box) {
    QStyleOptionGroupBox opt;
    opt.initFrom(&box);
    opt.text = box.title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect frame = box.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, &box);
    QRect inside = frame.adjusted(1, 1, -1, -1);
    if (const QRect caption = frameCaption(box); !caption.isNull())
        inside.setTop(std::max(inside.top(), caption.bottom() + 1));
    return inside;
}

}  // namespace

const std::map<forms::ControlKind, ShownTextsOf> kShownTexts = {
    {forms::ControlKind::Label, labelTexts},
    {forms::ControlKind::TextBox, textBoxTexts},
    {forms::ControlKind::MaskedEdit, maskedEditTexts},
    {forms::ControlKind::ComboBox, comboTexts},
    {forms::ControlKind::OptionButton, choiceTexts},
    {forms::ControlKind::CheckBox, choiceTexts},
    {forms::ControlKind::CommandButton, commandButtonTexts},
    {forms::ControlKind::Frame, frameTexts},
    {forms::ControlKind::TabControl, tabHeaderTexts},
};

std::vector<std::string> textsCut(qtui::Renderer& renderer, const forms::Form& form) {
    std::map<QWidget*, const forms::Control*> controls;
    for (const forms::Control* c : form.controls())
        if (QWidget* w = renderer.widgetOf(*c)) controls[w] = c;
    const auto nameOf = [](const forms::Control& c) {
        return c.name() + (c.index() >= 0 ? "(" + std::to_string(c.index()) + ")" : "");
    };
    QWidget* window = renderer.windowOf(form);
    const auto shown = [&](QWidget& w) { return window && w.isVisibleTo(window); };

    std::vector<std::string> out;
    std::vector<Placed> placed;
    for (const forms::Control* c : form.controls()) {
        auto kind = kShownTexts.find(c->kind());
        QWidget* w = renderer.widgetOf(*c);
        if (kind == kShownTexts.end() || !w || !shown(*w)) continue;
        const std::string name = nameOf(*c);
        // Controls laid over this one: its own and the later ones beside it,
        // but not a stand-in at the same spot.
        std::vector<QWidget*> over;
        const auto standIn = [&](QWidget* o) { return sameSpot(*controls[o], *c); };
        for (QObject* o : w->children())
            if (auto* child = qobject_cast<QWidget*>(o); child && controls.count(child) && shown(*child))
                over.push_back(child);
        if (QWidget* parent = w->parentWidget()) {
            const QObjectList& siblings = parent->children();
            for (qsizetype i = siblings.indexOf(w) + 1; i > 0 && i < siblings.size(); ++i)
                if (auto* s = qobject_cast<QWidget*>(siblings[i]);
                    s && controls.count(s) && shown(*s) && !standIn(s))
                    over.push_back(s);
        }
        QGroupBox* frame = c->kind() == forms::ControlKind::Frame ? nullptr : borderedFrameOf(*w, controls);
        const QRect seen = seenArea(*w, *window);
        for (const ShownText& t : kind->second(*w, *c)) {
            const std::string what = name + " \"" + t.text.toStdString() + "\"";
            // A text the containers hide whole is not on show (a column paged
            // out of its region); one they hide in part is cut.
            const QRect inWindow(w->mapTo(window, t.drawn.topLeft()), t.drawn.size());
            if (!seen.intersects(inWindow)) continue;
            if (!seen.contains(inWindow))
                out.push_back(what + " " + str(inWindow) + " cut by its containers to " + str(seen));
            if (!t.room.contains(t.drawn))
                out.push_back(what + " needs " + str(t.drawn) + " in " + str(t.room));
            for (QWidget* o : over) {
                const QRect r = o->parentWidget() == w ? o->geometry()
                                                       : QRect(w->mapFrom(o->parentWidget(), o->pos()), o->size());
                if (r.intersects(t.drawn))
                    out.push_back(what + " " + str(t.drawn) + " under " + nameOf(*controls[o]) + " " + str(r));
            }
            if (frame) {
                const QRect inFrame(w->mapTo(frame, t.drawn.topLeft()), t.drawn.size());
                const QRect inside = frameInside(*frame);
                if (!inside.contains(inFrame))
                    out.push_back(what + " " + str(inFrame) + " on the border of " +
                                  nameOf(*controls[frame]) + " " + str(inside));
            }
            placed.push_back({c, name, t, inWindow});
        }
    }
    // Texts of two controls never run into each other.
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t k = i + 1; k < placed.size(); ++k)
            if (placed[i].name != placed[k].name && !sameSpot(*placed[i].control, *placed[k].control) &&
                placed[i].inWindow.intersects(placed[k].inWindow))
                out.push_back(placed[i].name + " \"" + placed[i].text.text.toStdString() + "\" " +
                              str(placed[i].inWindow) + " runs into " + placed[k].name + " \"" +
                              placed[k].text.text.toStdString() + "\" " + str(placed[k].inWindow));
    return out;
}

}  // namespace formstest
