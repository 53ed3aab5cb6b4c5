// Amounts pasted into the registers' and the assistants' amount fields in
// real widgets (offscreen): a paste is the number its whole text writes,
// stored as such by "&Aceptar", or it is refused whole with a beep; no
// paste is filtered key by key into another amount or cut to the field.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include "annexes/frm_anexo103.h"
#include "annexes/frm_perdida_ejerc_ant.h"
#include "platform/db/database.h"
#include "platform/qt/renderer.h"
#include "tests/annexes/qt/annex_qt_fixture.h"
#include "tests/support/qt_active_window.h"
#include "tests/support/qt_message_answers.h"

namespace {

constexpr const char* kRuc = "20100070970";
constexpr const char* kNone = "-";  // nothing stored

// What "&Aceptar" stores after the paste, in a register's field (12 digits
// while first typed) and in an assistant's (10); kNone when the paste is
// refused, which beeps.
struct PasteCase {
    const char* name;
    const char* clip;
    const char* inRegister;
    const char* inAssistant;
};

void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

const PasteCase kPasteCases[] = {
    {"Grouped", "12,345", "12345", "12345"},
    {"SolSignBefore", "S/ 1,234", "1234", "1234"},
    {"OldSolSignAfter", "8,700 S/.", "8700", "8700"},
    {"ZeroDecimalsAndNoBreakSpace", "1,234.00\u00a0", "1234", "1234"},
    {"PlusAndTheCellsLineEnd", "+500\r\n", "500", "500"},
    {"TheCellsLineEndFirst", "\r\n500", "500", "500"},
    {"PlusAndBlank", "+ 500", "500", "500"},
    {"PointAndTwoZeros", "1.00", "1", "1"},
    {"PointAndOneZero", "1.0", "1", "1"},
    {"PointAlone", "1.", "1", "1"},
    {"SolSignAndDecimals", "S/ 1,234.50", kNone, kNone},
    {"DollarsAndDecimals", "1,234.50 USD", kNone, kNone},
    {"Dollars", "1,234 USD", kNone, kNone},
    {"DecimalsAndNoBreakSpace", "1,234.50\u00a0", kNone, kNone},
    {"Exponent", "1e3", kNone, kNone},
    {"Percent", "12.5%", kNone, kNone},
    {"LetterOForZero", "1,234.5O", kNone, kNone},
    {"TrailingMinus", "500-", kNone, kNone},
    {"MinusAndBlank", "- 500", kNone, kNone},
    {"Parentheses", "( 500 )", kNone, kNone},
    {"UnicodeMinus", "\u2212" "500", kNone, kNone},
    {"EnDash", "\u2013" "500", kNone, kNone},
    {"CommaDecimals", "1.234,50", kNone, kNone},
    // A point before exactly three digits groups thousands or starts
    // decimals, whichever the sheet meant: neither is guessed.
    {"PointAndThreeZeros", "1.000", kNone, kNone},
    {"PointAndThreeDigits", "1.234", kNone, kNone},
    {"SolSignAndPointAndThreeZeros", "S/ 25.000", kNone, kNone},
    {"TwoPoints", "1.000.000", kNone, kNone},
    {"GroupedAndPointAndThreeZeros", "1,000.000", kNone, kNone},
    {"TwoLinesAmongLineEnds", "\r\n12\r\n34\r\n", kNone, kNone},
    {"TwoCells", "1\t234", kNone, kNone},
    {"TwoLines", "12\n34", kNone, kNone},
    {"Blank", "  ", kNone, kNone},
    {"Empty", "", kNone, kNone},
    {"ThirteenDigits", "1,234,567,890,123", kNone, kNone},
    {"TwelveDigits", "123,456,789,012", "123456789012", kNone},
    {"TenDigits", "1,234,567,890", "1234567890", "1234567890"},
};

class AmountPasteQt : public AnnexQtFixture, public ::testing::WithParamInterface<PasteCase> {
protected:
    void SetUp() override {
        AnnexQtFixture::SetUp();
        state().gRucReg = kRuc;
        state().gModoReg = "0";
        answers = std::make_unique<qttest::MessageAnswers>();
    }
    void TearDown() override {
        answers.reset();
        AnnexQtFixture::TearDown();
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, key, mods);
        QCoreApplication::processEvents();
    }
    static void type(const char* text) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w, QString::fromUtf8(text));
        QCoreApplication::processEvents();
    }
    // The clipboard pasted with Shift+Insert where the focus is; whether it beeped.
    bool pasted(const char* clip) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(clip));
        const int before = platform.beeps;
        press(Qt::Key_Insert, Qt::ShiftModifier);
        return platform.beeps > before;
    }
    std::string shown(const forms::Control& c) {
        auto* line = qobject_cast<QLineEdit*>(platform.renderer().widgetOf(c));
        return line ? line->text().toStdString() : "(no line edit)";
    }
    std::string storedLoss() {
        db::Recordset rs = state().gDB->query(
            "SELECT Importe FROM F938PTCEA WHERE doc_id_d = ? AND Anho = '1999'", {std::string(kRuc)});
        return rs.empty() ? kNone : rs[0].text();
    }
    std::string storedBox(const char* box) {
        db::Recordset rs = state().gDB->query(
            "SELECT i_valor FROM DET WHERE doc_id_d = ? AND Casilla = ?", {std::string(kRuc), std::string(box)});
        return rs.empty() ? kNone : rs[0].text();
    }

    std::unique_ptr<qttest::MessageAnswers> answers;
};

