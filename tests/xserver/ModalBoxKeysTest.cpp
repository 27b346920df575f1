// Keys typed on a real X server right behind a command that opens a modal
// box or a new window: the server sends them to the window that has the
// keyboard, the window behind until the new one takes it, and the new one
// gets them, in order, once each.
#include "core/Dialogs.h"
#include "core/ProgramPath.h"
#include "core/StyleExchange.h"
#include "platform/UiSeam.h"
#include "platform/WindowedProgram.h"
#include "tests/support/TestEnvironment.h"
#include "tests/xserver/Typist.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

using xservertest::Typist;

// Longer than the typist's pause between keys: the keys behind the command's
// key come while the command works, before its box shows.
constexpr unsigned long kWorkBeforeTheBoxMs = 150;

// An active window whose line box has the keyboard, with a command on a key
// that works a while and then opens a box; a box the keys never close is
// given up at the end of the suite's wait.
struct WindowWithACommand {
    QWidget window;
    QLineEdit* behind = new QLineEdit;
    QLineEdit* below = new QLineEdit;
    bool givenUp = false;

    ::testing::AssertionResult Activate() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(behind);
        layout->addSpacing(80);
        layout->addWidget(below);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window, testenv::kWaitMs))
            return ::testing::AssertionFailure() << "the window never became active";
        behind->setFocus();
        return ::testing::AssertionSuccess();
    }
    void Command(QKeyCombination key, std::function<void()> openBox) {
        auto* command = new QAction(&window);
        command->setShortcut(key);
        window.addAction(command);
        QObject::connect(command, &QAction::triggered, [this, openBox = std::move(openBox)] {
            QTimer giveUp;
            giveUp.setSingleShot(true);
            QObject::connect(&giveUp, &QTimer::timeout, [this] {
                givenUp = true;
                if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    box->reject();
            });
            giveUp.start(testenv::kWaitMs);
            QThread::msleep(kWorkBeforeTheBoxMs);
            openBox();
        });
    }
    // Types `keys` (xdotool's names) `delayMs` apart while the program goes
    // on, or while it handles nothing (it then reads them all at once with
    // the command's key), and waits until the command's box has come and
    // gone.
    ::testing::AssertionResult Type(const QStringList& keys, int delayMs,
                                    const std::function<bool()>& answered, bool readTogether = false) {
        Typist typist;
        const QStringList commands =
            QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(delayMs)} + keys;
        if (readTogether)
            typist.CommandsNow(commands);
        else
            typist.StartCommands(commands);
        if (!QTest::qWaitFor([&] { return !typist.Running() && answered(); }, testenv::kWaitMs * 2))
            return ::testing::AssertionFailure() << "the box never came and went";
        return typist.Succeeded() ? ::testing::AssertionSuccess()
                                  : ::testing::AssertionFailure() << typist.Error();
    }
    // Types the command's key and "Hey 2", Enter, 20 ms apart while the
    // program handles nothing, so that they are read together, and waits
    // until `arrived` holds or the line box behind has taken text.
    ::testing::AssertionResult TypeHeyBehindTheCommand(const std::function<bool()>& arrived) {
        Typist typist;
        if (!typist.CommandsNow(QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                            QStringLiteral("20"), QStringLiteral("ctrl+t")} +
                                QStringLiteral("H e y space 2 Return").split(QLatin1Char(' '))))
            return ::testing::AssertionFailure() << typist.Error();
        const bool came =
            QTest::qWaitFor([&] { return arrived() || !behind->text().isEmpty(); }, testenv::kWaitMs);
        QTest::qWait(100);
        return came ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "nothing arrived";
    }
};

// The desktop's opener as the tests have it: a file is opened by a program
// of its own, the typing window, whose process the caller never learns.
class TypingWindowOpener : public QObject {
    Q_OBJECT
public:
    TypingWindowOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~TypingWindowOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
public slots:
    void open(const QUrl& url) {
        QProcess::startDetached(QStringLiteral(TAMVEX_TYPING_WINDOW), {url.toLocalFile()});
    }
};

} // namespace

