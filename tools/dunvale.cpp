// Dunvale.EXE [SERVERUP | AS | HDDAUTO]
// The backup program (the work is in dunvalerun.cpp). Every outcome is said in a box when
// there is a screen to show it on; the backup's path also goes to stdout, a failure to stderr.
// The server and after-sales backups need the makers' server, which this copy cannot reach.
#include "dunvalerun.h"
#include "fonts.h"
#include "qttranslation.h"
#include "startsignals.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    StartSignals::ignoreFileSizeLimit();
    // The program runs after the one that started it has closed: its box is all the user sees.
    const bool onScreen = Dunvale::hasScreen();
    std::unique_ptr<QCoreApplication> app;
    if (onScreen) {
        app = std::make_unique<QApplication>(argc, argv);
        Fonts::installSubstitutions();
        QtTranslation::installKorean();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    const Dunvale::Outcome outcome = Dunvale::run(QCoreApplication::arguments().mid(1));
    Dunvale::say(outcome, onScreen);
    return outcome.exitCode;
}