// The losses register: the year, Tab, the paste, "&Aceptar".
TEST_P(AmountPasteQt, InARegistersAmount) {
    const PasteCase& c = GetParam();
    annexes::FrmPerdidaEjercAnt frm(platform, state());
    ASSERT_NE(qttest::showActive(platform.renderer(), frm), nullptr);
    ASSERT_EQ(frm.activeControl(), &frm.MkeAnho);
    type("1999");
    press(Qt::Key_Tab);
    ASSERT_EQ(frm.activeControl(), &frm.txtImporte);
    const bool refused = std::string(c.inRegister) == kNone;
    EXPECT_EQ(pasted(c.clip), refused);
    EXPECT_EQ(frm.txtImporte.text(), refused ? "" : c.inRegister);
    EXPECT_EQ(shown(frm.txtImporte), frm.txtImporte.text());
    press(Qt::Key_A, Qt::AltModifier);  // "&Aceptar"
    EXPECT_EQ(storedLoss(), c.inRegister);
    if (frm.isLoaded()) frm.unload();
}

// The assistant of box 103: the paste into its first amount, "&Aceptar".
TEST_P(AmountPasteQt, InAnAssistantsAmount) {
    const PasteCase& c = GetParam();
    annexes::FrmAnexo103 frm(platform, state());
    frm.sRuc = kRuc;
    ASSERT_NE(qttest::showActive(platform.renderer(), frm), nullptr);
    frm.TxtMonto[0].setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(platform.renderer().widgetOf(frm.TxtMonto[0])->hasFocus());
    const bool refused = std::string(c.inAssistant) == kNone;
    EXPECT_EQ(pasted(c.clip), refused);
    EXPECT_EQ(frm.TxtMonto[0].text(), refused ? "" : c.inAssistant);
    EXPECT_EQ(shown(frm.TxtMonto[0]), frm.TxtMonto[0].text());
    press(Qt::Key_A, Qt::AltModifier);  // "&Aceptar"
    EXPECT_FALSE(frm.isLoaded());
    EXPECT_EQ(storedBox("520"), c.inAssistant);
    if (frm.isLoaded()) frm.unload();
}

// The register's amount takes 12 characters typed or pasted, also once it
// was left and showed its grouped text, which takes 15.
TEST_F(AmountPasteQt, ARegistersAmountKeepsItsLimitAfterItWasLeft) {
    annexes::FrmPerdidaEjercAnt frm(platform, state());
    ASSERT_NE(qttest::showActive(platform.renderer(), frm), nullptr);
    type("1999");
    press(Qt::Key_Tab);
    ASSERT_EQ(frm.activeControl(), &frm.txtImporte);
    EXPECT_TRUE(pasted("1234567890123"));
    type("123456789012");
    press(Qt::Key_Tab);
    ASSERT_NE(frm.activeControl(), &frm.txtImporte);
    EXPECT_EQ(shown(frm.txtImporte), "123,456,789,012");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(frm.activeControl(), &frm.txtImporte);
    EXPECT_EQ(shown(frm.txtImporte), "123456789012");
    press(Qt::Key_End);
    type("3");
    EXPECT_EQ(frm.txtImporte.text(), "123456789012");
    // Emptied, left empty and entered again: the same.
    frm.txtImporte.setText("");
    press(Qt::Key_Tab);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(frm.activeControl(), &frm.txtImporte);
    EXPECT_TRUE(pasted("1234567890123"));
    EXPECT_EQ(frm.txtImporte.text(), "");
    type("1234567890123");
    EXPECT_EQ(frm.txtImporte.text(), "123456789012");
    press(Qt::Key_A, Qt::AltModifier);  // "&Aceptar"
    EXPECT_EQ(storedLoss(), "123456789012");
    if (frm.isLoaded()) frm.unload();
}

INSTANTIATE_TEST_SUITE_P(Clipboards, AmountPasteQt, ::testing::ValuesIn(kPasteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Ctrl+V is a character the number filter drops, and a drop, the context
// menu and the middle button bring no text in: the field stays as it was.
TEST_F(AmountPasteQt, NoOtherWayBringsAPasteIn) {
    annexes::FrmAnexo103 frm(platform, state());
    frm.sRuc = kRuc;
    ASSERT_NE(qttest::showActive(platform.renderer(), frm), nullptr);
    frm.TxtMonto[0].setFocus();
    QCoreApplication::processEvents();
    QWidget* field = platform.renderer().widgetOf(frm.TxtMonto[0]);
    ASSERT_TRUE(field->hasFocus());
    const QString clip = QStringLiteral("1,234.5O");
    QGuiApplication::clipboard()->setText(clip);
    QGuiApplication::clipboard()->setText(clip, QClipboard::Selection);
    press(Qt::Key_V, Qt::ControlModifier);
    QMimeData mime;
    mime.setText(clip);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &menu);
    QTest::mouseClick(field, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(frm.TxtMonto[0].text(), "");
    EXPECT_EQ(shown(frm.TxtMonto[0]), "");
    frm.unload();
}

}  // namespace
