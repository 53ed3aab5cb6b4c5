/*
 * Picks a row's text box: the form member it names, or else its accessor's.
 */
#include "declaration/box_catalogue_controls.h"

#include "declaration/frm938_controls.h"

namespace declaration {

forms::TextBox& textControl(Frm938Controls& f, const BoxRow& row) {
    return row.textBox ? f.*row.textBox : row.text(f, row);
}

}  // namespace declaration
