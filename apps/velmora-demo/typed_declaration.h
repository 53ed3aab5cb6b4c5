#pragma once
// A declaration of the demo typed into the declaration form, its assistants
// and its registers as a user fills them, and stored by the form's own
// "&Grabar": every stored box is what the save writes for what the form
// shows, so each box agrees with the rows and the boxes it is made of.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace core { struct AppState; }
namespace forms { class Platform; }

namespace velmora_demo {

// A box of the statements: the historical column and, for the balance
// sheet, the adjusted one (box + 100).
struct TypedAmount {
    int boxNumber;
    const char* historical;
    const char* adjusted;  // nullptr: no second column
};

struct DeclarationPlan {
    std::string ruc;
    bool rectifies = false;                   // "Si" of the rectification question
    std::vector<TypedAmount> amounts;
    std::vector<std::pair<int, const char*>> additions103;  // rows of box 103's assistant
    std::vector<const char*> monthlyPayments;  // "Monto Pagado" of months 1.., box 128's assistant
    const char* offsetLoss = nullptr;          // box 108, with one row of the losses register
    bool expenseRegister = false;              // one row of the non-domiciled register
    bool legalRepresentative = false;          // else left out: the gap "&Validar" lists
    struct Cheque {
        std::string bank, number;
    };
    std::optional<Cheque> cheque;              // else paid in cash
};

// Types the plan into a new declaration and stores it once.
void TypeNew(core::AppState& state, forms::Platform& platform, const DeclarationPlan& plan);

// Opens the stored declaration of `ruc` as "Modificar" does and stores it
// with no change.
void StoreUnchanged(core::AppState& state, forms::Platform& platform, const std::string& ruc);

// Types the plan into a new declaration and stores it, then opens it again
// as "Modificar" does and stores it once more unchanged: the rows are then
// those every later save of the unchanged declaration writes (box 801 from
// the declaration list's name, box 150 as the load shows it). Throws
// suite::ErrorSuiteDemo when it was not stored.
void TypeAndStore(core::AppState& state, forms::Platform& platform, const DeclarationPlan& plan);

// The taxpayer's name as the suite's register holds it.
std::string TaxpayerName(core::AppState& state, const std::string& ruc);

}  // namespace velmora_demo
