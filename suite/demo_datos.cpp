/*
 * Holds the demo suite's reference data: taxpayers, messages and the PARAM lists, each list row
 * built as a fixed-position Funcion text. FilasParam fills the lists in the order 001, 004, 030,
 * 031, 044, 404, 975, 976, 978. Its lambda lays out every row through Funcion, except for list
 * 975, which takes the index as is. IndicePrecios looks months up in the same index table. The
 * tables are built once, at static initialization, and are only read afterwards.
 */
#include "suite/demo_datos.h"

#include "platform/vb/strings.h"

namespace suite::demo {

// Twelve taxpayers, each given by the first ten RUC digits. The first nine are the demo user's and
// the last three the other user's.
const std::vector<Contribuyente> kContribuyentes = {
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

// Keyed by a four-digit message code. 0151 and 0152 report a saved declaration without
// inconsistencies and with them.
const std::vector<Mensaje> kMensajes = {
    {"0039", "Debe seleccionar la ubicación (Ubigeo) del domicilio fiscal."},
    {"0151", "La declaración ha sido grabada y no presenta inconsistencias."},
    {"0152", "La declaración ha sido grabada con inconsistencias. Use la opción Validar para revisarlas "
             "antes de presentarla."},
};

namespace {

// A code and its text: a place's name, or for kUit and kIndices an amount or an index.
struct Lugar {
    const char* codigo;
    const char* nombre;
};

// Departments (2 digits), provinces (4) and districts (6) of a fictional map.
const Lugar kDepartamentos[] = {
    {"01", "COSTA NORTE"}, {"02", "SIERRA CENTRAL"}, {"03", "SELVA BAJA"},
    {"04", "SELVA ALTA"},  {"05", "FRONTERA SUR"},   {"15", "CAPITAL"},
};
// A province code is its department's two digits plus two more, so 0201 lies in department 02.
const Lugar kProvincias[] = {
    {"0101", "PUERTO ALTO"}, {"0102", "SALINAS"}, {"0201", "VALLE HERMOSO"}, {"0202", "CUMBRES"},
    {"0301", "RÍO ANCHO"},   {"0302", "LAGO AZUL"}, {"0401", "NUBLADO"},     {"0501", "LINDEROS"},
    {"1501", "CAPITAL"},
};
// Districts with their zone flags (characters 101-110 of Funcion): "1"
// first for zone 1 of the Amazonia, "1" second for zone 2; the coast and
// the capital belong to no zone, so a zone's picker leaves them out.
struct Distrito {
    const char* codigo;
    const char* nombre;
    const char* zonas;
};
// Each flag string has exactly ten characters, covering positions 101 to 110 of a district's
// Funcion.
constexpr const char* kSinZona = "0000000000";
constexpr const char* kZona1 = "1000000000";
constexpr const char* kZona2 = "0100000000";
// A district code extends its province's four digits, so 040102 lies in province 0401.
const Distrito kDistritos[] = {
    {"010101", "PUERTO ALTO", kSinZona},   {"010102", "LAS DUNAS", kSinZona},
    {"010201", "SALINAS", kSinZona},       {"010202", "BOCANEGRA", kSinZona},
    {"020101", "VALLE HERMOSO", kSinZona}, {"020102", "SAN FELIPE", kSinZona},
    {"020201", "CUMBRES", kSinZona},       {"020202", "PAMPA ALTA", kZona2},
    {"030101", "RÍO ANCHO", kZona1},       {"030102", "ISLA VERDE", kZona1},
    {"030201", "LAGO AZUL", kZona1},       {"040101", "NUBLADO", kZona2},
    {"040102", "CATARATAS", kZona2},       {"050101", "LINDEROS", kZona1},
    {"150101", "CERCADO", kSinZona},       {"150102", "MIRAMAR", kSinZona},
    {"150103", "LOS OLIVOS DEL SOL", kSinZona},
};

struct Banco {
    const char* codigo;
    const char* nombre;
    const char* corto;
};
// The "00" row has no short name, so its Funcion is the name alone. kBankListSql leaves it out of
// the bank lists.
const Banco kBancos[] = {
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
struct TipoDocumento {
    const char* tipo;
    const char* largo;
    const char* corto;
    const char* longitud;
    const char* socios;
    const char* orden;
    const char* representante;
    const char* tipoDato;
    const char* tipoLongitud;
};
// The one-character tipo is the row's Argumento. orden numbers the types 01 to 05 in the order
// they are listed here.
const TipoDocumento kTiposDocumento[] = {
    {"6", "REG. UNICO DE CONTRIBUYENTES", "RUC", "11", "1", "01", "0", "0", "1"},
    {"1", "DOC. NACIONAL DE IDENTIDAD", "DNI", "08", "1", "02", "1", "0", "1"},
    {"4", "CARNET DE EXTRANJERIA", "CARNET EXT.", "12", "1", "03", "1", "1", "0"},
    {"7", "PASAPORTE", "PASAPORTE", "12", "1", "04", "1", "1", "0"},
    {"0", "OTROS TIPOS DE DOCUMENTOS", "OTROS", "15", "1", "05", "0", "1", "0"},
};

// List 404 is keyed by year. For example, 2001 gives a Funcion of "3000" followed by blanks.
const Lugar kUit[] = {
    {"1996", "2000"}, {"1997", "2400"}, {"1998", "2600"},
    {"1999", "2800"}, {"2000", "2900"}, {"2001", "3000"},
};

// Thirteen months, from 199912 through 200012. IndicePrecios and list 975 both read this table.
const Lugar kIndices[] = {
    {"199912", "1524.9112"}, {"200001", "1527.3845"}, {"200002", "1530.8071"}, {"200003", "1534.6216"},
    {"200004", "1537.2089"}, {"200005", "1538.0457"}, {"200006", "1540.4312"}, {"200007", "1544.7653"},
    {"200008", "1547.1028"}, {"200009", "1551.3389"}, {"200010", "1553.9801"}, {"200011", "1555.2406"},
    {"200012", "1554.9135"},
};

const Lugar kPaises[] = {
    {"0032", "ARGENTINA"}, {"0068", "BOLIVIA"}, {"0076", "BRASIL"},
    {"0124", "CANADÁ"},    {"0152", "CHILE"},   {"0170", "COLOMBIA"},
    {"0218", "ECUADOR"},   {"0724", "ESPAÑA"},  {"0840", "ESTADOS UNIDOS DE AMÉRICA"},
    {"0250", "FRANCIA"},   {"0392", "JAPÓN"},   {"0484", "MÉXICO"},
};

const Lugar kTiposSocio[] = {
    {"01", "PERSONA NATURAL DOMICILIADA"},
    {"02", "PERSONA NATURAL NO DOMICILIADA"},
    {"03", "PERSONA JURÍDICA DOMICILIADA"},
    {"04", "PERSONA JURÍDICA NO DOMICILIADA"},
};

}  // namespace

std::string Funcion(const std::vector<Campo>& campos, std::size_t largo) {
    // Starts as `largo` blanks, one string per slot, so a character taken by vb::Mid fills one
    // position whatever its byte length.
    std::vector<std::string> letras(largo, " ");
    for (const auto& campo : campos) {
        std::size_t n = vb::Len(campo.texto);
        for (std::size_t k = 0; k < n; ++k) {
            // inicio is 1-based, so a field at 32 writes its first character to slot 31.
            std::size_t at = static_cast<std::size_t>(campo.inicio) - 1 + k;
            // A field that runs past the end grows the text with blanks instead of being cut, so
            // `largo` is a minimum.
            if (at >= letras.size()) letras.resize(at + 1, " ");
            // Fields are applied in order, and a later one overwrites an earlier one where they
            // overlap.
            letras[at] = vb::Mid(campo.texto, k + 1, 1);
        }
    }
    std::string texto;
    for (const auto& l : letras) texto += l;
    return texto;
}

// Looks for an exact match on the month text. A month not in the table, such as "199911", gives an
// empty string.
std::string IndicePrecios(const std::string& yyyymm) {
    for (const auto& i : kIndices)
        if (yyyymm == i.codigo) return i.nombre;
    return {};
}

std::vector<FilaParam> FilasParam() {
    std::vector<FilaParam> filas;
    // Each row built through this lambda gets a Funcion of the default length of 130.
    auto lista = [&](const char* numero, const std::string& argumento, const std::vector<Campo>& campos) {
        filas.push_back({numero, argumento, Funcion(campos)});
    };
    // The zone flags fill positions 101 to 110, within the 130 characters.
    for (const auto& d : kDistritos) lista("001", d.codigo, {{1, d.nombre}, {101, d.zonas}});
    for (const auto& b : kBancos) lista("004", b.codigo, {{1, b.nombre}, {38, b.corto}});
    for (const auto& d : kDepartamentos) lista("030", d.codigo, {{1, d.nombre}});
    for (const auto& p : kProvincias) lista("031", p.codigo, {{1, p.nombre}});
    // The fields land at 1, 32, 46, 52, 56, 82, 128 and 130. The one-character tipoLongitud at 130
    // takes the last position, so the length stays 130.
    for (const auto& t : kTiposDocumento)
        lista("044", t.tipo,
              {{1, t.largo}, {32, t.corto}, {46, t.longitud}, {52, t.socios}, {56, t.orden},
               {82, t.representante}, {128, t.tipoDato}, {130, t.tipoLongitud}});
    for (const auto& u : kUit) lista("404", u.codigo, {{1, u.nombre}});
    // The whole Funcion of list 975 is the index number.
    for (const auto& i : kIndices) filas.push_back({"975", i.codigo, i.nombre});
    for (const auto& p : kPaises) lista("976", p.codigo, {{1, p.nombre}});
    for (const auto& t : kTiposSocio) lista("978", t.codigo, {{1, t.nombre}});
    return filas;
}

}  // namespace suite::demo
