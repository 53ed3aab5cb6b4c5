/*
 * Builds a form from design rows and reports what is wrong with the result. `merged` and `apply`
 * first merge override rows into base rows, keyed by name and array index. `apply` then takes each
 * row in order: it resolves the row's container, finds, adds or creates the control, and sets its
 * geometry, tab index, caption and properties. Finally it restacks the placed controls in row
 * order. Rows that cannot be used, and duplicate rows, are written to `form.designNotes()`.
 * `problems` starts from those notes, so it reports them only if it runs after `apply`; it then
 * adds its own checks of bounds, caption fit and tab indexes.
 */
#include "platform/forms/design.h"

#include <map>
#include <memory>
#include <unordered_set>

#include "platform/draw/text_metrics.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/masked_edit.h"
#include "platform/forms/menu.h"
#include "platform/forms/option_button.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/tab_control.h"
#include "platform/forms/textbox.h"

namespace forms::design {

namespace {

// A null name is treated as "", and a negative index adds no suffix: ("Frame2", 3) gives
// "Frame2(3)" and ("Frame1", -1) gives "Frame1".
std::string rowName(const char* name, int index) {
    std::string s = name ? name : "";
    if (index >= 0) s += "(" + std::to_string(index) + ")";
    return s;
}

// "Frame2(3)" -> ("Frame2", 3); "Frame1" -> ("Frame1", -1).
std::pair<std::string, int> splitName(const std::string& text) {
    // An empty string has no '(' and returns ("", -1) before `back()` is read. Text that does have
    // a '(' and ends in ')' must hold digits between them, because std::stoi throws otherwise.
    const auto open = text.find('(');
    if (open == std::string::npos || text.back() != ')') return {text, -1};
    return {text.substr(0, open), std::stoi(text.substr(open + 1, text.size() - open - 2))};
}

// With no container the control belongs to the form itself. With a tab control and a tab >= 0 it
// goes on that tab; otherwise it goes inside the container. The form adopts the new control and
// returns a reference to it, which is cast back to T.
template <class T>
T& created(Control* container, int tab, Form& form, const std::string& name) {
    std::unique_ptr<T> c;
    if (!container) c = std::make_unique<T>(form, name);
    else if (tab >= 0 && container->kind() == ControlKind::TabControl)
        c = std::make_unique<T>(static_cast<TabControl&>(*container), tab, name);
    else c = std::make_unique<T>(*container, name);
    return static_cast<T&>(form.adoptControl(std::move(c)));
}

// `Kind::Existing` creates nothing and returns nullptr, so `apply` records the row as naming no
// control.
Control* create(Kind kind, Form& form, const std::string& name, Control* container, int tab) {
    switch (kind) {
        case Kind::Label: return &created<Label>(container, tab, form, name);
        case Kind::TextBox: return &created<TextBox>(container, tab, form, name);
        case Kind::Frame: return &created<Frame>(container, tab, form, name);
        case Kind::CommandButton: return &created<CommandButton>(container, tab, form, name);
        case Kind::OptionButton: return &created<OptionButton>(container, tab, form, name);
        case Kind::CheckBox: return &created<CheckBox>(container, tab, form, name);
        case Kind::ComboBox: return &created<ComboBox>(container, tab, form, name);
        case Kind::MaskedEdit: return &created<MaskedEdit>(container, tab, form, name);
        case Kind::PictureBox: return &created<PictureBox>(container, tab, form, name);
        case Kind::Image: return &created<Image>(container, tab, form, name);
        case Kind::Existing: break;
    }
    return nullptr;
}

// Splits "a|b|c" into its parts.
std::vector<std::string> parts(const char* joined) {
    // There is always at least one part: "" gives {""} and "a|" gives {"a", ""}.
    std::vector<std::string> out;
    std::string cur;
    for (const char* p = joined; *p; ++p) {
        if (*p == '|') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += *p;
        }
    }
    out.push_back(cur);
    return out;
}

// Text boxes and combo boxes take the row's caption as their text. Kinds not listed here ignore
// it.
void setCaption(Control& c, const std::string& text) {
    switch (c.kind()) {
        case ControlKind::Label: static_cast<Label&>(c).setCaption(text); break;
        case ControlKind::CommandButton: static_cast<CommandButton&>(c).setCaption(text); break;
        case ControlKind::Frame: static_cast<Frame&>(c).setCaption(text); break;
        case ControlKind::OptionButton: static_cast<OptionButton&>(c).setCaption(text); break;
        case ControlKind::CheckBox: static_cast<CheckBox&>(c).setCaption(text); break;
        case ControlKind::TextBox: static_cast<TextBox&>(c).setText(text); break;
        case ControlKind::ComboBox: static_cast<ComboBox&>(c).setText(text); break;
        default: break;
    }
}

// Only the kinds that have a caption return one. Text box and combo box text gives "", so
// `problems` never measures it.
std::string captionOf(const Control& c) {
    switch (c.kind()) {
        case ControlKind::Label: return static_cast<const Label&>(c).caption();
        case ControlKind::CommandButton: return static_cast<const CommandButton&>(c).caption();
        case ControlKind::Frame: return static_cast<const Frame&>(c).caption();
        case ControlKind::OptionButton: return static_cast<const OptionButton&>(c).caption();
        case ControlKind::CheckBox: return static_cast<const CheckBox&>(c).caption();
        default: return {};
    }
}

// The setter runs only when the optional is set and the control is of `kind`. This lets one field
// such as `borderStyle` serve several kinds, each through its own setter.
template <class T, class V, class F>
void ifKind(Control& c, ControlKind kind, const std::optional<V>& v, F set) {
    if (v && c.kind() == kind) set(static_cast<T&>(c), *v);
}

// Unset optionals and null strings leave the control as it is. Generic properties come first, then
// the ones that only certain kinds understand.
void applyProps(Control& c, const Props& p) {
    if (p.backColor) c.setBackColor(*p.backColor);
    if (p.foreColor) c.setForeColor(*p.foreColor);
    if (p.enabled) c.setEnabled(*p.enabled);
    if (p.visible) c.setVisible(*p.visible);
    if (p.tabStop) c.setTabStop(*p.tabStop);
    if (p.fontName || p.fontSize || p.fontBold || p.fontItalic || p.fontUnderline) {
        // The current font is the starting point, so a row that gives only `fontBold` keeps the
        // control's name and size.
        Font f = c.font();
        if (p.fontName) f.name = p.fontName;
        if (p.fontSize) f.size = *p.fontSize;
        if (p.fontBold) f.bold = *p.fontBold;
        if (p.fontItalic) f.italic = *p.fontItalic;
        if (p.fontUnderline) f.underline = *p.fontUnderline;
        c.setFont(f);
    }
    if (p.toolTip) c.setToolTipText(p.toolTip);
    if (p.helpContextID) c.setHelpContextID(*p.helpContextID);
    if (p.tag) c.setTag(p.tag);
    using K = ControlKind;
    ifKind<TextBox>(c, K::TextBox, p.locked, [](TextBox& t, bool v) { t.setLocked(v); });
    ifKind<ComboBox>(c, K::ComboBox, p.locked, [](ComboBox& t, bool v) { t.setLocked(v); });
    ifKind<TextBox>(c, K::TextBox, p.maxLength, [](TextBox& t, int v) { t.setMaxLength(v); });
    ifKind<MaskedEdit>(c, K::MaskedEdit, p.maxLength, [](MaskedEdit& t, int v) { t.setMaxLength(v); });
    ifKind<TextBox>(c, K::TextBox, p.alignment, [](TextBox& t, Alignment v) { t.setAlignment(v); });
    ifKind<Label>(c, K::Label, p.alignment, [](Label& t, Alignment v) { t.setAlignment(v); });
    ifKind<TextBox>(c, K::TextBox, p.pastesNumber, [](TextBox& t, bool v) { t.setPastesNumber(v); });
    ifKind<TextBox>(c, K::TextBox, p.multiLine, [](TextBox& t, bool v) { t.setMultiLine(v); });
    ifKind<TextBox>(c, K::TextBox, p.scrollBars, [](TextBox& t, int v) { t.setScrollBars(v); });
    ifKind<Label>(c, K::Label, p.borderStyle, [](Label& t, int v) { t.setBorderStyle(v); });
    ifKind<TextBox>(c, K::TextBox, p.borderStyle, [](TextBox& t, int v) { t.setBorderStyle(v); });
    ifKind<Frame>(c, K::Frame, p.borderStyle, [](Frame& t, int v) { t.setBorderStyle(v); });
    ifKind<PictureBox>(c, K::PictureBox, p.borderStyle, [](PictureBox& t, int v) { t.setBorderStyle(v); });
    ifKind<Image>(c, K::Image, p.borderStyle, [](Image& t, int v) { t.setBorderStyle(v); });
    ifKind<Label>(c, K::Label, p.backStyle, [](Label& t, int v) { t.setBackStyle(v); });
    ifKind<Label>(c, K::Label, p.autoSize, [](Label& t, bool v) { t.setAutoSize(v); });
    ifKind<Label>(c, K::Label, p.wordWrap, [](Label& t, bool v) { t.setWordWrap(v); });
    ifKind<ComboBox>(c, K::ComboBox, p.style, [](ComboBox& t, int v) { t.setStyle(v); });
    ifKind<OptionButton>(c, K::OptionButton, p.style, [](OptionButton& t, int v) { t.setStyle(v); });
    ifKind<CommandButton>(c, K::CommandButton, p.isDefault, [](CommandButton& t, bool v) { t.setDefault(v); });
    ifKind<CommandButton>(c, K::CommandButton, p.isCancel, [](CommandButton& t, bool v) { t.setCancel(v); });
    ifKind<CheckBox>(c, K::CheckBox, p.value, [](CheckBox& t, int v) { t.setValue(v); });
    // An option button is on or off, so any nonzero value turns it on: 2 counts as 1.
    ifKind<OptionButton>(c, K::OptionButton, p.value, [](OptionButton& t, int v) { t.setValue(v != 0); });
    ifKind<TabControl>(c, K::TabControl, p.tabs, [](TabControl& t, int v) { t.setTabs(v); });
    ifKind<TabControl>(c, K::TabControl, p.tabsPerRow, [](TabControl& t, int v) { t.setTabsPerRow(v); });
    ifKind<TabControl>(c, K::TabControl, p.tabHeight, [](TabControl& t, int v) { t.setTabHeight(v); });
    ifKind<TabControl>(c, K::TabControl, p.wordWrap, [](TabControl& t, bool v) { t.setWordWrap(v); });
    ifKind<ScrollBar>(c, K::ScrollBar, p.min, [](ScrollBar& t, int v) { t.setMin(v); });
    ifKind<ScrollBar>(c, K::ScrollBar, p.max, [](ScrollBar& t, int v) { t.setMax(v); });
    ifKind<ScrollBar>(c, K::ScrollBar, p.smallChange, [](ScrollBar& t, int v) { t.setSmallChange(v); });
    ifKind<ScrollBar>(c, K::ScrollBar, p.largeChange, [](ScrollBar& t, int v) { t.setLargeChange(v); });
    ifKind<PictureBox>(c, K::PictureBox, p.autoRedraw, [](PictureBox& t, bool v) { t.setAutoRedraw(v); });
    ifKind<Image>(c, K::Image, p.stretch, [](Image& t, bool v) { t.setStretch(v); });
    if (p.picture && c.kind() == K::PictureBox) static_cast<PictureBox&>(c).setPicture(p.picture);
    if (p.picture && c.kind() == K::Image) static_cast<Image&>(c).setPicture(p.picture);
    // Caption i goes to tab i, in the order of the joined list. `tabs` from the same row is set
    // above, before the captions are applied.
    if (p.tabCaptions && c.kind() == K::TabControl) {
        auto& tabs = static_cast<TabControl&>(c);
        const auto captions = parts(p.tabCaptions);
        for (std::size_t i = 0; i < captions.size(); ++i)
            tabs.setTabCaption(static_cast<int>(i), captions[i]);
    }
    if (p.mask && c.kind() == K::MaskedEdit) static_cast<MaskedEdit&>(c).setMask(p.mask);
    if (p.passwordChar && c.kind() == K::TextBox)
        static_cast<TextBox&>(c).setPasswordChar(p.passwordChar);
}

// Copies `from` unless it equals the "leave as it is" marker `same`, which is kSame for geometry
// and nullptr for strings.
template <class T>
void take(T& into, const T& from, const T& same) {
    if (from != same) into = from;
}

// An unset override keeps the base value; a set one replaces it, even if it equals the base value.
template <class T>
void take(std::optional<T>& into, const std::optional<T>& from) {
    if (from) into = from;
}

void mergeProps(Props& into, const Props& o) {
    // The kind changes only when the override gives one; `Existing` means "no kind given".
    if (o.kind != Kind::Existing) into.kind = o.kind;
    take(into.backColor, o.backColor);
    take(into.foreColor, o.foreColor);
    take(into.enabled, o.enabled);
    take(into.visible, o.visible);
    take(into.locked, o.locked);
    take(into.tabStop, o.tabStop);
    take(into.maxLength, o.maxLength);
    take(into.alignment, o.alignment);
    take(into.pastesNumber, o.pastesNumber);
    // String fields use nullptr as their marker, so an override of "" still replaces a base
    // string.
    take<const char*>(into.fontName, o.fontName, nullptr);
    take(into.fontSize, o.fontSize);
    take(into.fontBold, o.fontBold);
    take(into.fontItalic, o.fontItalic);
    take(into.fontUnderline, o.fontUnderline);
    take(into.borderStyle, o.borderStyle);
    take(into.backStyle, o.backStyle);
    take(into.style, o.style);
    take(into.multiLine, o.multiLine);
    take(into.scrollBars, o.scrollBars);
    take(into.autoSize, o.autoSize);
    take(into.wordWrap, o.wordWrap);
    take(into.isDefault, o.isDefault);
    take(into.isCancel, o.isCancel);
    take(into.value, o.value);
    take(into.tabs, o.tabs);
    take(into.tabsPerRow, o.tabsPerRow);
    take<const char*>(into.tabCaptions, o.tabCaptions, nullptr);
    take(into.tabHeight, o.tabHeight);
    take(into.min, o.min);
    take(into.max, o.max);
    take(into.smallChange, o.smallChange);
    take(into.largeChange, o.largeChange);
    take(into.autoRedraw, o.autoRedraw);
    take(into.stretch, o.stretch);
    take<const char*>(into.picture, o.picture, nullptr);
    take<const char*>(into.mask, o.mask, nullptr);
    take<const char*>(into.passwordChar, o.passwordChar, nullptr);
    take<const char*>(into.toolTip, o.toolTip, nullptr);
    take(into.helpContextID, o.helpContextID);
    take<const char*>(into.tag, o.tag, nullptr);
}

void mergeRow(Row& into, const Row& o) {
    // Name and index are not merged, because they are the key that matched the two rows.
    take<const char*>(into.container, o.container, nullptr);
    // The tab is taken only together with a container. An override that gives a tab but no
    // container keeps the base row's tab.
    if (o.container) into.tab = o.tab;
    // Example: a base left of 120 with an override of kSame stays 120; an override of 240 makes it
    // 240.
    take(into.left, o.left, kSame);
    take(into.top, o.top, kSame);
    take(into.width, o.width, kSame);
    take(into.height, o.height, kSame);
    take(into.tabIndex, o.tabIndex, kSame);
    take<const char*>(into.caption, o.caption, nullptr);
    mergeProps(into.props, o.props);
}

}  // namespace

