// Main of every test program: gives the process a private home before Qt
// starts, then runs the GoogleTest cases inside a QApplication.
#include "TestEnvironment.h"
#ifndef TAMVEX_TEST_WITHOUT_ENGINE
#include "core/WebEngineModule.h"
#include "core/WebSurfaceMakers.h"
#include "documents/HTMLEditor.h"
#endif
#ifdef TAMVEX_TEST_ON_X_SERVER
#include "tests/support/XServerOfItsOwn.h"
#endif
#include "projects/shared/OnlineProbe.h"
#include "projects/shared/clsInternetConnection.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

static void pointHomeAtTempDir() {
    const QString home = testenv::homeDir();
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TAMVEX_HOME"}) {
        const QString dir = home + "/" + QString::fromLatin1(var).toLower();
        QDir().mkpath(dir);
        qputenv(var, dir.toLocal8Bit());
    }
    qputenv("HOME", home.toLocal8Bit());
    // The single-instance lock and socket live here: private, as a session's is.
    const QString runtime = home + "/xdg_runtime_dir";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The tests run as root, where the web engine starts only without its sandbox.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

// Tests reach nothing beyond 127.0.0.1: a connection that would need the
// online test finds the machine offline instead of probing a public site.
class NoOutsideProbe : public OnlineProbe {
public:
    unsigned connectedState(bool& connected) override {
        connected = false;
        return 0;
    }
    bool probePublicAddress(const QString&) override { return false; }
    void autodial() override {}
};

// Each test starts with settings and a data folder of its own (the kept
// work, the data files a test damages or adds records to, the files the
// program tells of once a run), as when each runs in a process of its own:
// tests run one after another in one process find none of them changed by
// an earlier one.
class OwnFoldersForEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        const QString own = testenv::makeTempDir(QStringLiteral("own folders"));
        for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "TAMVEX_HOME"}) {
            const QString dir = own + "/" + QString::fromLatin1(var).toLower();
            QDir().mkpath(dir);
            qputenv(var, dir.toLocal8Bit());
        }
    }
    // A call a test queued for the application and that has not run yet
    // would run in the next test, on the finished test's objects.
    void OnTestEnd(const ::testing::TestInfo&) override {
        QCoreApplication::removePostedEvents(qApp, QEvent::MetaCall);
    }
};

int main(int argc, char** argv) {
    pointHomeAtTempDir();
    clsInternetConnection::SetDefaultOnlineProbe(std::make_shared<NoOutsideProbe>());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new OwnFoldersForEachTest);
#ifdef TAMVEX_TEST_ON_X_SERVER
    // Listing the tests needs no window system.
    std::unique_ptr<testenv::XServerOfItsOwn> xServer;
    if (!GTEST_FLAG_GET(list_tests)) {
        xServer = std::make_unique<testenv::XServerOfItsOwn>();
        if (xServer->Display().isEmpty()) {
            fprintf(stderr, "%s\n", qPrintable(xServer->Error()));
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
#endif
#ifdef TAMVEX_TEST_WITHOUT_ENGINE
    QApplication app(argc, argv);
#else
    // The web engine that shows previews shares its drawing contexts with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The tests link the web engine's surfaces into themselves.
    WebEngineModule::UseLinked(tqWebSurfaceMakers());
#endif
    return RUN_ALL_TESTS();
}
