#pragma once
#include <span>
#include <string_view>

namespace declaration {

class Frm938;

// Where a refused save brings the user: the tabs before the message and the
// field that gets the focus after it.
enum class SaveFocus {
    None,
    CmbRuc,
    MkePeriodo,
    Fecha,        // MaskEdBox(field), when its partner column is on show
    Casilla,      // TxtValor(field)
    PartnerNumber,  // TxtValor(250 + field), with the partner columns at position 1
};

// One check of "&Grabar": the message it fails with ("" passes), what it
// shows and where the focus goes.
struct SaveCheck {
    int number;       // answered when it fails; the pointer turns normal from 6
    // What it reads: a box number, a date mask's number (1..10) or a
    // partner row (0..4).
    int field;
    std::string_view (*failure)(Frm938& f, int field);
    bool onlyNew;     // only for a new declaration (iAccion 0)
    bool showsFrame5;
    int mainTab;   // SSTab1
    int innerTab;     // SSTab4, -1 left where it is
    SaveFocus focus;
};

std::span<const SaveCheck> saveChecks();

// The checks before saving, in order, with the pointer history they make.
// The first failure shows its message, moves the user there and answers
// its number; 0 when every check passed (then the pointer is normal).
int checkBeforeSaving(Frm938& f);

}  // namespace declaration