namespace {

using RowKey = std::pair<std::string, int>;

// The rows of one table, by name and index; a second row of one control
// is noted (each row must name its own control).
std::map<RowKey, std::size_t> indexRows(std::span<const Row> rows, const char* table,
                                        std::vector<std::string>* notes) {
    // The map holds the position of the first row of each (name, index). Each later row with that
    // key adds a note and is not indexed.
    std::map<RowKey, std::size_t> where;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool fresh = where.emplace(RowKey{rows[i].name, rows[i].index}, i).second;
        if (!fresh && notes)
            notes->push_back(rowName(rows[i].name, rows[i].index) + ": two rows of the " +
                             table + " name it");
    }
    return where;
}

// The overrides merged into the base rows. An override that creates a
// control of its own (it gives a Kind) must not share the name of a base
// row: it would change that other control instead of making its own.
std::vector<Row> mergeRows(std::span<const Row> rows, std::span<const Row> overrides,
                           std::vector<std::string>* notes) {
    // The result starts as a copy of the base rows in their order, so overrides never move a base
    // row within the stacking order.
    std::vector<Row> out(rows.begin(), rows.end());
    std::map<RowKey, std::size_t> where = indexRows(rows, "base", notes);
    // The overrides are indexed only to note duplicates among them; the map is discarded.
    indexRows(overrides, "overrides", notes);
    for (const Row& o : overrides) {
        auto it = where.find({o.name, o.index});
        // An override with no matching row is appended, and its key is recorded. A later override
        // of the same key therefore merges into it instead of being appended again.
        if (it == where.end()) {
            where[{o.name, o.index}] = out.size();
            out.push_back(o);
            continue;
        }
        // The note is given only when the matched row is a base row (position below
        // `rows.size()`), not for an override matched by an earlier override.
        if (notes && o.props.kind != Kind::Existing && it->second < rows.size())
            notes->push_back(rowName(o.name, o.index) +
                             ": an override of its own control replaces the row of another" +
                             " control of that name");
        mergeRow(out[it->second], o);
    }
    return out;
}

}  // namespace

