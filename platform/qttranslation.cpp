/*
 * Loads Qt's Korean translation at most once per process and tracks it in g_installed, a QPointer
 * that turns null when the translator is deleted, so installKorean can load it again after
 * removeKorean.
 */
#include "qttranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

const QString kFile = QStringLiteral("qtbase_ko.qm");

QPointer<QTranslator> g_installed;
bool g_warned = false;

} // namespace

namespace QtTranslation {

bool installKorean()
{
    return installKorean(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool installKorean(const QString &folder)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    // A translator already in force is kept, so a repeated call returns true without loading
    // anything.
    if (g_installed)
        return true;
    auto *translator = new QTranslator(app);
    // The translator is parented to the application and lives until it ends; on failure it is
    // deleted at once, and g_warned limits the warning to the first failure.
    if (!translator->load(kFile, folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        if (!g_warned) {
            g_warned = true;
            qWarning("Ondrix: %s not found in %s; the standard buttons and dialogs stay in English",
                     qPrintable(kFile), qPrintable(folder));
        }
        return false;
    }
    g_installed = translator;
    return true;
}

void removeKorean()
{
    delete g_installed.data(); // a deleted translator takes itself out of the application
    g_installed = nullptr;
}

} // namespace QtTranslation
