#pragma once

#include <QString>

#include <functional>

class QPrinter;

// Prints so that a document counts as printed only when it is whole where the printer sends it.
//
// Qt's PDF writer, which is also what every CUPS queue gets, reports no failed write, not even
// the last one when the document closes: on a full disk QPainter::end() answers true and leaves
// a file cut short. A document for a file is therefore drawn into a temporary file beside it,
// read back, and put in place only when it holds the whole document; otherwise it is removed
// and a file that was there before stays as it was. The new file keeps the old one's rights
// (AtomicFile), and what killed prints left beside it goes first. A file name that names a
// device (a FIFO or a character device, not a regular file) gets the document from a temporary
// file of the temporary folder, every write checked; a device that takes nothing for a few
// seconds (a FIFO that no one reads) fails the document. A file that the user may write in a
// folder that the user may not gets it the same way, written in place, its room asked for
// first.
//
// A queue (no output file) gets the document from Qt, which spools it to CUPS and drops CUPS's
// answer: for a queue only a failed start or page can be known here.
class PrintOutput
{
public:
    explicit PrintOutput(QPrinter *printer);
    PrintOutput(const PrintOutput &) = delete;
    PrintOutput &operator=(const PrintOutput &) = delete;

    // Runs draw, which begins a QPainter on the printer, draws, ends the painter and answers
    // whether the document came to its end. True when it did and reached the printer's target
    // whole. False when the output could not be made (started() is false: draw never ran),
    // when draw answered false (it says why itself), or when the document did not reach its
    // target whole (error() says why, and nothing of it is left). After a document for a file
    // or a device that failed, a PDF printer gets a new writer, so that the next one is written.
    bool run(const std::function<bool()> &draw);

    bool started() const { return m_started; }
    // Why the document did not reach its target; "" when draw failed or all went well.
    QString error() const { return m_error; }
    // Why the output could not be made, or, inside draw after a begin() or newPage() that
    // failed, why the output stopped (a full disk); "" when the output does not tell.
    QString stopReason() const;
    // what, followed by stopReason() on a line of its own when there is one.
    QString explained(const QString &what) const { return withReason(what, stopReason()); }
    static QString withReason(const QString &what, const QString &reason);
    // The file or the queue the printer sends to, for messages.
    QString target() const { return m_target; }

    // A print job's name in the queue (and a PDF's title) from what it prints: the title
    // on one line, bounded to what a queue takes, or fallback when the title is blank.
    static QString jobName(const QString &title, const QString &fallback);

private:
    bool runIntoFile(const std::function<bool()> &draw);
    // Draws into a temporary file of the temporary folder and writes it into into, a regular
    // file open for writing, or (into < 0) into the device at m_file.
    bool runElsewhere(const std::function<bool()> &draw, int into);
    bool drawInto(const QString &file, const std::function<bool()> &draw);
    void fail(const QString &reason);

    QPrinter *m_printer;
    QString m_target;      // as the printer names it
    QString m_file;        // the file the document goes to; "" for a queue
    QString m_temp;        // where the document is being drawn
    QString m_startReason; // why the output could not be made
    QString m_error;
    bool m_started = false;
};
