#pragma once

namespace core { struct DeclarationKey; }
namespace db { class Database; }

namespace declaration {

class Frm938;

// "&Salir" of the declaration form: offers to save a changed declaration;
// otherwise discards a header that only a box assistant wrote, clears the
// taxpayer from the status bar and unloads the form. The form stays open
// when the save did not store or the discarding failed (then reported).
void exitDeclaration(Frm938& f);

// Deletes the CAB, DET and ACTA rows of the key when its header carries
// the control number "0" (an assistant's header of a declaration never
// saved), in one transaction. True when something was deleted.
bool discardAssistantHeader(db::Database& db, const core::DeclarationKey& key);

}  // namespace declaration
