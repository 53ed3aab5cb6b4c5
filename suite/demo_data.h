#pragma once
#include <string>
#include <vector>

namespace suite::demo {

// Reference rows of the demo suite: fictional taxpayers, users, messages
// and the parameter lists the system reads. Texts are UTF-8.

struct Taxpayer {
    const char* ruc10;      // the first ten digits; the check digit is computed
    const char* name;
    const char* direccion;
    bool userOwned;        // owned by the demo user, else by the other user
};
extern const std::vector<Taxpayer> kTaxpayers;
inline constexpr const char* kOtherUser = "CONTADOR2";
inline constexpr const char* kAdministrator = "ADMIN";

struct Message {
    const char* codigo;
    const char* description;
};
extern const std::vector<Message> kMessages;

// A field of a PARAM row's Funcion at its position (1-based).
struct Field {
    int start;
    std::string text;
};
struct ParamRow {
    std::string table;     // PARAM's Numero
    std::string argument;
    std::string func;
};
// Every list the system reads: 001, 004, 030, 031, 044, 404, 975, 976, 978.
// The districts of 001 carry their zone flags at characters 101-110.
std::vector<ParamRow> ParamRows();

// Funcion of a row: the fields at their positions over blanks, at least
// `width` characters.
std::string Funcion(const std::vector<Field>& fields, std::size_t width = 130);

// The monthly price index of list 975 for a month yyyymm ("" when none).
std::string PriceIndex(const std::string& yyyymm);

}  // namespace suite::demo
