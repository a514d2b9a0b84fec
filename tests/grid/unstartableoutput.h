/*
 * Builds, for a data-driven Qt test, one output path per row that printing cannot write, plus the
 * message the failure should carry. addRows declares the kind column; the constructor sets up
 * files for that kind under the test environment and records in made() whether setup worked. run
 * then calls the print, with a user's rights when needed, and the destructor restores the folder's
 * mode.
 */
#pragma once

#include "testenv.h"
#include "unprivilegedfiles.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QtTest>

#include <optional>

// Print files that no output can be made for, each with the reason it gives. A read-only
// folder holds for a user, so as root the print runs as one (unprivileged()).
class UnstartableOutput
{
public:
    static void addRows()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a read-only folder") << "read-only folder";
        QTest::newRow("a loop of links") << "loop";
        QTest::newRow("a folder named like the file") << "folder";
        QTest::newRow("a missing folder") << "missing folder";
    }

    UnstartableOutput(const TestEnv &env, const QString &kind) : m_folder(env.path("locked"))
    {
        if (kind == QLatin1String("read-only folder")) {
            QDir().mkpath(m_folder);
            // Home and its parent must let others pass, or the unprivileged user cannot even reach
            // the folder; mode 0555 then denies writes to everyone.
            m_ok = UnprivilegedFiles::letOthersPass(QFileInfo(env.home()).path()) &&
                   UnprivilegedFiles::letOthersPass(env.home()) &&
                   ::chmod(QFile::encodeName(m_folder).constData(), 0555) == 0;
            m_path = m_folder + QStringLiteral("/out.pdf");
            m_reason = QStringLiteral("사용 권한이 없습니다");
            m_unprivileged = true;
        } else if (kind == QLatin1String("loop")) {
            m_path = env.path(QStringLiteral("out.pdf"));
            // The two links point at each other, so resolving either never ends.
            m_ok = QFile::link(env.path(QStringLiteral("again.pdf")), m_path) &&
                   QFile::link(m_path, env.path(QStringLiteral("again.pdf")));
            m_reason = QStringLiteral("링크가 순환하거나 너무 많이 이어져 있습니다");
        } else if (kind == QLatin1String("folder")) {
            m_path = env.path(QStringLiteral("out.pdf"));
            // A directory occupies the exact path the output file needs.
            m_ok = QDir().mkpath(m_path);
            m_reason = QStringLiteral("같은 이름의 폴더가 있습니다");
        } else {
            // Any kind not matched above also lands here; nothing is created, so m_ok stays true.
            m_path = env.path(QStringLiteral("no/such/out.pdf"));
            m_reason = QStringLiteral("경로를 찾을 수 없습니다");
        }
    }
    // Runs for every kind; where the folder was never made the chmod simply fails.
    ~UnstartableOutput() { ::chmod(QFile::encodeName(m_folder).constData(), 0755); }
    UnstartableOutput(const UnstartableOutput &) = delete;
    UnstartableOutput &operator=(const UnstartableOutput &) = delete;

    bool made() const { return m_ok; }
    QString path() const { return m_path; }
    QString reason() const { return m_reason; }
    // Runs print with a user's rights where the case needs them.
    template <typename Print> bool run(const Print &print) const
    {
        // Holding the object only in the read-only case keeps user rights for exactly the print
        // call.
        std::optional<UnprivilegedFiles> as;
        if (m_unprivileged)
            as.emplace();
        return print();
    }

private:
    QString m_folder;
    QString m_path;
    QString m_reason;
    bool m_ok = true;
    bool m_unprivileged = false;
};
