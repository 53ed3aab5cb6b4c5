#include "core/numero_control.h"

#include <cmath>
#include <cstdio>

#include "platform/db/database.h"
#include "platform/db/row_writer.h"
#include "platform/vb/convert.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"
#include "platform/vb/win1252.h"

namespace core {

namespace {

std::string tresDigitos(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%03d", v);
    return buf;
}

double valorNumerico(const std::string& texto) {
    if (texto.empty() || !vb::IsNumeric(texto)) return 0.0;
    try {
        return vb::CDbl(texto);
    } catch (const vb::RuntimeError&) {
        return 0.0;
    }
}

}  // namespace

std::string TextoColumna(const db::Value& value) {
    switch (value.kind()) {
    case db::Value::Kind::Null: return {};
    case db::Value::Kind::Integer: return value.text();
    case db::Value::Kind::Real: return std::isfinite(value.number()) ? value.text() : std::string();
    case db::Value::Kind::Text: return vb::Trim(value.text());
    }
    return {};
}

std::string NumeroControl(const std::vector<db::Value>& row, int n) {
    // The last column is cNumero itself.
    const int columnas = static_cast<int>(row.size()) - 1;
    if (columnas < 1) return "000000";
    if (n < 1) n = 1;
    if (n > columnas) n = columnas;

    double suma = 0.0;
    for (int i = 0; i < n; ++i) suma += valorNumerico(TextoColumna(row[static_cast<std::size_t>(i)]));
    int primera = 0;
    if (std::isfinite(suma)) {
        double resto = std::fmod(std::trunc(suma), 997.0);
        if (resto < 0) resto += 997.0;
        primera = static_cast<int>(resto);
    }

    unsigned long segunda = 0;
    unsigned long lugar = 0;
    for (int i = n; i < columnas; ++i) {
        const unsigned long columna = static_cast<unsigned long>(i) + 1;
        for (unsigned char codigo : vb::ToWin1252(TextoColumna(row[static_cast<std::size_t>(i)]))) {
            ++lugar;
            segunda = (segunda + codigo * ((lugar + columna) % 997)) % 997;
        }
    }
    return tresDigitos(primera) + tresDigitos(static_cast<int>(segunda));
}

std::string NumeroControl(const db::RowWriter& pending, int n) {
    return NumeroControl(pending.pendingRow(), n);
}

}  // namespace core
