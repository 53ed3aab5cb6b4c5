#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/write_row.h"
#include "platform/db/value.h"

namespace db { class Database; }

namespace declaration {

class Frm938;

// pGrabaCasilla: the DET row of one box (every column in table order,
// cNumero computed), or nothing when the value is empty: blanks only, one
// tab, one line feed, one carriage return or an empty date "________".
// Codes, document numbers, dates of 200 and texts typed by the user are
// stored as they are; every other value in whole-number form.
std::optional<std::vector<db::Value>> pGrabaCasilla(std::string_view boxNumber,
                                                    const std::string& value,
                                                    const std::string& ruc,
                                                    const std::string& periodo,
                                                    const std::string& formulario);

// A declaration as it is stored: the key, the CAB columns it writes and
// its DET rows in writing order.
struct DeclarationToSave {
    std::string ruc, periodo, formulario;
    core::Columns header;  // fec_pro .. rectifica
    std::vector<std::vector<db::Value>> boxes;
    bool complete = false;
    bool dropAmazonia = false;  // tab 2 of SSTab2 hidden
};

// Reads the form into its rows, the completeness test included. Changes
// nothing on the form but what the completeness test binds.
DeclarationToSave buildDeclaration(Frm938& f);

// The question of a save that finds the declaration stored by someone else
// since the form read it.
inline constexpr const char* kChangedByOther =
    "Otro usuario ha grabado esta declaración después de que usted la abrió.\n"
    "Si graba, los datos que ingresó el otro usuario serán reemplazados por los "
    "de esta pantalla.\n\n¿Desea grabar de todos modos?";

// What a write did: stored the rows, or found the stored ones changed; in
// both cases the fingerprint of the rows as they stand now (see
// storedRowsFingerprint), when a comparison was asked for.
struct WriteOutcome {
    bool written = false;
    std::string storedFingerprint;
};

// Writes the rows in one transaction: the header (added with its key or
// edited), the box rows but the assistants' 520-554 removed, the new box
// rows. With `expectedFingerprint`, writes only when the stored rows still
// give it, compared under the same write lock. A failure rolls every row
// back and reaches the caller.
WriteOutcome writeDeclaration(db::Database& db, const DeclarationToSave& d,
                              const std::optional<std::string>& expectedFingerprint = std::nullopt);

// The save after its checks: rows, writing, then the form's effects
// (Amazonia clearing, notices, closing message, state). True when stored;
// a failed write is reported and leaves the form and the state untouched.
bool saveDeclaration(Frm938& f);

}  // namespace declaration
