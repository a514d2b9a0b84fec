/*
 * Gives each test a throwaway program folder and settings root inside a QTemporaryDir, points
 * ONDRIX_HOME and ONDRIX_SETTINGS_ROOT at them while the object lives, and puts the earlier values
 * back on destruction. The static folder lookups come from build-time macros, and only the source
 * folder can be overridden from the environment.
 */
#include "testenv.h"

#include "qttranslation.h"

#include <QDir>

// The old values are read in the initializer list, before the constructor body overwrites both
// variables.
TestEnv::TestEnv() : m_oldHome(qgetenv("ONDRIX_HOME")), m_oldRoot(qgetenv("ONDRIX_SETTINGS_ROOT"))
{
    QDir(m_dir.path()).mkpath("home");
    QDir(m_dir.path()).mkpath("settings");
    qputenv("ONDRIX_HOME", home().toUtf8());
    qputenv("ONDRIX_SETTINGS_ROOT", settingsRoot().toUtf8());
    // Boxes and dialogs read as the program shows them.
    QtTranslation::installKorean();
}

TestEnv::~TestEnv()
{
    // A variable that was unset (null from qgetenv) is unset again rather than left set to an
    // empty value.
    auto restore = [](const char *name, const QByteArray &old) {
        if (old.isNull())
            qunsetenv(name);
        else
            qputenv(name, old);
    };
    restore("ONDRIX_HOME", m_oldHome);
    restore("ONDRIX_SETTINGS_ROOT", m_oldRoot);
}

QString TestEnv::home() const
{
    return m_dir.path() + "/home";
}
QString TestEnv::settingsRoot() const
{
    return m_dir.path() + "/settings";
}
QString TestEnv::path(const QString &relative) const
{
    return home() + "/" + relative;
}

QString TestEnv::sourceDir()
{
    const QByteArray dir = qgetenv("ONDRIX_SOURCE_DIR");
    // An unset or empty ONDRIX_SOURCE_DIR falls back to the compiled-in default.
    return dir.isEmpty() ? QStringLiteral(ONDRIX_SOURCE_DIR_DEFAULT) : QString::fromUtf8(dir);
}

QString TestEnv::programDir()
{
    return QStringLiteral(ONDRIX_PROGRAM_DIR);
}

QString TestEnv::buildDir()
{
    return QStringLiteral(ONDRIX_BUILD_DIR);
}