// Escape typed right behind the key that opens the Open box closes the box.
TEST(ModalBoxKeys, EscapeTypedBehindTheOpenCommandClosesTheBox) {
    WindowWithACommand t;
    std::optional<bool> opened;
    t.Command(Qt::CTRL | Qt::Key_O, [&] {
        QFileDialog box(&t.window, QStringLiteral("Open"));
        box.setOption(QFileDialog::DontUseNativeDialog);
        opened = box.exec() == QDialog::Accepted;
    });
    ASSERT_TRUE(t.Activate());
    ASSERT_TRUE(
        t.Type({QStringLiteral("ctrl+o"), QStringLiteral("Escape")}, 30, [&] { return opened.has_value(); }));
    EXPECT_FALSE(t.givenUp) << "Escape never reached the box";
    EXPECT_EQ(opened, std::optional<bool>(false));
    EXPECT_EQ(t.behind->text().toStdString(), "");
}

// A name typed right behind Save As, at 10 to 30 ms a key, arrives whole in
// the box's name field, and Enter at its end saves under it; the window
// behind gets none of it.
TEST(ModalBoxKeys, ANameTypedBehindSaveAsArrivesWhole) {
    for (const int delayMs : {10, 20, 30}) {
        SCOPED_TRACE(delayMs);
        WindowWithACommand t;
        const QString folder = testenv::makeTempDir(QStringLiteral("saveas"));
        std::optional<QString> saved;
        t.Command(Qt::CTRL | Qt::SHIFT | Qt::Key_S, [&] {
            QFileDialog box(&t.window, QStringLiteral("Save As"), folder);
            box.setOption(QFileDialog::DontUseNativeDialog);
            box.setAcceptMode(QFileDialog::AcceptSave);
            box.setDefaultSuffix(QStringLiteral("html"));
            saved = box.exec() == QDialog::Accepted ? box.selectedFiles().value(0) : QString();
        });
        ASSERT_TRUE(t.Activate());
        QStringList keys{QStringLiteral("ctrl+shift+s")};
        for (const QChar c : QStringLiteral("gr33n"))
            keys << QString(c);
        keys << QStringLiteral("Return");
        ASSERT_TRUE(t.Type(keys, delayMs, [&] { return saved.has_value(); }));
        EXPECT_FALSE(t.givenUp) << "Enter never reached the box";
        EXPECT_EQ(saved.value_or(QString()).toStdString(),
                  QDir(folder).filePath(QStringLiteral("gr33n.html")).toStdString());
        EXPECT_EQ(t.behind->text().toStdString(), "");
    }
}

// Keys and clicks the program reads in one go while it was busy keep the
// order typed: each key lands in the box it was typed into, before or after
// the click, and a box a command among them opens takes the keys between
// its opening and its closing, no others.
TEST(ModalBoxKeys, KeysAndAClickReadTogetherLandWhereTheyWereTyped) {
    struct Case {
        const char* name;
        QStringList before;
        QStringList after;
        const char* behind;
        const char* below;
        const char* inTheBox;
    };
    // xdotool's key names, 10 ms apart.
    const auto keys = [](const char* names) {
        return QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("10")} +
               QString::fromLatin1(names).split(QLatin1Char(' '));
    };
    const Case cases[] = {
        {"keys, a click, keys", keys("a b c d"), keys("X Y"), "abcd", "XY", nullptr},
        {"keys, a click, keys, a box opened and closed by keys, keys", keys("a b"),
         keys("c d ctrl+o q z Escape X Y"), "ab", "cdXY", "qz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowWithACommand t;
        std::optional<QString> typedInTheBox;
        t.Command(Qt::CTRL | Qt::Key_O, [&] {
            QDialog box(&t.window);
            auto* field = new QLineEdit(&box);
            field->setFocus();
            box.exec();
            typedInTheBox = field->text();
        });
        ASSERT_TRUE(t.Activate());
        const QPoint onBelow = t.below->mapToGlobal(t.below->rect().center());
        Typist typist;
        ASSERT_TRUE(typist.CommandsNow(c.before +
                                       QStringList{QStringLiteral("mousemove"), QString::number(onBelow.x()),
                                                   QString::number(onBelow.y()), QStringLiteral("click"),
                                                   QStringLiteral("1")} +
                                       c.after))
            << typist.Error();
        const bool boxDone =
            !c.inTheBox || QTest::qWaitFor([&] { return typedInTheBox.has_value(); }, testenv::kWaitMs);
        QTest::qWaitFor([&] { return t.below->text().endsWith(QLatin1String("XY")); }, testenv::kWaitMs);
        EXPECT_TRUE(boxDone);
        EXPECT_FALSE(t.givenUp) << "the box was never closed";
        EXPECT_EQ(t.behind->text().toStdString(), c.behind);
        EXPECT_EQ(t.below->text().toStdString(), c.below);
        if (c.inTheBox)
            EXPECT_EQ(typedInTheBox.value_or(QString()).toStdString(), c.inTheBox);
    }
}

