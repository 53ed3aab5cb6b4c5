/*
 * Routes every print-job statement through the shared program state: query records it in gSQL
 * before running it, queryOwn runs it untouched.
 */
#include "printout/print_queries.h"

#include <utility>

#include "core/app_state.h"

namespace printout {

db::Recordset PrintQueries::query(std::string sql, const db::Params& values) const {
    state_->gSQL = std::move(sql);
    return state_->gDB->query(state_->gSQL, values);
}

db::Recordset PrintQueries::queryOwn(const std::string& sql, const db::Params& values) const {
    return state_->gDB->query(sql, values);
}

suite::cUtilitarios& PrintQueries::util() const { return *state_->gUtil; }

}  // namespace printout
