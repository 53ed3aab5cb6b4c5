#pragma once
#include <string>

namespace core { struct AppState; }
namespace forms { class Platform; }
namespace suite { struct SuiteDemo; }

namespace velmora_demo {

// The demo's registered declaration: a taxpayer of the demo user without a
// sending, typed through the declaration form, its box-103 and box-128
// assistants and its two registers, and stored by the form's own "&Grabar".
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

}  // namespace velmora_demo