// Nothing is noted here, because there is no form to keep notes on.
std::vector<Row> merged(std::span<const Row> rows, std::span<const Row> overrides) {
    return mergeRows(rows, overrides, nullptr);
}

void apply(Form& form, std::span<const Row> rows, std::span<const Row> overrides) {
    // Without overrides the rows are used as they stand (no copy of a table
    // of hundreds of rows).
    std::vector<Row> combined;
    // Even without overrides, the base rows are indexed so that duplicate rows are noted.
    if (!overrides.empty()) combined = mergeRows(rows, overrides, &form.designNotes());
    else indexRows(rows, "base", &form.designNotes());
    const std::span<const Row> all = overrides.empty() ? rows : std::span<const Row>(combined);
    // Taken before any row is applied, so controls created below are not reported as unplaced.
    const std::vector<Control*> before = form.controls();
    std::vector<Control*> placed;
    placed.reserve(all.size());
    // The highest explicit tab index. kSame is skipped, and -1 never exceeds the starting value.
    int highest = -1;
    for (const Row& r : all)
        if (r.tabIndex != kSame && r.tabIndex > highest) highest = r.tabIndex;
    // Example: with explicit tab indexes 0 to 4, rows with -1 get 5, 6, … in row order. With no
    // explicit ones they start at 0.
    int nextIndex = highest + 1;

    for (const Row& r : all) {
        const std::string label = rowName(r.name, r.index);
        Control* container = nullptr;
        // A null container leaves the control where it is. "" means the form itself.
        if (r.container && *r.container) {
            const auto [cname, cindex] = splitName(r.container);
            container = form.findControl(cname, cindex);
            // A row whose container is not found is skipped entirely. If the control existed
            // before, it is then also noted as unplaced.
            if (!container) {
                form.designNotes().push_back(label + ": its container " + r.container +
                                             " is no control of the form");
                continue;
            }
        }
        // Lookup order: an existing control or element, then a new element of an existing array,
        // then a control of the row's Kind.
        Control* c = form.findControl(r.name, r.index);
        if (!c && r.index >= 0) c = form.addArrayElement(r.name, r.index, container, r.tab);
        if (!c && r.props.kind != Kind::Existing)
            c = create(r.props.kind, form, r.name, container, r.tab);
        if (!c) {
            form.designNotes().push_back(label + ": the row names no control");
            continue;
        }
        // Any non-null container re-parents the control, so "" moves a control onto the form. A
        // tab of a tab control is set even when the control is already in that tab control, since
        // the tab may differ.
        if (r.container) {
            if (container && container->kind() == ControlKind::TabControl && r.tab >= 0)
                c->setContainer(static_cast<TabControl&>(*container), r.tab);
            else if (c->container() != container)
                c->setContainer(container);
        }
        // Each kSame coordinate keeps the control's current value, so an override can move a
        // control without resizing it.
        c->move(r.left == kSame ? c->left() : r.left, r.top == kSame ? c->top() : r.top,
                r.width == kSame ? c->width() : r.width,
                r.height == kSame ? c->height() : r.height);
        // The counter advances only for -1 rows, in the order they are applied.
        if (r.tabIndex == -1) c->setTabIndex(nextIndex++);
        else if (r.tabIndex != kSame) c->setTabIndex(r.tabIndex);
        // The caption is set after the move and before the properties.
        if (r.caption) setCaption(*c, r.caption);
        applyProps(*c, r.props);
        placed.push_back(c);
    }
    // A set makes each lookup against the placed controls constant-time.
    const std::unordered_set<Control*> seen(placed.begin(), placed.end());
    for (Control* c : before)
        if (!seen.count(c))
            form.designNotes().push_back(rowName(c->name().c_str(), c->index()) +
                                         ": no row places it");
    // Placed controls are stacked in row order, so later rows are drawn over earlier ones.
    form.orderControls(placed);
}

