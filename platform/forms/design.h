#pragma once
#include <climits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/forms/types.h"

namespace forms {

class Control;
class Form;

// A form's design as data: the window, then one row per control (tree,
// geometry, explicit tab order, caption and design state), applied before
// any handler is wired. Row order is the stacking order: later rows are
// drawn over earlier ones.
namespace design {

// "Leave as it is": what an override row says for the fields it does not change.
constexpr int kSame = INT_MIN;

// The kind of control a row creates when no member or array holds its name
// (decorative labels and frames that no code touches).
enum class Kind {
    Existing, Label, TextBox, Frame, CommandButton, OptionButton, CheckBox, ComboBox,
    MaskedEdit, PictureBox, Image
};

// Design properties beyond geometry; an unset field leaves the control's own.
struct Props {
    Kind kind = Kind::Existing;
    std::optional<Color> backColor{};
    std::optional<Color> foreColor{};
    std::optional<bool> enabled{};
    std::optional<bool> visible{};
    std::optional<bool> locked{};
    std::optional<bool> tabStop{};
    std::optional<int> maxLength{};
    std::optional<Alignment> alignment{};
    // Text box: an amount box, which takes a paste as one number or not at all.
    std::optional<bool> pastesNumber{};
    const char* fontName = nullptr;
    std::optional<double> fontSize{};
    std::optional<bool> fontBold{};
    std::optional<bool> fontItalic{};
    std::optional<bool> fontUnderline{};
    // Label, text box, frame, picture box, image.
    std::optional<int> borderStyle{};
    // Label: 0 transparent, 1 opaque.
    std::optional<int> backStyle{};
    // Combo box and option button styles.
    std::optional<int> style{};
    std::optional<bool> multiLine{};
    // Text box: 0 none, 1 horizontal, 2 vertical, 3 both.
    std::optional<int> scrollBars{};
    std::optional<bool> autoSize{};
    std::optional<bool> wordWrap{};
    // Command buttons: Default (Enter) and Cancel (Escape).
    std::optional<bool> isDefault{};
    std::optional<bool> isCancel{};
    // Check box (0, 1, 2) and option button (0, 1) values.
    std::optional<int> value{};
    // Tab controls: the number of tabs, per row, and their captions joined by '|'.
    std::optional<int> tabs{};
    std::optional<int> tabsPerRow{};
    const char* tabCaptions = nullptr;
    // Tab controls: the height of a row of headers (twips); wordWrap above
    // also wraps their captions.
    std::optional<int> tabHeight{};
    // Scroll bars.
    std::optional<int> min{};
    std::optional<int> max{};
    std::optional<int> smallChange{};
    std::optional<int> largeChange{};
    // Picture boxes.
    std::optional<bool> autoRedraw{};
    // Images: the picture stretched over the control.
    std::optional<bool> stretch{};
    // Picture boxes and images: a picture file or a resource of the program.
    const char* picture = nullptr;
    const char* mask = nullptr;
    const char* passwordChar = nullptr;
    const char* toolTip = nullptr;
    std::optional<int> helpContextID{};
    const char* tag = nullptr;
};

// One control. `container` names the control it sits in ("" the form,
// "Frame2(3)" an element of a control array); `tab` is the tab of a tab
// control container. Geometry in twips, relative to the container.
// `tabIndex` -1 places the control after every explicit one, in row order.
// `caption` nullptr leaves the caption as it is.
struct Row {
    const char* name = "";
    int index = -1;
    const char* container = nullptr;
    int tab = -1;
    int left = kSame;
    int top = kSame;
    int width = kSame;
    int height = kSame;
    int tabIndex = kSame;
    const char* caption = nullptr;
    Props props = {};
};

// The window itself.
struct Window {
    const char* caption = "";
    int left = 0;
    int top = 0;
    int width = 4800;
    int height = 3600;
    int borderStyle = vbSizable;
    bool controlBox = true;
    bool minButton = true;
    bool maxButton = true;
    bool showInTaskbar = true;
    bool keyPreview = false;
    int windowState = vbNormal;
    int helpContextID = 0;
    std::optional<Color> backColor{};
};

// Creates or configures the controls of `rows` on `form`: a member control
// or array element of the row's name is configured; an array's missing
// element is created; a row of another Kind creates a control the form
// keeps. An override row replaces, field by field (kSame, nullptr and unset
// fields excepted), the row of the same name and index; an override with
// no such row is one more row. A variant form is its base rows plus such
// overrides. Rows that name nothing are kept for problems().
void apply(Form& form, std::span<const Row> rows, std::span<const Row> overrides = {});
void apply(Form& form, const Window& window, std::span<const Row> rows,
           std::span<const Row> overrides = {});

// The base rows with the overrides merged in (what apply places).
std::vector<Row> merged(std::span<const Row> rows, std::span<const Row> overrides);

// What is wrong with a form's design, one line each (empty: nothing): a
// control outside its container's client area, a caption that does not fit
// its control in the dialog font, two controls with one TabIndex, a row
// naming no control, a control present at design time that no row places,
// two rows of one table naming one control, and an override that creates
// a control of its own (it gives a Kind) under the name of a base row.
std::vector<std::string> problems(const Form& form);

// The client area (width, height) in twips that a container offers. The
// size of a window of fixed size is its client size; a menu bar takes
// kMenuBarHeight of it (the renderer gives the bar that room).
constexpr int kMenuBarHeight = 285;
struct ClientArea {
    int width;
    int height;
};
ClientArea clientArea(const Form& form);
ClientArea clientArea(const Control& container);

}  // namespace design
}  // namespace forms
