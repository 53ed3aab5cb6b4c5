#pragma once
// A synthetic print-out as long as the balance sheet over twelve pages: 40
// two-column amount rows a page (label, box numbers and amounts, each with
// its frame: ten commands a row), "pNuevaHoja" between pages; about 4,800
// commands with the texts' real lengths.
#include <string>
#include <vector>

#include "printout/command.h"

namespace bench_printout {

inline const char* const kLabels[] = {
    "Caja y bancos",
    "Valores negociables",
    "Cuentas por cobrar comerciales",
    "Cuentas por cobrar a accionistas y personal",
    "Remuneraciones y participaciones por pagar",
    "Existencias (Mercaderías, productos terminados)",
    "Inmuebles, maquinaria y equipo",
    "Depreciación y amortización acumulada",
};

// The commands of page `page` (0 to 11).
inline std::vector<printout::Command> Page(int page) {
    namespace cmd = printout::cmd;
    std::vector<printout::Command> out;
    if (page > 0) out.push_back(cmd::pNuevaHoja());
    long long y = 2000, frame = 1950;
    for (int gridRow = 0; gridRow < 40; ++gridRow) {
        const int boxNumber = 300 + gridRow;
        const std::string importe = "     " + std::to_string(1000000 + gridRow * 12345) + " ";
        out.push_back(cmd::pPos(300, y, kLabels[gridRow % 8], false, 8, page));
        out.push_back(cmd::pCuadro(150, frame, 6000, frame + 270, page));
        out.push_back(cmd::pPos(6050, y, std::to_string(boxNumber), false, 8, page));
        out.push_back(cmd::pCuadro(6000, frame, 6400, frame + 270, page));
        out.push_back(cmd::pPos(6500, y, importe, false, 8, page));
        out.push_back(cmd::pCuadro(6400, frame, 8500, frame + 270, page));
        out.push_back(cmd::pPos(8550, y, std::to_string(boxNumber + 100), false, 8, page));
        out.push_back(cmd::pCuadro(8500, frame, 8900, frame + 270, page));
        out.push_back(cmd::pPos(9000, y, importe, false, 8, page));
        out.push_back(cmd::pCuadro(8900, frame, 11000, frame + 270, page));
        y += 270;
        frame += 270;
    }
    return out;
}

inline std::vector<printout::Command> Stream() {
    std::vector<printout::Command> out;
    for (int h = 0; h < 12; ++h)
        for (auto& c : Page(h)) out.push_back(std::move(c));
    return out;
}

}  // namespace bench_printout
