#include "fonts.h"
#include "modmain.h"
#include "qttranslation.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // No applicationDisplayName: it would be appended to every window title, and the
    // second-copy box must have none.
    Fonts::installSubstitutions();
    QtTranslation::installKorean();
    switch (Main()) {
    case StartupResult::Stopped:
        return 1;
    case StartupResult::Done:
        return 0;
    case StartupResult::Running:
        break;
    }
    return app.exec();
}
