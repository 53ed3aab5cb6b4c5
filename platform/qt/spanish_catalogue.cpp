/*
 * Loads Qt's Spanish catalogue from Qt's translations directory into the application, naming the
 * translator so that later calls find it and return true.
 */
#include "platform/qt/spanish_catalogue.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qtui {

bool installSpanishCatalogue(QCoreApplication& app) {
    // Installed once per application, whoever asks first.
    if (app.findChild<QTranslator*>(QStringLiteral("qtbase_es"))) return true;
    auto* catalogue = new QTranslator(&app);
    catalogue->setObjectName(QStringLiteral("qtbase_es"));
    if (!catalogue->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A failed load leaves no named translator behind, so a later call tries loading again.
        delete catalogue;
        return false;
    }
    QCoreApplication::installTranslator(catalogue);
    return true;
}

}  // namespace qtui
