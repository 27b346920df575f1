#include "core/StartupWarmer.h"

#include "core/ProgramPath.h"

#include <QFontDatabase>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <fontconfig/fontconfig.h>

namespace modMain {

namespace {

// Draws a line in the application's font, upright and italic. For each the
// font database looks up the fonts that stand in for missing characters (a
// fontconfig sort of every installed font) and keeps them for the process,
// so the main thread's first texts find them; the font engines themselves
// are made again there, as Qt keeps those per thread.
void findFallbackFonts() {
    QImage line(64, 16, QImage::Format_RGB32);
    QPainter painter(&line);
    QFont font;
    for (const bool italic : {false, true}) {
        font.setItalic(italic);
        painter.setFont(font);
        painter.drawText(0, 12, QStringLiteral("Loading"));
    }
}

} // namespace

StartupWarmer::StartupWarmer(std::function<void()> pictureSettled)
    : m_pictureSettled(std::move(pictureSettled)),
      m_thread([this, application = m_application.get_future()]() mutable { Run(std::move(application)); }) {}

StartupWarmer::~StartupWarmer() {
    Wait();
}

void StartupWarmer::ApplicationReady() {
    Release(true);
}

void StartupWarmer::Wait() {
    // A program that ends before its window (a later start that handed its files to the running one)
    // waits for none of the caches the window would have used.
    m_leaving = true;
    Release(false);
    if (m_thread.joinable())
        m_thread.join();
}

QString StartupWarmer::ProgramPath() {
    return m_programPath.get();
}

QImage StartupWarmer::SplashPicture() {
    return m_splash.get();
}

void StartupWarmer::Release(bool application) {
    if (m_released)
        return;
    m_released = true;
    m_application.set_value(application);
}

void StartupWarmer::settlePicture(QImage picture) {
    m_splashRead.set_value(std::move(picture));
    if (m_pictureSettled)
        m_pictureSettled();
}

void StartupWarmer::Run(std::future<bool> application) {
    // The folder first: the main thread needs it right after the application object.
    m_programPathFound.set_value(ResolveProgramPath());
    // fontconfig loads its configuration once per process, safely from any
    // thread; Qt's font database then finds it loaded.
    FcInit();
    if (!application.get()) {
        settlePicture(QImage());
        return;
    }
    // A program ending before its window shows no splash, and the work that waits for the picture
    // (reading icons and plug-ins ahead) is not begun.
    if (m_leaving) {
        m_splashRead.set_value(QImage());
        return;
    }
    // Read as the window paints it, so that showing it converts nothing.
    settlePicture(QImage(m_programPath.get() + QStringLiteral("images/splash.jpg"))
                      .convertToFormat(QImage::Format_RGB32));
    if (m_leaving)
        return;
    QFontDatabase::families();
    if (m_leaving)
        return;
    findFallbackFonts();
    if (m_leaving)
        return;
    // Last, as the main thread needs them last: the menu bar's own icon is read
    // by a reader that asks every image format plug-in whether it knows the
    // picture, so each is loaded here, after the picture and the fonts.
    QImageReader::supportedImageFormats();
}

} // namespace modMain