// The window's properties are set before the rows, so the rows are applied to a form that already
// has its size and border style.
void apply(Form& form, const Window& w, std::span<const Row> rows,
           std::span<const Row> overrides) {
    form.setCaption(w.caption);
    form.setBorderStyle(w.borderStyle);
    form.setControlBox(w.controlBox);
    form.setMinButton(w.minButton);
    form.setMaxButton(w.maxButton);
    form.setShowInTaskbar(w.showInTaskbar);
    form.setKeyPreview(w.keyPreview);
    form.setWindowState(w.windowState);
    form.setHelpContextID(w.helpContextID);
    // Without a back color the form keeps its own.
    if (w.backColor) form.setBackColor(*w.backColor);
    form.move(w.left, w.top, w.width, w.height);
    apply(form, rows, overrides);
}

ClientArea clientArea(const Form& form) {
    // A sizable window's size includes the frame and caption bar; a fixed
    // one gets them around its design size (see the Qt form view).
    const int menu = menuBar(form).empty() ? 0 : kMenuBarHeight;
    // Example: a sizable 4800x3600 form with a menu gives 4680x2910, while a fixed one gives
    // 4800x3315.
    if (form.borderStyle() == vbSizable) return {form.width() - 120, form.height() - 405 - menu};
    return {form.width(), form.height() - menu};
}

