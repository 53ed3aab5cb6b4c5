#pragma once
#include <string>

#include "core/consulta_sql.h"

namespace core {

// One reference list of the "Consultas" dialog: its caption, the headers of
// its two columns and its selection (columns codigo and descrip).
struct ListaReferencia {
    std::string caption;
    std::string cabecera0, cabecera1;
    ConsultaSql consulta;
};

// By gOpcionMenu: 1 banks (the "00" no-bank row left out, in key order),
// 2 countries (by name), 3 UIT values (newest period first). Leaves the
// selection in gSQL. Any other option gives an empty caption and selection.
ListaReferencia ListaConsultas(int opcionMenu);

// The monthly index numbers of list 975: PERI (the key yyyymm turned into
// mmyyyy) and FACTOR (the stored index text), in key order; left in gSQL.
ConsultaSql SqlFactores();

// Display formats of the factors grid.
inline constexpr const char* kFormatoMes = "0#/####";
inline constexpr const char* kFormatoFactor = "##.000";

}  // namespace core
