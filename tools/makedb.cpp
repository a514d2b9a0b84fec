// makedb <schema.sql> <database file> [<password>]
// Makes a shipped database when it is missing; leaves an existing one alone. Without a
// password the file is not encrypted (the postal-code database).
#include "dbbuilder.h"
#include "startsignals.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    StartSignals::ignoreFileSizeLimit();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 4) {
        std::fprintf(stderr, "usage: makedb <schema.sql> <database file> [<password>]\n");
        return 2;
    }
    QString error;
    switch (DbBuilder::build(args[1], args[2], args.value(3), &error)) {
    case DbBuilder::Result::Created:
        std::printf("makedb: made %s\n", qPrintable(args[2]));
        return 0;
    case DbBuilder::Result::AlreadyThere:
        return 0;
    case DbBuilder::Result::Failed:
        break;
    }
    std::fprintf(stderr, "makedb: %s\n", qPrintable(error));
    return 1;
}