// Controls on a tab are placed relative to the whole tab control, headers included.
ClientArea clientArea(const Control& c) { return {c.width(), c.height()}; }

namespace {

// Converts the form font to the font type that the text metrics measure.
draw::Font drawFont(const Font& f) { return {f.name, f.size, f.bold, f.italic, f.underline}; }

// A caption as shown: the access-key '&' taken out ("&&" shows one '&').
std::string shown(const std::string& caption) {
    // "&File" shows as "File" and "A&&B" as "A&B". A lone trailing '&' is dropped.
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

// The number of lines a label's words take at `width` twips.
int wrappedLines(const draw::TextMetrics& m, const draw::Font& f, const std::string& text,
                 double width) {
    // Each '\n' starts a paragraph of at least one line, so "" counts 1 and "a\n" counts 2. Words
    // are filled greedily, one line at a time.
    int lines = 0;
    std::size_t start = 0;
    // After the last paragraph `start` becomes size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string paragraph = text.substr(start, end - start);
        std::string line;
        int forLines = 1;
        std::size_t pos = 0;
        while (pos < paragraph.size()) {
            std::size_t next = paragraph.find(' ', pos);
            if (next == std::string::npos) next = paragraph.size();
            const std::string word = paragraph.substr(pos, next - pos);
            const std::string candidate = line.empty() ? word : line + " " + word;
            // A word is never moved to a new line when the line is empty. A single word wider than
            // `width` therefore still counts as one line.
            if (!line.empty() && m.textWidth(f, candidate) > width) {
                ++forLines;
                line = word;
            } else {
                line = candidate;
            }
            pos = next + 1;
        }
        lines += forLines;
        start = end + 1;
    }
    return lines;
}

// Room the control leaves for its caption (box of a check box, button edges...).
int captionPadding(ControlKind kind) {
    // Twips of the control's width that are not available to its caption text.
    switch (kind) {
        case ControlKind::CommandButton: return 90;
        case ControlKind::OptionButton:
        case ControlKind::CheckBox: return 270;
        case ControlKind::Frame: return 240;
        default: return 0;
    }
}

// The control's name with its array index, as used in the problem lines.
std::string where(const Control& c) { return rowName(c.name().c_str(), c.index()); }

}  // namespace

