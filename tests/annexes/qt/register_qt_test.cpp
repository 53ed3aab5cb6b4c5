
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>

#include "annexes/frm_no_domic.h"
#include "core/app_state.h"
#include "platform/qt/renderer.h"
#include "suite/utilitarios.h"
#include "tests/support/qt_app_fixture.h"

namespace {

// The non-domiciled register over the demo suite's countries, shown
// through the real renderer.
class RegisterQtTest : public test_support::QtAppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useDemoSuite();
        state().gPeriodo = "2000";
        state().gFormulario = "0938";
        state().gUtil = std::make_unique<suite::cUtilitarios>();
        state().gModoReg = "0";
    }
};

TEST_F(RegisterQtTest, TheCountryListOpensWideAndAChoiceShowsTheCountrysName) {
    annexes::FrmNoDomic frm(platform, state());
    frm.show();
    auto* combo = dynamic_cast<QComboBox*>(platform.renderer().widgetOf(frm.cboPais));
    auto* nameText = dynamic_cast<QLabel*>(platform.renderer().widgetOf(frm.lblPais));
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(nameText, nullptr);
    ASSERT_EQ(combo->count(), frm.cboPais.listCount());
    ASSERT_GE(combo->count(), 12);

    // 38 average letters of the list's own font (the average is taken in
    // whole pixels, so up to a pixel a letter less).
    const QFontMetrics letters(combo->view()->font());
    const double average =
        letters.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
        52.0;
    combo->showPopup();
    const int opened = combo->view()->window()->width();
    combo->hidePopup();
    EXPECT_GE(opened, static_cast<int>(38 * (average - 1))) << "average letter " << average << " px";
    EXPECT_LT(combo->width(), opened);  // the closed combo stays narrow

    int index = -1;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(QStringLiteral("0840"))) index = i;
    ASSERT_GE(index, 0);
    emit combo->activated(index);
    EXPECT_EQ(frm.cboPais.listIndex(), index);
    EXPECT_EQ(nameText->text().toStdString(), "ESTADOS UNIDOS DE AMÉRICA");
    EXPECT_EQ(combo->currentIndex(), index);
    frm.unload();
}

}  // namespace
