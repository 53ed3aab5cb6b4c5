/*
 * Tests DeclarationKey, which is built from a RUC, a period and a form and produces three things:
 * a WHERE clause with ? placeholders, the values to bind in the same order, and column-value
 * pairs. The document type is written as the literal 6 unless withDocumentType binds it. CORREL is
 * added only by sending, or by sendingIf with true. The RUC is trimmed by default, and
 * RucText::AsHeld keeps it as given.
 */
#include "core/declaration_key.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using core::DeclarationKey;
using core::RucText;

// Turns bound values into their text, so a whole list is compared in one expectation.
std::vector<std::string> texts(const db::Params& params) {
    std::vector<std::string> out;
    for (const db::Value& v : params) out.push_back(v.text());
    return out;
}

// Column pairs as name=value text, so the names' exact case, such as Tip_doc_d and CORREL, is
// checked too.
std::vector<std::string> names(const core::Columns& columns) {
    std::vector<std::string> out;
    for (const auto& c : columns) out.push_back(c.first + "=" + c.second.text());
    return out;
}

struct Case {
    const char* name;
    DeclarationKey key;
    const char* alias;
    const char* where;
    std::vector<std::string> values;
    std::vector<std::string> columns;
};

TEST(DeclarationKey, WhereClauseValuesAndColumnsFollowTheKey) {
    // padded shows blanks trimmed at both ends of the RUC, and held keeps its trailing blanks.
    const DeclarationKey padded = DeclarationKey::of(" 20100000001   ", "2000", "0938");
    const DeclarationKey held =
        DeclarationKey::of("20100000001   ", "2000", "0938", RucText::AsHeld);
    const std::vector<Case> cases{
        {"trimmed by default", padded, "",
         " WHERE DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO=? AND FORMULARIO=?",
         {"20100000001", "2000", "0938"},
         {"doc_id_d=20100000001", "Tip_doc_d=6", "periodo=2000", "Formulario=0938"}},
        {"held as given", held, "",
         " WHERE DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO=? AND FORMULARIO=?",
         {"20100000001   ", "2000", "0938"},
         {"doc_id_d=20100000001   ", "Tip_doc_d=6", "periodo=2000", "Formulario=0938"}},
        {"a sending", padded.sending("3"), "",
         " WHERE DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO=? AND FORMULARIO=? AND CORREL=?",
         {"20100000001", "2000", "0938", "3"},
         {"doc_id_d=20100000001", "Tip_doc_d=6", "periodo=2000", "Formulario=0938", "CORREL=3"}},
        {"not sent", padded.sendingIf(false, "3"), "A.",
         " WHERE A.DOC_ID_D=? AND A.TIP_DOC_D=6 AND A.PERIODO=? AND A.FORMULARIO=?",
         {"20100000001", "2000", "0938"},
         {"doc_id_d=20100000001", "Tip_doc_d=6", "periodo=2000", "Formulario=0938"}},
        {"a bound document type", padded.withDocumentType(1), "",
         " WHERE DOC_ID_D=? AND TIP_DOC_D=? AND PERIODO=? AND FORMULARIO=?",
         {"20100000001", "1", "2000", "0938"},
         {"doc_id_d=20100000001", "Tip_doc_d=1", "periodo=2000", "Formulario=0938"}},
        {"a bound fractional type, sent, qualified", padded.withDocumentType(1.5).sending("4"), "A.",
         " WHERE A.DOC_ID_D=? AND A.TIP_DOC_D=? AND A.PERIODO=? AND A.FORMULARIO=? AND A.CORREL=?",
         {"20100000001", "1.5", "2000", "0938", "4"},
         {"doc_id_d=20100000001", "Tip_doc_d=1.5", "periodo=2000", "Formulario=0938", "CORREL=4"}},
        {"sent, qualified", held.sendingIf(true, "12"), "A.",
         " WHERE A.DOC_ID_D=? AND A.TIP_DOC_D=6 AND A.PERIODO=? AND A.FORMULARIO=?"
         " AND A.CORREL=?",
         {"20100000001   ", "2000", "0938", "12"},
         {"doc_id_d=20100000001   ", "Tip_doc_d=6", "periodo=2000", "Formulario=0938",
          "CORREL=12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The alias, empty or "A.", prefixes every column in the WHERE clause but none of the
        // column names.
        EXPECT_EQ(c.key.where(c.alias), c.where);
        EXPECT_EQ(texts(c.key.values()), c.values);
        EXPECT_EQ(names(c.key.columns()), c.columns);
    }
}

TEST(DeclarationKey, OnlyTheRucIsTrimmed) {
    // Period and form are the program's own codes and are bound as given.
    const DeclarationKey k = DeclarationKey::of("  ", " 2000", "0938 ");
    EXPECT_EQ(k.ruc, "");
    EXPECT_EQ(k.periodo, " 2000");
    EXPECT_EQ(k.formulario, "0938 ");
}

}  // namespace