// A question answered by its key typed before the question shows: the
// answer is the key's, the window behind gets nothing.
TEST(ModalBoxKeys, AQuestionIsAnsweredByAKeyTypedBeforeItShows) {
    struct Case {
        const char* key;
        int answer;
    };
    for (const Case& c : {Case{"n", QMessageBox::No}, Case{"y", QMessageBox::Yes}}) {
        SCOPED_TRACE(c.key);
        WindowWithACommand t;
        std::optional<int> answer;
        t.Command(Qt::CTRL | Qt::Key_W, [&] {
            answer = QMessageBox::question(&t.window, QStringLiteral("Close"),
                                           QStringLiteral("Save the changes?"));
        });
        ASSERT_TRUE(t.Activate());
        ASSERT_TRUE(t.Type({QStringLiteral("ctrl+w"), QString::fromLatin1(c.key)}, 20,
                           [&] { return answer.has_value(); }));
        EXPECT_FALSE(t.givenUp) << "the key never reached the question";
        EXPECT_EQ(answer.value_or(0), c.answer);
        EXPECT_EQ(t.behind->text().toStdString(), "");
    }
}

// The program's own boxes (through its seam, which shows a box and waits for
// the keyboard before the box takes keys), where the program was busy while
// the keys came and reads them all at once with the command's key: those
// behind it reach the box it opens, in order.
TEST(ModalBoxKeys, KeysReadTogetherWithTheCommandsKeyReachTheBoxItOpens) {
    const QString folder = testenv::makeTempDir(QStringLiteral("together"));
    struct Case {
        const char* name;
        QStringList keys;
        std::function<QString(QWidget&)> openBox;
        QString expected;
    };
    const auto fileBox = [&](int mode) {
        return [&folder, mode](QWidget& owner) {
            QString name = folder + QStringLiteral("/");
            return modMain::ShowFileDialog(mode | modMain::fdWebDocuments, name, QStringLiteral("html"), 0,
                                           QString(), &owner)
                       ? name
                       : QStringLiteral("closed");
        };
    };
    const Case cases[] = {
        {"Escape closes the Open box",
         {QStringLiteral("ctrl+o"), QStringLiteral("Escape")},
         fileBox(modMain::fdOpen),
         QStringLiteral("closed")},
        {"a name goes whole into Save As",
         {QStringLiteral("ctrl+o"), QStringLiteral("g"), QStringLiteral("r"), QStringLiteral("3"),
          QStringLiteral("3"), QStringLiteral("n"), QStringLiteral("Return")},
         fileBox(modMain::fdSaveAs),
         QDir(folder).filePath(QStringLiteral("gr33n.html"))},
        {"n answers No",
         {QStringLiteral("ctrl+o"), QStringLiteral("n")},
         [](QWidget&) {
             return QString::number(platform::MsgBox(QStringLiteral("Save the changes?"), platform::vbYesNo));
         },
         QString::number(platform::vbNo)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowWithACommand t;
        std::optional<QString> result;
        t.Command(Qt::CTRL | Qt::Key_O, [&] { result = c.openBox(t.window); });
        ASSERT_TRUE(t.Activate());
        ASSERT_TRUE(t.Type(
            c.keys, 20, [&] { return result.has_value(); }, true));
        EXPECT_FALSE(t.givenUp) << "the keys never reached the box";
        EXPECT_EQ(result.value_or(QString()).toStdString(), c.expected.toStdString());
        EXPECT_EQ(t.behind->text().toStdString(), "");
    }
}

// A box that blocks nothing (Find), opened by a command through the seam,
// where the keys behind the command's key were read with it: they go into
// the box, in order, not into the window behind.
TEST(ModalBoxKeys, TextReadWithTheKeyThatOpensABoxBlockingNothingGoesIntoIt) {
    WindowWithACommand t;
    QDialog box(&t.window);
    auto* field = new QLineEdit(&box);
    (new QVBoxLayout(&box))->addWidget(field);
    t.Command(Qt::CTRL | Qt::Key_F, [&] { platform::ShowBeforeKeysBehind(box); });
    ASSERT_TRUE(t.Activate());
    Typist typist;
    ASSERT_TRUE(typist.CommandsNow({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20"),
                                    QStringLiteral("ctrl+f"), QStringLiteral("h"), QStringLiteral("e"),
                                    QStringLiteral("l"), QStringLiteral("l"), QStringLiteral("o")}))
        << typist.Error();
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->text().size() >= 5 || !t.behind->text().isEmpty(); },
                                testenv::kWaitMs));
    QTest::qWait(100);
    EXPECT_EQ(field->text().toStdString(), "hello");
    EXPECT_EQ(t.behind->text().toStdString(), "");
}

