#pragma once
#include <string>
#include <vector>

namespace core { struct AppState; }
namespace forms { class Platform; }
namespace suite { struct SuiteDemo; }

namespace velmora_demo {

struct TypedAmount;

// The demo's registered declaration: a taxpayer of the demo user without a
// sending, typed through the declaration form, its box-103 and box-128
// assistants and its two registers, and stored by the form's own "&Grabar"
// (TypeAndStore).
// `state` is the program's state over the demo suite (gDB open, gUsuario,
// gPeriodo, gFormulario, gSysPath, gUtil) and installed; `platform` answers
// the form's messages. Throws suite::ErrorSuiteDemo when the declaration
// was not stored.
void writeDemoDeclaration(core::AppState& state, forms::Platform& platform);

// The program's state over a demo suite just written, as decl938 sets it
// after its start: the suite's folders, user, period and form, its database
// open, and `platform` to answer it. Not installed.
void fillDemoState(core::AppState& state, const suite::SuiteDemo& suite, forms::Platform& platform);

// The same over a demo suite just written, as the demo program runs it:
// a state of its own over the suite's database, and messages answered
// with their default button.
void writeDemoDeclaration(const suite::SuiteDemo& suite);

// The RUC of the taxpayer it belongs to.
std::string demoDeclarationRuc();

// The statements it types; a sending types them too.
const std::vector<TypedAmount>& demoAmounts();

// Runs `write` as the demo program does: over a state of its own on the
// suite's database, installed meanwhile, with messages answered by their
// default button.
void asDemoProgram(const suite::SuiteDemo& suite, void (*write)(core::AppState&, forms::Platform&));

// The demo's two sendings of its first taxpayer, the original (paid in
// cash, order number registered) and a rectification (paid by cheque, no
// order number yet): each typed and stored through the declaration form as
// the registered declaration is, then moved into the history tables as the
// suite moves a declaration it has sent. Same arguments and failures as
// writeDemoDeclaration.
void writeDemoSendings(core::AppState& state, forms::Platform& platform);
void writeDemoSendings(const suite::SuiteDemo& suite);

}  // namespace velmora_demo
