// Runs the window tests inside one application object, without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/qt/locale_info.h"

namespace {

// The program's windows never outlive its workspace; a test's do, when it ends with a window closed
// for good (its deletion waits for an event loop the test never runs) or one made without a parent.
// Each test ends with every window gone, as the program ends, so that no later test meets a window
// whose workspace has gone (a language change reaches every window).
class WindowsGoWithTheTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget()) w->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program does: the toolkit took the desktop's locale for the C library too, whose number
    // reading and writing the files rely on.
    avistrel::platform::keepPlainNumbersInTheCLibrary();
    QApplication::setApplicationName("Avistrel");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new WindowsGoWithTheTest);
    return RUN_ALL_TESTS();
}