std::vector<std::string> problems(const Form& form) {
    // Starts from the notes that `apply` left about rows, then adds the form's own checks.
    std::vector<std::string> out = form.designNotes();
    const draw::TextMetrics& m = draw::dialogFontMetrics();
    std::map<int, const Control*> tabIndexes;
    for (const Control* c : form.controls()) {
        const ControlKind k = c->kind();
        // These kinds are skipped by every check below, including the tab index check.
        if (k == ControlKind::Menu || k == ControlKind::ImageList ||
            k == ControlKind::DataControl || k == ControlKind::Toolbar)
            continue;
        // Inside the container's client area. A picture box in a picture box
        // is a page that its container scrolls: it may reach past the far edges.
        const ClientArea area = c->container() ? clientArea(*c->container()) : clientArea(form);
        // Such a page is still reported for a negative left or top. Only the far edges are exempt.
        const bool scrolledPage = k == ControlKind::PictureBox && c->container() &&
                                  c->container()->kind() == ControlKind::PictureBox;
        // Example: left 4000 plus width 900 on a fixed 4800-wide form with no menu reaches 4900,
        // which is outside.
        if (c->left() < 0 || c->top() < 0 ||
            (!scrolledPage && (c->left() + c->width() > area.width ||
                               c->top() + c->height() > area.height)))
            out.push_back(where(*c) + ": outside " +
                          (c->container() ? where(*c->container()) : std::string("the form")) +
                          " (" + std::to_string(c->left()) + "," + std::to_string(c->top()) +
                          " " + std::to_string(c->width()) + "x" + std::to_string(c->height()) +
                          " in " + std::to_string(area.width) + "x" +
                          std::to_string(area.height) + ")");
        // The caption at the dialog font.
        const std::string caption = shown(captionOf(*c));
        if (!caption.empty()) {
            const draw::Font f = drawFont(c->font());
            // The room for the caption is the width minus the padding of the kind; it can be
            // negative for narrow controls.
            const double room = c->width() - captionPadding(k);
            bool fits;
            if (k == ControlKind::Label) {
                const auto& label = static_cast<const Label&>(*c);
                // An auto-sized label always fits. Otherwise the wrapped lines must fit the
                // height, with 30 twips of slack.
                fits = label.autoSize() ||
                       wrappedLines(m, f, caption, room) * m.textHeight(f) <= c->height() + 30;
            } else {
                // Other kinds show one line, so only the width is compared.
                fits = m.textWidth(f, caption) <= room;
            }
            if (!fits)
                out.push_back(where(*c) + ": caption \"" + caption + "\" does not fit its " +
                              std::to_string(c->width()) + "x" + std::to_string(c->height()) +
                              " twips");
        }
        // Tab headers: each caption within its share of a row of headers.
        if (k == ControlKind::TabControl) {
            const auto& tabs = static_cast<const TabControl&>(*c);
            const draw::Font f = drawFont(c->font());
            // Each header gets an even share of the width less 90. std::max keeps a zero or
            // negative tabsPerRow from dividing by zero.
            const double room = c->width() / std::max(1, tabs.tabsPerRow()) - 90.0;
            // Without a set header height, the height is taken as one line of text plus 90.
            const double height = tabs.tabHeight() > 0 ? tabs.tabHeight() : m.textHeight(f) + 90;
            for (int i = 0; i < tabs.tabs(); ++i) {
                const std::string text = shown(tabs.tabCaption(i));
                // With wrapping, the lines must fit the header height, and the whole text width
                // must fit within that many lines of room.
                const bool fits =
                    tabs.wordWrap()
                        ? wrappedLines(m, f, text, room) * m.textHeight(f) <= height &&
                              m.textWidth(f, text) <= room * wrappedLines(m, f, text, room)
                        : m.textWidth(f, text) <= room;
                if (!fits)
                    out.push_back(where(*c) + ": tab " + std::to_string(i) + " \"" + text +
                                  "\" does not fit its header");
            }
        }
        // One TabIndex a control.
        auto [it, fresh] = tabIndexes.emplace(c->tabIndex(), c);
        // The first control with a tab index keeps it in the map, and each later one is reported
        // against that first one.
        if (!fresh)
            out.push_back(where(*c) + ": TabIndex " + std::to_string(c->tabIndex()) +
                          " also belongs to " + where(*it->second));
    }
    // Problems are listed in order: the notes from `apply` first, then each control's checks in
    // `form.controls()` order.
    return out;
}

}  // namespace forms::design
