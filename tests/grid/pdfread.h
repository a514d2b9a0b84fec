#pragma once

#include "gridprintengine.h"
#include "testuiseam.h"

#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QTextDocumentFragment>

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

struct Word
{
    QString text;
    QRectF box; // in points, from the page's top left
};

// The words of one page with their boxes.
inline QList<Word> words(const QString &file, int page)
{
    const QString html =
        run("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), file, "-"});
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> out;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QPointF a(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF b(m.captured(3).toDouble(), m.captured(4).toDouble());
        out.append({QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText(), QRectF(a, b)});
    }
    return out;
}

// Points the grid's printer at a PDF file; answers the file.
inline QString printTo(const QString &file)
{
    QPrinter *pr = GridPrintEngine::instance()->printer();
    pr->setOutputFormat(QPrinter::PdfFormat);
    pr->setOutputFileName(file);
    return file;
}

// What the grid's print engine and the boxes said of the last print, for a check that fails.
inline QString told(const TestUiSeam &ui)
{
    static const char *const outcomes[] = {"printed", "no pages", "not started", "refused", "failed"};
    const GridPrintEngine *e = GridPrintEngine::instance();
    QStringList boxes;
    for (const TestUiSeam::Box &b : ui.boxes)
        boxes << QString(b.request.text).replace("\r\n", " / ");
    return QStringLiteral("outcome: %1; failure: '%2'; boxes: '%3'")
        .arg(QLatin1String(outcomes[int(e->outcome())]), QString(e->failure()).replace("\r\n", " / "),
             boxes.join("' '"));
}

} // namespace PdfRead
