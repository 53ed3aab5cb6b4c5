/*
 * Builds the PARAM selections behind the reference lists and the factors grid. Each function fills
 * a ConsultaSql with its text and bound values, then copies the text into the shared gSQL before
 * returning it, so gSQL holds the selection built last.
 */
#include "core/consultas_referencia.h"

#include "core/app_state.h"

namespace core {

ListaReferencia ListaConsultas(int opcionMenu) {
    ListaReferencia lista;
    // Code and description are the default headers; only option 3 replaces them.
    lista.cabecera0 = "Código";
    lista.cabecera1 = "Descripción";
    switch (opcionMenu) {
    case 1:
        lista.caption = "Bancos";
        lista.consulta = {
            "SELECT substr(ARGUMENTO,1,2) AS codigo, substr(FUNCION,1,36) AS descrip "
            "FROM PARAM WHERE NUMERO=? AND TRIM(ARGUMENTO)<>? ORDER BY ARGUMENTO",
            {"004", "00"}};
        break;
    case 2:
        lista.caption = "Paises";
        lista.consulta = {
            "SELECT substr(ARGUMENTO,1,4) AS codigo, substr(FUNCION,1,36) AS descrip "
            "FROM PARAM WHERE NUMERO=? ORDER BY 2 COLLATE SPANISH, ARGUMENTO",
            {"976"}};
        break;
    case 3:
        lista.caption = "UIT";
        lista.cabecera0 = "Periodo";
        lista.cabecera1 = "Valor";
        lista.consulta = {
            "SELECT substr(ARGUMENTO,1,8) AS codigo, VAL(substr(FUNCION,1,12)) AS descrip "
            "FROM PARAM WHERE NUMERO=? ORDER BY 1 DESC",
            {"404"}};
        break;
    default:
        break;
    }
    // This runs for every option, so an unknown option also leaves gSQL with the empty selection's
    // text.
    app().gSQL = lista.consulta.sql;
    return lista;
}

ConsultaSql SqlFactores() {
    // The key's last two characters go before its first four; for example, a key 202405 gives PERI
    // 052024.
    ConsultaSql c{"SELECT substr(ARGUMENTO,-2) || substr(ARGUMENTO,1,4) AS PERI, FUNCION AS FACTOR "
                  "FROM PARAM WHERE NUMERO=? ORDER BY ARGUMENTO",
                  {"975"}};
    app().gSQL = c.sql;
    return c;
}

}  // namespace core
