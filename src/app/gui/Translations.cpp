/*
 * Loads the translation catalogues that fit the user's locale, first Qt's and then the program's,
 * and installs those it finds.
 */
#include "app/gui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tessaril {
namespace {

void installIfFound(QCoreApplication& application, const QString& name, const QString& folder) {
    // The application owns the translator, which must live as long as its texts are in use.
    auto* translator = new QTranslator(&application);
    // QLocale lets load try less specific names too, such as tessaril_de after tessaril_de_AT.
    if (translator->load(QLocale(), name, QStringLiteral("_"), folder)) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

}  // namespace

QString installedTranslationsFolder() {
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/../share/tessaril/translations");
}

void installTranslations(QCoreApplication& application, const QString& folder) {
    // Qt asks the translator installed last first, so the program's own texts win over Qt's.
    installIfFound(application, QStringLiteral("qtbase"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    installIfFound(application, QStringLiteral("tessaril"), folder);
}

}  // namespace tessaril