// A command that opens a window blocking nothing (a results window, a tool
// window) with a plain show, where the keys behind the command's key were
// read with it: the window takes the keyboard and they go into it, those
// typed before the command stay behind; a window shown without the
// keyboard, or closed at once, leaves every key where it was typed, once;
// a click before the window has the keyboard sends the keys before it where
// they were typed, and those after it where it puts the keyboard.
TEST(ModalBoxKeys, KeysReadWithTheKeyThatOpensAWindowGoWhereTheKeyboardGoes) {
    struct Case {
        const char* name;
        Qt::WindowType type;
        std::function<void(QWidget&)> show;
        // xdotool's key names, 20 ms apart; "click" clicks the box below.
        const char* keys;
        const char* behind;
        const char* below;
        const char* inTheWindow;
    };
    const auto plain = [](QWidget& window) { window.show(); };
    const auto withoutTheKeyboard = [](QWidget& window) {
        window.setAttribute(Qt::WA_ShowWithoutActivating);
        window.show();
    };
    const auto closedAtOnce = [](QWidget& window) {
        window.show();
        window.close();
    };
    const Case cases[] = {
        {"a window", Qt::Window, plain, "ctrl+t h e l l o", "", "", "hello"},
        {"a tool window, keys before the command", Qt::Tool, plain, "a b ctrl+t c d", "ab", "", "cd"},
        {"a window shown without the keyboard", Qt::Window, withoutTheKeyboard, "ctrl+t h e l l o", "hello",
         "", ""},
        {"a window closed at once", Qt::Tool, closedAtOnce, "ctrl+t h e l l o", "hello", "", ""},
        {"a click before the window has the keyboard", Qt::Tool, plain, "a ctrl+t c d click X Y", "acd", "XY",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowWithACommand t;
        QWidget opened(&t.window, c.type);
        auto* field = new QLineEdit(&opened);
        (new QVBoxLayout(&opened))->addWidget(field);
        field->setFocus();
        t.Command(Qt::CTRL | Qt::Key_T, [&] { c.show(opened); });
        ASSERT_TRUE(t.Activate());
        const QPoint onBelow = t.below->mapToGlobal(t.below->rect().center());
        const QStringList keys{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")};
        QStringList commands = keys;
        for (const QString& key : QString::fromLatin1(c.keys).split(QLatin1Char(' ')))
            commands << (key != QLatin1String("click")
                             ? QStringList{key}
                             : QStringList{QStringLiteral("mousemove"), QString::number(onBelow.x()),
                                           QString::number(onBelow.y()), QStringLiteral("click"),
                                           QStringLiteral("1")} +
                                   keys);
        Typist typist;
        ASSERT_TRUE(typist.CommandsNow(commands)) << typist.Error();
        const qsizetype typed =
            qsizetype(std::strlen(c.behind) + std::strlen(c.below) + std::strlen(c.inTheWindow));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return t.behind->text().size() + t.below->text().size() + field->text().size() >= typed; },
            testenv::kWaitMs));
        QTest::qWait(100);
        EXPECT_EQ(t.behind->text().toStdString(), c.behind);
        EXPECT_EQ(t.below->text().toStdString(), c.below);
        EXPECT_EQ(field->text().toStdString(), c.inTheWindow);
    }
}

