#pragma once

#include "gridprintengine.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

// Prints to a PDF and reads it back with poppler-utils.
namespace PdfRead {

inline QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// 0 when the file is no PDF.
inline int pages(const QString &file)
{
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run("pdfinfo", {file}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The text of one page (0: all pages), in reading order.
inline QString text(const QString &file, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    return run("pdftotext", args << file << "-");
}

// Points the grid's printer at a PDF file; answers the file.
inline QString printTo(const QString &file)
{
    QPrinter *pr = GridPrintEngine::instance()->printer();
    pr->setOutputFormat(QPrinter::PdfFormat);
    pr->setOutputFileName(file);
    return file;
}

} // namespace PdfRead
