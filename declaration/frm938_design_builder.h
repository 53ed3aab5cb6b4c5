#pragma once
// Internal to the declaration forms' design: the builder the tab files add
// their rows to, and the few measures they share.
#include <deque>
#include <string>
#include <vector>

#include "platform/forms/design.h"

namespace declaration::design938 {

using forms::design::Kind;
using forms::design::Props;
using forms::design::Row;
using forms::design::kSame;

// "Next in the focus order": the builder numbers these rows in row order.
inline constexpr int kNext = -3;

inline constexpr forms::Color kWhite = 0xFFFFFF;
inline constexpr forms::Color kGrey = 0xC0C0C0;

// The window's client area and the tab controls' places (twips).
inline constexpr int kClientWidth = 9525;
inline constexpr int kClientHeight = 6450;
inline constexpr int kMainWidth = 9405;
inline constexpr int kMainHeight = 5640;
// Headers: the main tab control has two rows of three, the inner ones a
// row (SSTab4 one row of four, its long captions on three lines).
inline constexpr int kMainHeader = 720;
inline constexpr int kInnerHeader = 480;
inline constexpr int kComplementaryHeader = 720;
// A tab control on a main tab, and a content frame on an inner tab.
inline constexpr int kInnerLeft = 60;
inline constexpr int kInnerTop = kMainHeader + 60;
inline constexpr int kInnerWidth = kMainWidth - 120;
inline constexpr int kInnerHeight = kMainHeight - kInnerTop - 60;
inline constexpr int kPageWidth = kInnerWidth - 120;

// Where the parts of one line of boxes stand in its container.
struct BoxColumns {
    int caption;        // left of the caption
    int captionWidth;
    int number;         // left of the box-number label
    int box;            // left of the box
    int boxWidth;
    int twinNumber = 0; // the adjusted twin (balance sheet) or second box
    int twinBox = 0;
    int height = 255;
};

// One line of boxes: a caption, then box number and box, and optionally a
// second number and box on the same line.
struct BoxLine {
    int box;
    const char* caption;
    int twin = 0;
};

class Builder {
public:
    // `textPrefix` starts the names of the labels text() makes: a variant's
    // own labels take a prefix of their own, so that they never take the
    // name of a shared row.
    explicit Builder(std::string textPrefix = "lblTexto") : textPrefix_(std::move(textPrefix)) {}

    std::vector<Row> rows;

    // Keeps a generated text for as long as the design lives.
    const char* keep(std::string s);
    void add(const Row& r) { rows.push_back(r); }

    // A label no code touches (a caption, a heading, a box number).
    void text(const char* container, int tab, int left, int top, int width, int height,
              const char* caption, Props props = {});
    // A frame no code touches.
    void frame(const char* name, const char* container, int tab, int left, int top, int width,
               int height, const char* caption);
    // The number label of box n ("300"; the box's name shows in tests as lblCas300).
    void boxNumber(int n, const char* container, int tab, int left, int top,
                   const char* shown = nullptr);
    // Box n of the array placed in its container.
    void box(int n, const char* container, int tab, int left, int top, int width,
             int height = 255, int tabIndex = kNext);
    // Lines of boxes, from `top` on, `step` apart; returns the top after them.
    int boxLines(const char* container, int tab, const BoxColumns& c, int top, int step,
                 const std::vector<BoxLine>& lines);

    // Numbers the rows marked kNext in row order, five apart so that a
    // variant's own controls can take the number between.
    void numberFocusOrder();

private:
    std::string textPrefix_;
    std::deque<std::string> texts_;
    int nextText_ = 0;
};

// The rows of each main tab, in the order they are added.
void addIdentification(Builder& b);      // tab 0: SSTab2
void addFinancialStatements(Builder& b); // tab 1: SSTab3
void addTaxAndCredits(Builder& b);       // tabs 2 to 4
void addComplementary(Builder& b);       // tab 5: SSTab4

// The TabIndex a row got; -1 when no row has that name.
int tabIndexOf(const std::vector<Row>& rows, const char* name, int index = -1);

}  // namespace declaration::design938
