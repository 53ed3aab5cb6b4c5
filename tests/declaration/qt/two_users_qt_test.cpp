// Two users on one declaration, in real widgets offscreen: the user's click
// on "&Grabar" meets the question of a declaration stored meanwhile by
// someone else, and the user's button decides.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/mdi_frm.h"
#include "declaration/frm938.h"
#include "declaration/save_declaration.h"
#include "platform/db/database.h"
#include "platform/qt/form_view.h"
#include "platform/qt/renderer.h"
#include "tests/declaration/qt/demo_qt_fixture.h"
#include "tests/support/qt_background.h"

namespace {

using declaration::Frm938;

// Each helper reads the database through the form's own gDB connection, except otherUserStores.
// That one opens a second connection on state().gBaseDatos, so the form's session meets a save it
// did not make.
class TwoUsersQt : public declaration_qt::DemoSuiteQt {
protected:
    // A demo taxpayer without a stored declaration.
    std::string freeTaxpayer() {
        // Reads the first row without a check, so the demo data must hold at least one type-6
        // taxpayer that has no CAB row.
        return state()
            .gDB->query("SELECT Doc_id_d FROM CONT WHERE Tip_doc_d = 6 AND Doc_id_d NOT IN "
                        "(SELECT doc_id_d FROM CAB)")[0]
            .text();
    }
    // The other user stores box 300 through a connection of its own.
    void otherUserStores(const std::string& ruc, const std::string& box300) {
        // A period-2000, form-0938 declaration with only box 300. The other user writes only 300
        // and the form types only 301, so the stored boxes show whose save won.
        declaration::DeclarationToSave d;
        d.ruc = ruc;
        d.periodo = "2000";
        d.formulario = "0938";
        d.header = {{"fec_pro", "20/03/2001"}, {"bcolibrad", " "}, {"nrocheque", " "}, {"cheque", " "},
                    {"efectivo", " "},         {"estado", 9},        {"rectifica", "0"}};
        d.boxes.push_back(*declaration::pGrabaCasilla("300", box300, ruc, "2000", "0938"));
        // A separate connection on the same database, so the write arrives from outside the form's
        // gDB.
        auto other = db::Database::open(state().gBaseDatos);
        declaration::writeDeclaration(*other, d);
    }
    std::string box(const std::string& ruc, const std::string& n) {
        db::Recordset rs = state().gDB->query(
            "SELECT i_valor FROM DET WHERE doc_id_d = ? AND Casilla = ?", {ruc, n});
        // Gives "-" when the box has no DET row, so the checks can tell an absent box from a
        // stored value.
        return rs.empty() ? std::string("-") : rs[0].text();
    }
    // Clicks "&Grabar" with the mouse; the question is answered with the
    // button captioned `answer`, every other message with its first button.
    std::vector<std::string> clickGrabar(Frm938& f, const QString& answer) {
        // Texts of the message boxes that were answered, in the order they appeared.
        std::vector<std::string> seen;
        qttest::MessagesAnsweredByTheTest answersTheTest;
        QTimer watchdog;
        // Fires every 20 ms while the click is in progress. Each tick answers at most one visible
        // message box and records its text. The kChangedByOther question gets the button whose
        // text equals answer; any other message gets its first button.
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* message = qobject_cast<QMessageBox*>(w); message && message->isVisible()) {
                    seen.push_back(message->text().toStdString());
                    QAbstractButton* chosen = message->buttons().front();
                    if (message->text().toStdString() == declaration::kChangedByOther)
                        for (QAbstractButton* b : message->buttons())
                            if (b->text() == answer) chosen = b;
                    QTest::mouseClick(chosen, Qt::LeftButton);
                    return;
                }
        });
        // Started before the click, because the click does not come back while a modal message
        // waits. The timer must already be running to answer it.
        watchdog.start(20);
        auto* button = widget<QPushButton>(f.CmdGrabar);
        EXPECT_NE(button, nullptr);
        if (button) QTest::mouseClick(button, Qt::LeftButton);
        // Stopped so that later messages, such as those from unload, are not answered by this
        // click's handler.
        watchdog.stop();
        return seen;
    }
};

// The other user saves after the form has opened. The form's save is then tried twice: first
// refused with No, then forced with Sí.
TEST_F(TwoUsersQt, TheUsersButtonDecidesWhetherTheOtherSaveIsOverwritten) {
    state().mdiFrm = std::make_unique<core::MDIFrm>(platform);
    const std::string ruc = freeTaxpayer();
    {
        Frm938 f(platform, state());
        f.iAccion = 1;
        f.sRuc = ruc;
        f.sRazon = "EMPRESA DE PRUEBA";
        f.show();
        // Stored after show, so the declaration the form will save over is one it never loaded.
        otherUserStores(ruc, "555001");
        f.TxtValor.setText(301, "9");

        // No keeps the other user's save. Box 300 stays 555001, box 301 is never written, and
        // AlgunCambio still marks the form's unsaved change.
        auto seen = clickGrabar(f, "&No");
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), declaration::kChangedByOther);
        EXPECT_EQ(seen.size(), 1u);
        EXPECT_EQ(box(ruc, "300"), "555001");
        EXPECT_EQ(box(ruc, "301"), "-");
        EXPECT_TRUE(f.AlgunCambio);

        // Sí overwrites. The other user's box 300 is gone, the form's 301 holds 9, AlgunCambio
        // clears, and at least one more message follows the question.
        seen = clickGrabar(f, QString::fromUtf8("&Sí"));
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), declaration::kChangedByOther);
        EXPECT_GE(seen.size(), 2u);  // then the closing message
        EXPECT_EQ(box(ruc, "300"), "-");
        EXPECT_EQ(box(ruc, "301"), "9");
        EXPECT_FALSE(f.AlgunCambio);
        f.unload();
    }
    // Reset only after the block has destroyed the form, which was created while this MDI frame
    // existed.
    state().mdiFrm.reset();
}

}  // namespace
