#pragma once

namespace declaration {

class Frm938Controls;

// The ten partner date fields of the declaration form: MaskEdBox1..5 the
// birth dates of rows 1..5, MaskEdBox6..10 the dates since which each is a
// partner. A complete date is tested as soon as it is typed; the view binds
// none of this.
class PartnerDates {
public:
    explicit PartnerDates(Frm938Controls& form) : f_(form) {}

    // Whether the form binds these handlers at all.
    bool bound() const;

    // Field n = 1..10.
    void MaskEdBox_Change(int n);
    void MaskEdBox_KeyPress(int n, int& keyAscii);

private:
    // The refusal: the complementary tab in front, the message, the focus
    // back to the field when it can take it.
    void reject(int n, const char* message);
    Frm938Controls& f_;
};

}  // namespace declaration
