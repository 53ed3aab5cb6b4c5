// The receipt program's message box reads as every other box of the system:
// its one button "Aceptar", which the user's Enter presses.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "apps/acuse938/caja_box.h"
#include "platform/forms/msg_box.h"

namespace {

// The box program's application: no catalogue of Qt's texts loaded, as
// the box program loads none. Kept for the life of the process, as Qt wants.
QApplication& BoxApplication() {
    static int argc = 1;
    static char name[] = "acuse938_caja";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}

TEST(ReceiptBox, ItsOneButtonReadsAceptarAndEnterClosesIt) {
    BoxApplication();
    const auto box = acuse938::ReceiptBox(forms::vbOKOnly + forms::vbCritical, "Presentación Telemática",
                                          "No se pudo registrar la constancia");
    QStringList captions;
    bool closedByEnter = false;
    QTimer::singleShot(0, [&] {
        for (QAbstractButton* b : box->buttons()) captions << b->text();
        QTest::keyClick(box.get(), Qt::Key_Return);
        closedByEnter = !box->isVisible();
        if (!closedByEnter) box->done(0);
    });
    box->exec();
    EXPECT_EQ(captions, QStringList{"Aceptar"});
    EXPECT_TRUE(closedByEnter);
    EXPECT_EQ(box->windowTitle(), "Presentación Telemática");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
}

}  // namespace
