#pragma once

#include <QString>

class QCoreApplication;

namespace tessaril {

// Where the program's translations are installed: share/tessaril/translations
// beside the folder of the running program (/usr/bin/tessaril finds
// /usr/share/tessaril/translations); the build tree lays them out alike.
[[nodiscard]] QString installedTranslationsFolder();

// Shows the program's texts in the user's language, as the locale names it
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), where `folder` has them (German and
// French), and Qt's own texts (the buttons of its boxes, the file chooser)
// where Qt's translations are installed. Anything else stays English.
void installTranslations(QCoreApplication& application, const QString& folder);

}  // namespace tessaril
