// Entry point of the main program. Start-up proper lands with the start-up
// work; until then a window says what this build is.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(
        QStringLiteral("Tamvex 4.0 is being built: the main window arrives with the start-up work."));
    window.setWindowTitle(QStringLiteral("Tamvex 4.0"));
    window.setMargin(24);
    window.show();
    return app.exec();
}