// A command that starts another program whose window takes the keyboard,
// where the keys behind the command's key were read with it: they reach
// that program's window in order, capitals and all, once it has the
// keyboard; the window behind gets none of them. So too for a file opened
// with the desktop's program for it, which the command cannot name.
TEST(ModalBoxKeys, KeysReadWithTheKeyThatStartsAProgramReachItsWindow) {
    struct Case {
        const char* name;
        std::function<bool(const QString& typed)> start;
    };
    const Case cases[] = {
        {"a program started",
         [](const QString& typed) {
             return platform::StartWindowedProgram(QStringLiteral(TAMVEX_TYPING_WINDOW), {typed});
         }},
        {"a file opened by the desktop",
         [](const QString& typed) { return platform::OpenWithTheDesktop(QUrl::fromLocalFile(typed)); }},
    };
    TypingWindowOpener opener;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowWithACommand t;
        // A folder of the case's own: one test's folders of one name are one folder.
        const QString typed = testenv::makeTempDir(QLatin1String(c.name)) + QStringLiteral("/typed.txt");
        std::optional<bool> started;
        t.Command(Qt::CTRL | Qt::Key_T, [&] { started = c.start(typed); });
        ASSERT_TRUE(t.Activate());
        EXPECT_TRUE(t.TypeHeyBehindTheCommand([&] { return QFileInfo::exists(typed); }));
        EXPECT_EQ(started, std::optional<bool>(true));
        EXPECT_EQ(testenv::readFile(typed).toStdString(), "Hey 2");
        EXPECT_EQ(t.behind->text().toStdString(), "");
    }
}

// A STYLE value sent to the style-sheet editor (a stand-in: a program whose
// window writes the line typed into it to the exchange file): the keys read
// with the command's key reach the editor's window, the window behind has
// its turns while the editor is open, and the value typed comes back.
TEST(ModalBoxKeys, KeysTypedBehindAStyleEditReachTheEditorAndItsValueComesBack) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    const QString exchange = StyleExchange::OfRunningProgram({}).ExchangeFile();
    const QString folder = testenv::makeTempDir(QStringLiteral("style editor")) + QStringLiteral("/");
    ASSERT_TRUE(
        testenv::writeFile(folder + QStringLiteral("tqstyleeditor"),
                           "#!/bin/sh\nexec '" TAMVEX_TYPING_WINDOW "' '" + exchange.toUtf8() + "'\n"));
    QFile::setPermissions(folder + QStringLiteral("tqstyleeditor"), QFile::ReadOwner | QFile::ExeOwner);
    WindowWithACommand t;
    std::optional<QString> edited;
    t.Command(Qt::CTRL | Qt::Key_T, [&] {
        StyleExchange::OfRunningProgram([](const QString&) {}, folder)
            .EditStyle(QStringLiteral("color: red"), t.window, [&](const QString& value) { edited = value; });
    });
    int turnsWhileOpen = 0;
    QTimer turns;
    QObject::connect(&turns, &QTimer::timeout, [&] { turnsWhileOpen += StyleExchange::Editing() ? 1 : 0; });
    turns.start(10);
    ASSERT_TRUE(t.Activate());
    EXPECT_TRUE(t.TypeHeyBehindTheCommand([&] { return edited.has_value(); }));
    EXPECT_EQ(edited, std::optional<QString>(QStringLiteral("Hey 2")));
    EXPECT_EQ(t.behind->text().toStdString(), "");
    EXPECT_GT(turnsWhileOpen, 0) << "the window behind was held while the editor was open";
}

#include "ModalBoxKeysTest.moc"
