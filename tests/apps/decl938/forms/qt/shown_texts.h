#pragma once
#include <map>
#include <string>
#include <vector>

#include <QRect>
#include <QString>

#include "platform/forms/control.h"

class QWidget;
namespace qtui {
class Renderer;
}

namespace formstest {

// One text a control draws: where its lines stand in the widget (whole
// line height, descenders included) and the room the widget gives it.
struct ShownText {
    QString text;
    QRect drawn;
    QRect room;
};

// The texts one kind of control shows, as its widget and style draw them:
// its own text and the longest value it can hold. A kind of control joins
// the check of every window by one row of kShownTexts.
using ShownTextsOf = std::vector<ShownText> (*)(QWidget& widget, const forms::Control& control);
extern const std::map<forms::ControlKind, ShownTextsOf> kShownTexts;

// Every text of the form's shown controls that the user would not read
// whole: outside its room, on the border or caption of its frame, under a
// control laid over it, or running into another control's text. One line
// per fault; empty when every text is whole.
std::vector<std::string> textsCut(qtui::Renderer& renderer, const forms::Form& form);

}  // namespace formstest
