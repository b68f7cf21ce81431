// The program: installs the window services, reads the settings of the
// program folder and runs the start-up procedure.
#include "core/windows/frm_main.h"
#include "core/windows/startup.h"
#include "general_form/windows/frm_general.h"
#include "platform/base/app_paths.h"
#include "platform/base/messages.h"
#include "platform/base/settings.h"
#include "platform/report/fonts.h"
#include "platform/ui/window_fonts.h"
#include "platform/ui/qt_messages.h"
#include "platform/ui/window_services.h"
#include "special_forms/windows/frm_duo_proposal.h"
#include "special_forms/windows/frm_merge.h"
#include "special_forms/windows/frm_product_info.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The program ends where its windows say so (sign-in cancelled, menu
    // closed, an entry window's close box), not when a window happens to be
    // the last one open.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("corvane"));

    corvane::QtMessages messages;
    corvane::setMessages(&messages);
    corvane::installWindowServices();
    // Windows and documents name the Windows font families; free fonts serve them.
    corvane::installWindowFonts();
    corvane::setCurrentSettings(corvane::Settings::load(corvane::GetAppPath() + QStringLiteral("settings.ini")));
    corvane::frmGeneral::registerWithMainMenu();

    corvane::setMenuWindowOpener(corvane::MenuWindow::Merge,
                                 [](corvane::frmMain&) { corvane::frmMerge::showMergeForm(); });
    corvane::setMenuWindowOpener(corvane::MenuWindow::ProductInfo, [](corvane::frmMain& menu) {
        corvane::frmProductInfo browser(&menu);
        browser.exec();
    });

    corvane::setMenuWindowOpener(corvane::MenuWindow::DuoProposal, corvane::frmDuoProposal::openFromMenu);

    if (!corvane::Main()) {
        return 0;  // another copy is running
    }
    // Load the document fonts once the first window shows, while the user
    // signs in, rather than on the first print.
    QTimer::singleShot(0, [] { corvane::report::preloadDocumentFonts(); });
    return QApplication::exec();
}
