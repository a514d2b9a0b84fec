#include "fonts.h"
#include "frmmain.h"
#include "modmain.h"
#include "qttranslation.h"
#include "startsignals.h"

#include <QApplication>

namespace {

// The program's main window; closing it ends the program.
QWidget *makeFrmMain()
{
    auto *window = new FrmMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

} // namespace

int main(int argc, char *argv[])
{
    StartSignals::ignoreFileSizeLimit();
    QApplication app(argc, argv);
    // No applicationDisplayName: it would be appended to every window title, and the
    // second-copy box must have none.
    Fonts::installSubstitutions();
    QtTranslation::installKorean();
    SetMainWindowFactory(makeFrmMain);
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
