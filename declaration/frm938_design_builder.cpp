/*
 * Implements the row builder that the design files fill. Helpers turn a label, a frame, a box
 * number, a box or a run of box lines into Row entries appended to rows. Generated names and
 * captions are kept in a deque the builder owns, so the const char* pointers stored in rows stay
 * valid while it lives. numberFocusOrder then turns kNext markers into focus numbers, and
 * tabIndexOf reads back the number a row got.
 */
#include "declaration/frm938_design_builder.h"

#include <cstring>

namespace declaration::design938 {

// std::deque::push_back never moves existing elements, so the c_str pointers handed out earlier
// stay valid, which would not hold for a vector that reallocates.
const char* Builder::keep(std::string s) {
    texts_.push_back(std::move(s));
    return texts_.back().c_str();
}

void Builder::text(const char* container, int tab, int left, int top, int width, int height,
                   const char* caption, Props props) {
    // The kind is always forced to Label, whatever the caller passed.
    props.kind = Kind::Label;
    if (!props.wordWrap) props.wordWrap = true;
    // The counter is pre-incremented, so the first label of a builder with the default prefix is
    // named lblTexto1.
    add({keep(textPrefix_ + std::to_string(++nextText_)), -1, container, tab, left, top, width,
         height, -1, caption, props});
}

void Builder::frame(const char* name, const char* container, int tab, int left, int top,
                    int width, int height, const char* caption) {
    add({name, -1, container, tab, left, top, width, height, -1, caption, {.kind = Kind::Frame}});
}

void Builder::boxNumber(int n, const char* container, int tab, int left, int top,
                        const char* shown) {
    // With no shown text, the caption is the number itself: n = 300 gives the name lblCas300 and
    // the caption "300", right-aligned in 375 twips.
    add({keep("lblCas" + std::to_string(n)), -1, container, tab, left, top, 375, 255, -1,
         shown ? shown : keep(std::to_string(n)),
         {.kind = Kind::Label, .alignment = forms::Alignment::Right}});
}

void Builder::box(int n, const char* container, int tab, int left, int top, int width,
                  int height, int tabIndex) {
    // Every box is element n of the TxtValor array and has no caption. By default it takes the
    // next focus number.
    add({"TxtValor", n, container, tab, left, top, width, height, tabIndex});
}

int Builder::boxLines(const char* container, int tab, const BoxColumns& c, int top, int step,
                      const std::vector<BoxLine>& lines) {
    // Labels sit 30 twips below the box top so that their text lines up with the box. For example,
    // with top 1320, step 300 and three lines, the boxes stand at 1320, 1620 and 1920, and the
    // method returns 2220.
    for (const BoxLine& line : lines) {
        // A null or empty caption adds no caption label, and a box of 0 or less adds neither
        // number nor box. This lets a line carry only a twin, or only a caption.
        if (line.caption && *line.caption)
            add({keep("lblCap" + std::to_string(line.box)), -1, container, tab, c.caption,
                 top + 30, c.captionWidth, c.height, -1, line.caption,
                 {.kind = Kind::Label, .wordWrap = false}});
        if (line.box > 0) {
            boxNumber(line.box, container, tab, c.number, top + 30);
            box(line.box, container, tab, c.box, top, c.boxWidth, c.height);
        }
        if (line.twin > 0) {
            boxNumber(line.twin, container, tab, c.twinNumber, top + 30);
            box(line.twin, container, tab, c.twinBox, top, c.boxWidth, c.height);
        }
        top += step;
    }
    return top;
}

// Three kNext rows get 0, 5 and 10. Rows already holding a value, such as -1 or an explicit index,
// keep it.
void Builder::numberFocusOrder() {
    int next = 0;
    for (Row& r : rows)
        if (r.tabIndex == kNext) {
            r.tabIndex = next;
            next += 5;
        }
}

int tabIndexOf(const std::vector<Row>& rows, const char* name, int index) {
    for (const Row& r : rows)
        if (r.index == index && std::strcmp(r.name, name) == 0) return r.tabIndex;
    return -1;
}

}  // namespace declaration::design938
