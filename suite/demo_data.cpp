/*
 * Holds the demo suite's reference data: taxpayers, messages and the PARAM lists, each list row
 * laid out as a fixed-position Funcion text. ParamRows walks the lists in the order 001, 004, 030,
 * 031, 044, 404, 975, 976, 978. It turns each entry into a row through Funcion, except for 975,
 * whose Funcion is the bare index. PriceIndex reads the same index table by month. The tables are
 * built once, at static initialization, and are only read afterwards.
 */
#include "suite/demo_data.h"

#include "platform/vb/strings.h"

namespace suite::demo {

// Twelve taxpayers, each given by the first ten RUC digits. The first nine belong to the demo user
// and the last three to the other user.
const std::vector<Taxpayer> kTaxpayers = {
    {"2010047291", "INDUSTRIAS ALTOMAR S.A.", "AV. LOS PESCADORES 1250, PUERTO ALTO", true},
    {"2050318264", "COMERCIAL LOS ÁLAMOS S.A.C.", "JR. LAS MAGNOLIAS 348, CERCADO", true},
    {"2060215739", "AGROINDUSTRIAL VALLE VERDE S.A.", "CARRETERA AL VALLE KM 14, VALLE HERMOSO", true},
    {"2040771852", "TRANSPORTES RÍO CLARO S.R.L.", "AV. DEL PUERTO 77, SALINAS", true},
    {"2013368405", "CONSTRUCTORA PIEDRA AZUL S.A.C.", "CALLE LOS CANTEROS 510, MIRAMAR", true},
    {"2055102967", "TEXTIL SAN ISIDRO DEL NORTE S.A.", "AV. INDUSTRIAL 2040, LAS DUNAS", true},
    {"2049308814", "MADERERA AMAZÓNICA DEL ORIENTE S.A.C.", "MALECÓN RÍO ANCHO 15, RÍO ANCHO", true},
    {"2051926470", "IMPORTADORA BRISAMAR S.A.", "AV. COSTANERA 930, MIRAMAR", true},
    {"2010233158", "SERVICIOS MINEROS CUMBRE ALTA S.A.", "JR. LA MINA 120, CUMBRES", true},
    {"2047739206", "PESQUERA OLAS DEL SUR S.A.C.", "MUELLE NORTE S/N, BOCANEGRA", false},
    {"2052614093", "LABORATORIOS VIDANOVA S.A.", "AV. LA SALUD 455, LOS OLIVOS DEL SOL", false},
    {"2045587321", "DISTRIBUIDORA EL FARO E.I.R.L.", "CALLE EL FARO 8, CERCADO", false},
};

// Keyed by a four-digit message code. 0151 and 0152 are the two outcomes of saving a declaration:
// without inconsistencies and with them.
const std::vector<Message> kMessages = {
    {"0039", "Debe seleccionar la ubicación (Ubigeo) del domicilio fiscal."},
    {"0151", "La declaración ha sido grabada y no presenta inconsistencias."},
    {"0152", "La declaración ha sido grabada con inconsistencias. Use la opción Validar para revisarlas "
             "antes de presentarla."},
};

namespace {

// A code and its Funcion text: a name, or a UIT amount or price index.
struct Place {
    const char* codigo;
    const char* text;
};

// Departments (2 digits), provinces (4) and districts (6) of a fictional map.
const Place kDepartments[] = {
    {"01", "COSTA NORTE"}, {"02", "SIERRA CENTRAL"}, {"03", "SELVA BAJA"},
    {"04", "SELVA ALTA"},  {"05", "FRONTERA SUR"},   {"15", "CAPITAL"},
};
// A province's code is its department's two digits plus two more, so 0301 lies in department 03.
const Place kProvinces[] = {
    {"0101", "PUERTO ALTO"}, {"0102", "SALINAS"}, {"0201", "VALLE HERMOSO"}, {"0202", "CUMBRES"},
    {"0301", "RÍO ANCHO"},   {"0302", "LAGO AZUL"}, {"0401", "NUBLADO"},     {"0501", "LINDEROS"},
    {"1501", "CAPITAL"},
};
// Districts with their zone flags (characters 101-110 of Funcion): "1"
// first for zone 1 of the Amazonia, "1" second for zone 2; the coast and
// the capital belong to no zone, so a zone's picker leaves them out.
struct District {
    const char* codigo;
    const char* name;
    const char* zones;
};
// Each flag string is exactly ten characters long, filling positions 101 to 110 of the district's
// Funcion.
constexpr const char* kNoZone = "0000000000";
constexpr const char* kZone1 = "1000000000";
constexpr const char* kZone2 = "0100000000";
// A district's code extends its province's four digits, so 030201 lies in province 0302.
const District kDistricts[] = {
    {"010101", "PUERTO ALTO", kNoZone},   {"010102", "LAS DUNAS", kNoZone},
    {"010201", "SALINAS", kNoZone},       {"010202", "BOCANEGRA", kNoZone},
    {"020101", "VALLE HERMOSO", kNoZone}, {"020102", "SAN FELIPE", kNoZone},
    {"020201", "CUMBRES", kNoZone},       {"020202", "PAMPA ALTA", kZone2},
    {"030101", "RÍO ANCHO", kZone1},       {"030102", "ISLA VERDE", kZone1},
    {"030201", "LAGO AZUL", kZone1},       {"040101", "NUBLADO", kZone2},
    {"040102", "CATARATAS", kZone2},       {"050101", "LINDEROS", kZone1},
    {"150101", "CERCADO", kNoZone},       {"150102", "MIRAMAR", kNoZone},
    {"150103", "LOS OLIVOS DEL SOL", kNoZone},
};

struct Bank {
    const char* codigo;
    const char* name;
    const char* shortName;
};
// The "00" row has an empty short name, so its Funcion holds the name alone. kBankListSql leaves
// this row out of the bank lists.
const Bank kBanks[] = {
    {"00", "NINGUNO", ""},
    {"01", "BANCO ALTOMAR DE CRÉDITO", "ALTOMAR"},
    {"02", "BANCO SERRANO DEL NORTE", "SERRANO"},
    {"03", "CAJA MUNICIPAL ARBOLEDA", "ARBOLEDA"},
    {"04", "BANCO LUCERNA COMERCIAL", "LUCERNA"},
    {"05", "BANCO DE LA RIBERA", "RIBERA"},
};

// Identity-document types: long name 1-30, short 32-42, LenDoc 46-47,
// partners flag 52, sort 56-57, legal-representative flag 82, TipoDato 128,
// TipoLongitud 130.
struct DocumentType {
    const char* typeCode;
    const char* longName;
    const char* shortName;
    const char* length;
    const char* partners;
    const char* sortOrder;
    const char* representative;
    const char* dataType;
    const char* lengthType;
};
// The one-character type code becomes the row's Argumento. sortOrder numbers the types 01 to 05 in
// the order they are listed here.
const DocumentType kDocumentTypes[] = {
    {"6", "REG. UNICO DE CONTRIBUYENTES", "RUC", "11", "1", "01", "0", "0", "1"},
    {"1", "DOC. NACIONAL DE IDENTIDAD", "DNI", "08", "1", "02", "1", "0", "1"},
    {"4", "CARNET DE EXTRANJERIA", "CARNET EXT.", "12", "1", "03", "1", "1", "0"},
    {"7", "PASAPORTE", "PASAPORTE", "12", "1", "04", "1", "1", "0"},
    {"0", "OTROS TIPOS DE DOCUMENTOS", "OTROS", "15", "1", "05", "0", "1", "0"},
};

// List 404 is keyed by year. For example, 1999 gives a Funcion of "2800" followed by blanks.
const Place kUit[] = {
    {"1996", "2000"}, {"1997", "2400"}, {"1998", "2600"},
    {"1999", "2800"}, {"2000", "2900"}, {"2001", "3000"},
};

// Thirteen months, from 199912 through 200012. Both PriceIndex and list 975 read this table.
const Place kIndices[] = {
    {"199912", "1524.9112"}, {"200001", "1527.3845"}, {"200002", "1530.8071"}, {"200003", "1534.6216"},
    {"200004", "1537.2089"}, {"200005", "1538.0457"}, {"200006", "1540.4312"}, {"200007", "1544.7653"},
    {"200008", "1547.1028"}, {"200009", "1551.3389"}, {"200010", "1553.9801"}, {"200011", "1555.2406"},
    {"200012", "1554.9135"},
};

const Place kCountries[] = {
    {"0032", "ARGENTINA"}, {"0068", "BOLIVIA"}, {"0076", "BRASIL"},
    {"0124", "CANADÁ"},    {"0152", "CHILE"},   {"0170", "COLOMBIA"},
    {"0218", "ECUADOR"},   {"0724", "ESPAÑA"},  {"0840", "ESTADOS UNIDOS DE AMÉRICA"},
    {"0250", "FRANCIA"},   {"0392", "JAPÓN"},   {"0484", "MÉXICO"},
};

const Place kPartnerTypes[] = {
    {"01", "PERSONA NATURAL DOMICILIADA"},
    {"02", "PERSONA NATURAL NO DOMICILIADA"},
    {"03", "PERSONA JURÍDICA DOMICILIADA"},
    {"04", "PERSONA JURÍDICA NO DOMICILIADA"},
};

}  // namespace

std::string Funcion(const std::vector<Field>& fields, std::size_t width) {
    // Starts as `width` blanks. Each slot holds one string, so one character taken by vb::Mid
    // fills one position whatever its byte length.
    std::vector<std::string> letters(width, " ");
    for (const auto& field : fields) {
        std::size_t n = vb::Len(field.text);
        for (std::size_t k = 0; k < n; ++k) {
            // Positions are 1-based, so a field with start 38 writes its first character to slot
            // 37.
            std::size_t at = static_cast<std::size_t>(field.start) - 1 + k;
            // A field that runs past the end widens the text with blanks instead of being cut, so
            // `width` is only a minimum.
            if (at >= letters.size()) letters.resize(at + 1, " ");
            // Fields are applied in the order given, and a later field overwrites an earlier one
            // where they overlap.
            letters[at] = vb::Mid(field.text, k + 1, 1);
        }
    }
    std::string funcion;
    for (const auto& l : letters) funcion += l;
    return funcion;
}

// Looks for an exact match on the month text. A month outside the table, such as "200101", gives
// an empty string.
std::string PriceIndex(const std::string& yyyymm) {
    for (const auto& i : kIndices)
        if (yyyymm == i.codigo) return i.text;
    return {};
}

std::vector<ParamRow> ParamRows() {
    std::vector<ParamRow> rows;
    // Each row built through this lambda gets a Funcion of the default width of 130.
    auto add = [&](const char* table, const std::string& argument, const std::vector<Field>& fields) {
        rows.push_back({table, argument, Funcion(fields)});
    };
    // The zone flags sit at positions 101 to 110, which is still inside the 130 characters.
    for (const auto& d : kDistricts) add("001", d.codigo, {{1, d.name}, {101, d.zones}});
    for (const auto& b : kBanks) add("004", b.codigo, {{1, b.name}, {38, b.shortName}});
    for (const auto& d : kDepartments) add("030", d.codigo, {{1, d.text}});
    for (const auto& p : kProvinces) add("031", p.codigo, {{1, p.text}});
    // The fields land at 1, 32, 46, 52, 56, 82, 128 and 130. The one-character field at 130 is the
    // last position of the default width, so the text stays 130 long.
    for (const auto& t : kDocumentTypes)
        add("044", t.typeCode,
              {{1, t.longName}, {32, t.shortName}, {46, t.length}, {52, t.partners}, {56, t.sortOrder},
               {82, t.representative}, {128, t.dataType}, {130, t.lengthType}});
    for (const auto& u : kUit) add("404", u.codigo, {{1, u.text}});
    // The whole Funcion of list 975 is the index number.
    for (const auto& i : kIndices) rows.push_back({"975", i.codigo, i.text});
    for (const auto& p : kCountries) add("976", p.codigo, {{1, p.text}});
    for (const auto& t : kPartnerTypes) add("978", t.codigo, {{1, t.text}});
    return rows;
}

}  // namespace suite::demo
