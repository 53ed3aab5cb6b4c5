#pragma once
#include <string>
#include <vector>

namespace suite::demo {

// Reference rows of the demo suite: fictional taxpayers, users, messages
// and the parameter lists the system reads. Texts are UTF-8.

struct Contribuyente {
    const char* ruc10;      // the first ten digits; the check digit is computed
    const char* nombre;
    const char* direccion;
    bool delUsuario;        // owned by the demo user, else by the other user
};
extern const std::vector<Contribuyente> kContribuyentes;
inline constexpr const char* kOtroUsuario = "CONTADOR2";
inline constexpr const char* kAdministrador = "ADMIN";

struct Mensaje {
    const char* codigo;
    const char* texto;
};
extern const std::vector<Mensaje> kMensajes;

// A field of a PARAM row's Funcion at its position (1-based).
struct Campo {
    int inicio;
    std::string texto;
};
struct FilaParam {
    std::string numero;
    std::string argumento;
    std::string funcion;
};
// Every list the system reads: 001, 004, 030, 031, 044, 404, 975, 976, 978.
// The districts of 001 carry their zone flags at characters 101-110.
std::vector<FilaParam> FilasParam();

// Funcion of a row: the fields at their positions over blanks, at least
// `largo` characters.
std::string Funcion(const std::vector<Campo>& campos, std::size_t largo = 130);

// The monthly price index of list 975 for a month yyyymm ("" when none).
std::string IndicePrecios(const std::string& yyyymm);

}  // namespace suite::demo
