#pragma once
// Page 5 over the demo suite's lists 044, 976 and 978 (four partner types),
// with the declaration's boxes and the two registers written straight into
// their tables. A run is "Cabecera", pConsulta, pHoja5 and "Fin" in print
// mode; the spool file's lines after its header are what the page drew.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/db/transaction.h"
#include "previa_fixture.h"
#include "printout/hoja5.h"
#include "suite/demo_data.h"

namespace hoja5_test {

using preview_test::errorOf;
using preview_test::kRuc;

// One expense of the non-domiciled register, as the register stores it.
struct Expense {
    std::string beneficiario = "";
    std::string cod_pais = "0032";
    std::string direccion = "AV. CORRIENTES 1234";
    std::string tipo_doc = "CUIT";
    std::string nro_doc = "";   // "" takes the name
    std::string no_retencion = "1000";
    std::string retencion = "2000";
    std::string mto_retenido = "300";
    int semana = 0;
};

// One spool line cut at its "|": word, then the fields.
inline std::vector<std::string> fieldsOfLine(const std::string& lineText) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t lineEnd; (lineEnd = lineText.find('|', from)) != std::string::npos; from = lineEnd + 1)
        out.push_back(lineText.substr(from, lineEnd - from));
    if (from < lineText.size()) out.push_back(lineText.substr(from));
    return out;
}

class Hoja5 : public preview_test::BasePrevia {
protected:
    void SetUp() override {
        BasePrevia::SetUp();
        db::Transaction tx(base());
        for (const auto& f : suite::demo::ParamRows())
            if (f.table == "044" || f.table == "976" || f.table == "978")
                param(f.table, f.argument, f.func);
        tx.commit();
    }

    void param(const std::string& numberValue, const std::string& argument, const db::Value& func) {
        base().execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                       {numberValue, argument, func});
    }
    // The legend's list with `n` types of its own in place of the demo's.
    void addPartnerTypes(int n) {
        db::Transaction tx(base());
        base().execute("DELETE FROM PARAM WHERE Numero = '978'");
        for (int i = 0; i < n; ++i) {
            const std::string keyText = std::to_string(100 + i);
            param("978", keyText, std::string("TIPO ") + keyText);
        }
        tx.commit();
    }
    void addLoss(const std::string& year, const db::Value& importe) {
        base().execute("INSERT INTO F938PTCEA (doc_id_d, Tip_doc_d, periodo, Formulario, Anho,"
                       " Importe, cNumero) VALUES (?, 6, '2000', '0938', ?, ?, 'X')",
                       {kRuc, year, importe});
    }
    void addExpense(const Expense& g) {
        base().execute(
            "INSERT INTO F938NODOMIC (doc_id_d, Tip_doc_d, periodo, Formulario, Semana, Tipo_doc,"
            " nro_doc, beneficiario, cod_pais, direccion, No_retencion, retencion, mto_retenido,"
            " cNumero) VALUES (?, 6, '2000', '0938', ?, ?, ?, ?, ?, ?, ?, ?, ?, 'X')",
            {kRuc, g.semana, g.tipo_doc, g.nro_doc.empty() ? g.beneficiario : g.nro_doc,
             g.beneficiario, g.cod_pais, g.direccion, g.no_retencion, g.retencion,
             g.mto_retenido});
    }
    // Expenses "B001", "B002", ... up to `until`, from the one after `from`.
    void addExpenses(int from, int until) {
        db::Transaction tx(base());
        for (int i = from + 1; i <= until; ++i) {
            char nameText[16];
            std::snprintf(nameText, sizeof nameText, "B%03d", i);
            addExpense({.beneficiario = nameText});
        }
        tx.commit();
    }

    // Page 5 alone in print mode; returns pHoja5's error number (0 when none).
    int printPages() {
        auto& v = openPreview();
        v.iTamaLetra = 8;
        v.sDestino = "IMPRIMIR";
        v.pImpritext(printout::cmd::Cabecera(4));
        v.pConsulta();
        const int error = errorOf([&] { printout::pHoja5(v, v.job()); });
        v.pImpritext(printout::cmd::Fin());
        return error;
    }
    // The same in preview.
    int runPreview() {
        auto& v = openPreview();
        v.iTamaLetra = 8;
        v.sDestino = "Picprevia";
        v.pConsulta();
        return errorOf([&] { printout::pHoja5(v, v.job()); });
    }

    // The spool file's bytes after its three header lines.
    // (What the run wrote: a failed run keeps no file.)
    std::string body(const std::string& targetFile = "00000001.PRN") const {
        std::string everything = writtenBytes(targetFile);
        EXPECT_EQ(everything.substr(0, std::string(kHeader4).size()), kHeader4);
        return everything.substr(std::string(kHeader4).size());
    }
    // Those lines, without their CR LF.
    std::vector<std::string> lines(const std::string& targetFile = "00000001.PRN") const {
        std::vector<std::string> out;
        const std::string everything = body(targetFile);
        std::size_t from = 0;
        for (std::size_t lineEnd; (lineEnd = everything.find("\r\n", from)) != std::string::npos; from = lineEnd + 2)
            out.push_back(everything.substr(from, lineEnd - from));
        EXPECT_EQ(from, everything.size()) << "a line without its CR LF";
        return out;
    }
};

}  // namespace hoja5_test
