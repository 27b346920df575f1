// A program of its own with one window whose line box takes what is typed:
// it takes the keyboard once shown (there is no window manager to give it)
// and, at Enter, writes the line to the file named on its command line and
// ends. It gives up unanswered after the suite's wait.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

namespace {

constexpr int kGiveUpMs = 60000;

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2)
        return 2;
    QLineEdit line;
    QObject::connect(&line, &QLineEdit::returnPressed, [&] {
        QFile file(arguments.at(1));
        if (file.open(QIODevice::WriteOnly))
            file.write(line.text().toUtf8());
        file.close();
        QApplication::quit();
    });
    line.show();
    line.activateWindow();
    QTimer::singleShot(kGiveUpMs, &application, &QApplication::quit);
    return QApplication::exec();
}
