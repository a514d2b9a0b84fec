#pragma once

#include "testuiseam.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

// One test's own world: a temporary program folder ($ONDRIX_HOME) and settings root
// ($ONDRIX_SETTINGS_ROOT), and the scripted UI seam installed. Create one per test function
// (or per test case in init()) so tests run in parallel without touching each other.
class TestEnv
{
public:
    TestEnv();
    ~TestEnv();

    QString home() const;                        // the program folder
    QString settingsRoot() const;                // the settings store's root
    QString path(const QString &relative) const; // inside the program folder

    // The source tree (db/schema.sql, tests/data/...).
    static QString sourceDir();
    // The built program folder (Ondrix, its outside programs, pictures and databases), and the
    // build folder (reinstall/, buildtools/ beside it).
    static QString programDir();
    static QString buildDir();

    TestUiSeam ui;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome, m_oldRoot;
};
