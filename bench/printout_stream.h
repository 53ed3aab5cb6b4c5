#pragma once
// A synthetic print-out as long as the balance sheet over twelve pages: 40
// two-column amount rows a page (label, box numbers and amounts, each with
// its frame: ten commands a row), "pNuevaHoja" between pages; about 4,800
// commands with the texts' real lengths.
#include <string>
#include <vector>

#include "printout/command.h"

namespace bench_printout {

inline const char* const kEtiquetas[] = {
    "Caja y bancos",
    "Valores negociables",
    "Cuentas por cobrar comerciales",
    "Cuentas por cobrar a accionistas y personal",
    "Remuneraciones y participaciones por pagar",
    "Existencias (Mercaderías, productos terminados)",
    "Inmuebles, maquinaria y equipo",
    "Depreciación y amortización acumulada",
};

// The commands of page `hoja` (0 to 11).
inline std::vector<printout::Command> Hoja(int hoja) {
    namespace cmd = printout::cmd;
    std::vector<printout::Command> out;
    if (hoja > 0) out.push_back(cmd::pNuevaHoja());
    long long y = 2000, marco = 1950;
    for (int fila = 0; fila < 40; ++fila) {
        const int casilla = 300 + fila;
        const std::string importe = "     " + std::to_string(1000000 + fila * 12345) + " ";
        out.push_back(cmd::pPos(300, y, kEtiquetas[fila % 8], false, 8, hoja));
        out.push_back(cmd::pCuadro(150, marco, 6000, marco + 270, hoja));
        out.push_back(cmd::pPos(6050, y, std::to_string(casilla), false, 8, hoja));
        out.push_back(cmd::pCuadro(6000, marco, 6400, marco + 270, hoja));
        out.push_back(cmd::pPos(6500, y, importe, false, 8, hoja));
        out.push_back(cmd::pCuadro(6400, marco, 8500, marco + 270, hoja));
        out.push_back(cmd::pPos(8550, y, std::to_string(casilla + 100), false, 8, hoja));
        out.push_back(cmd::pCuadro(8500, marco, 8900, marco + 270, hoja));
        out.push_back(cmd::pPos(9000, y, importe, false, 8, hoja));
        out.push_back(cmd::pCuadro(8900, marco, 11000, marco + 270, hoja));
        y += 270;
        marco += 270;
    }
    return out;
}

inline std::vector<printout::Command> Flujo() {
    std::vector<printout::Command> out;
    for (int h = 0; h < 12; ++h)
        for (auto& c : Hoja(h)) out.push_back(std::move(c));
    return out;
}

}  // namespace bench_printout
