// A middle click in a box pastes X's primary selection in a bare widget.
// The model owns every box's text, so the click brings nothing in: the box
// holds and shows what it held, whatever the selection holds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "platform/forms/combo_box.h"
#include "platform/forms/form.h"
#include "platform/forms/masked_edit.h"
#include "platform/forms/textbox.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "tests/support/qt_active_window.h"
#include "tests/support/qt_test_app.h"

namespace {

// An amount box (several lines, a filter that keeps digits), a text box, a
// date under a mask and the edit field of a combo.
struct SelectionForm : forms::Form {
    explicit SelectionForm(forms::Platform& p) : Form(p, "SelectionForm") {
        move(0, 0, 9000, 3600);
        TxtImporte.setMultiLine(true);
        TxtImporte.move(300, 300, 2000, 315);
        TxtImporte.KeyPress = [](int& k) {
            if (k != forms::vbKeyBack && (k < '0' || k > '9')) k = 0;
        };
        TxtNombre.move(300, 900, 3000, 315);
        MkeFecha.move(300, 1500, 1500, 315);
        MkeFecha.setMask("##/##/####");
        CboBanco.move(300, 2100, 3000, 315);
        CboBanco.addItem("02 BANCO UNO");
    }
    forms::TextBox TxtImporte{*this, "TxtImporte"};
    forms::TextBox TxtNombre{*this, "TxtNombre"};
    forms::MaskedEdit MkeFecha{*this, "MkeFecha"};
    forms::ComboBox CboBanco{*this, "CboBanco"};
};

class PrimarySelection : public ::testing::Test {
protected:
    void SetUp() override {
        qttest::app();
        f = std::make_unique<SelectionForm>(platform);
        window = qttest::showActive(platform.renderer(), *f);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection());
    }
    void TearDown() override {
        if (f) f->unload();
    }
    qtui::QtPlatform platform;
    std::unique_ptr<SelectionForm> f;
    QWidget* window = nullptr;
};

TEST_F(PrimarySelection, AMiddleClickPastesNothingIntoABox) {
    f->TxtImporte.setText("5");
    f->TxtNombre.setText("AB");
    f->MkeFecha.setText("15/06/2000");
    f->CboBanco.setText("02");
    const struct {
        forms::Control* control;
        std::function<std::string()> modelText;
    } boxes[] = {
        {&f->TxtImporte, [this] { return f->TxtImporte.text(); }},
        {&f->TxtNombre, [this] { return f->TxtNombre.text(); }},
        {&f->MkeFecha, [this] { return f->MkeFecha.text(); }},
        {&f->CboBanco, [this] { return f->CboBanco.text(); }},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.control->name());
        const std::string before = b.modelText();
        QWidget* widget = platform.renderer().widgetOf(*b.control);
        ASSERT_NE(widget, nullptr);
        // Where the text shows and the click lands.
        QWidget* surface = widget;
        if (auto* multi = qobject_cast<QPlainTextEdit*>(widget)) surface = multi->viewport();
        if (auto* combo = qobject_cast<QComboBox*>(widget)) surface = combo->lineEdit();
        ASSERT_NE(surface, nullptr);
        const auto shown = [&] {
            if (auto* multi = qobject_cast<QPlainTextEdit*>(widget)) return multi->toPlainText().toStdString();
            return qobject_cast<QLineEdit*>(surface)->text().toStdString();
        };
        b.control->setFocus();
        QCoreApplication::processEvents();
        QGuiApplication::clipboard()->setText("ab12", QClipboard::Selection);
        QCoreApplication::processEvents();
        ASSERT_EQ(QGuiApplication::clipboard()->text(QClipboard::Selection), "ab12");

        QTest::mouseClick(surface, Qt::MiddleButton, {}, QPoint(4, surface->height() / 2));
        QCoreApplication::processEvents();
        EXPECT_EQ(b.modelText(), before);
        EXPECT_EQ(shown(), before);
    }
}

}  // namespace
