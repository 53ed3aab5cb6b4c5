/*
 * Builds the queries behind the reference lists and the factors grid: each one selects two columns
 * from the PARAM rows of one list number, passed as a parameter, and every call also writes its
 * SQL text to the shared gSQL.
 */
#include "core/reference_queries.h"

#include "core/app_state.h"
#include "suite/bank_list.h"

namespace core {

ReferenceList QueryList(int menuOption) {
    ReferenceList list;
    list.header0 = "Código";
    list.header1 = "Descripción";
    switch (menuOption) {
    case 1:
        list.caption = "Bancos";
        list.sqlQuery = {suite::kBankListSql, suite::bankListParams()};
        break;
    case 2:
        list.caption = "Paises";
        list.sqlQuery = {
            "SELECT substr(ARGUMENTO,1,4) AS codigo, substr(FUNCION,1,36) AS descrip "
            "FROM PARAM WHERE NUMERO=? ORDER BY 2 COLLATE SPANISH, ARGUMENTO",
            {"976"}};
        break;
    case 3:
        list.caption = "UIT";
        list.header0 = "Periodo";
        list.header1 = "Valor";
        // VAL turns the first twelve characters of FUNCION into a number, so values sort and
        // display as numbers rather than text.
        list.sqlQuery = {
            "SELECT substr(ARGUMENTO,1,8) AS codigo, VAL(substr(FUNCION,1,12)) AS descrip "
            "FROM PARAM WHERE NUMERO=? ORDER BY 1 DESC",
            {"404"}};
        break;
    default:
        break;
    }
    // gSQL is overwritten even for an unknown option, where it becomes empty.
    app().gSQL = list.sqlQuery.sql;
    return list;
}

SqlQuery SqlFactors() {
    // Key "201903" gives "03" + "2019" = "032019", which kMonthFormat shows as "03/2019".
    SqlQuery c{"SELECT substr(ARGUMENTO,-2) || substr(ARGUMENTO,1,4) AS PERI, FUNCION AS FACTOR "
                  "FROM PARAM WHERE NUMERO=? ORDER BY ARGUMENTO",
                  {"975"}};
    app().gSQL = c.sql;
    return c;
}

}  // namespace core
