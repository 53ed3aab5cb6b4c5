#pragma once
#include <string>

#include "platform/db/database.h"

namespace core { struct AppState; }
namespace suite { class cUtilitarios; }

namespace printout {

// All a print job reaches of the running program: the suite's database,
// through the shared statement text, and the text utilities.
class PrintQueries {
public:
    explicit PrintQueries(core::AppState& state) : state_(&state) {}

    // Puts `sql` in gSQL, then runs it; every page query goes so.
    db::Recordset query(std::string sql, const db::Params& values) const;
    // Runs a statement of its own: gSQL keeps what the run put there last.
    db::Recordset queryOwn(const std::string& sql, const db::Params& values) const;
    suite::cUtilitarios& util() const;

private:
    core::AppState* state_;
};

}  // namespace printout
