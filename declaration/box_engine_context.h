#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/currency.h"

namespace db { class Database; }

namespace declaration {

// Everything the box engine reads or calls outside its form: the
// declaration on screen (period, form code, sending), the suite's database
// and the two outside routines. The forms answer from AppState
// (AppStateEngine); tests answer with plain values. Each member is asked
// at the moment a computation runs, so a changed sending is seen at once.
class BoxEngineContext {
public:
    virtual ~BoxEngineContext() = default;

    // The suite's database, which the assistant boxes read.
    virtual db::Database& gDB() = 0;
    // The declaration's key: period ("2000") and form code ("0938").
    virtual std::string gPeriodo() const = 0;
    virtual std::string gFormulario() const = 0;
    // Whether the view shows a sent declaration, read from the history
    // tables under the sending number gCorrel.
    virtual bool gEnviada() const = 0;
    virtual std::string gCorrel() const = 0;
    // The December 2000 price index, base of box 128's update factors.
    virtual vb::Currency gIndiceDic2000() const = 0;

    // What the engine leaves behind: the text of the last statement it ran
    // (gSQL) and the message of a broken rule (gMensajeRegla).
    virtual void setGSQL(const std::string& sql) = 0;
    virtual void setGMensajeRegla(const std::string& message) = 0;

    // The utility component's RUC check (check digit included).
    virtual bool ValidaRuc(std::string_view ruc) = 0;
    // Opens the box assistant named ("frmAnexo103", "frmAnexo105",
    // "frmanexo131", "frmAnexo150") modally and returns its total; nothing
    // for any other name or when no assistant can be shown.
    virtual std::optional<double> AbrirAsistente(const std::string& sRuc, int iAccion,
                                                 const std::string& assistantName,
                                                 const std::string& sCasilla481,
                                                 const std::string& sCasilla483) = 0;
};

}  // namespace declaration
