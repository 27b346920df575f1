// The button wizard's picture: a 400 x 100 button with three caption lines.
// The preview redraws it on every keystroke, and Finish draws it, writes the
// bitmap and compresses it to a JPEG: each should stay under 50 ms. The peer
// in the same run is Qt's own JPEG save of the plain template, the least any
// JPEG output can cost.
#include "Dev/Plugins/ButtonWizard/ButtonPicture.h"
#include "Dev/Plugins/ButtonWizard/JpegCompress.h"
#include "bench/GuiBenchmarkMain.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

namespace {

QImage Template() {
    QImage image(400, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, 100);
    gradient.setColorAt(0, QColor(0x8D, 0xB8, 0xF0));
    gradient.setColorAt(1, QColor(0x2A, 0x5C, 0xB0));
    painter.fillRect(image.rect(), gradient);
    return image;
}

ButtonPicture::Caption Caption() {
    ButtonPicture::Caption caption;
    caption.lineCount = 3;
    caption.lines = {QStringLiteral("Welcome to"), QStringLiteral("&Our Little"), QStringLiteral("Web Site")};
    return caption;
}

const QFont kFont = ButtonPicture::CaptionFont(QStringLiteral("DejaVu Sans"), 18, true, false);

void BM_RedrawPreview(benchmark::State& state) {
    const QImage templ = Template();
    for (auto _ : state)
        benchmark::DoNotOptimize(ButtonPicture::Render(templ, kFont, Caption()));
}
BENCHMARK(BM_RedrawPreview)->Unit(benchmark::kMillisecond);

void BM_RenderAndSaveJpeg(benchmark::State& state) {
    const QImage templ = Template();
    QTemporaryDir dir;
    const QString bmp = dir.filePath(QStringLiteral("~tqtemp.bmp"));
    const QString jpg = dir.filePath(QStringLiteral("button.jpg"));
    for (auto _ : state) {
        const QImage picture = ButtonPicture::Render(templ, kFont, Caption());
        if (!picture.save(bmp, "BMP") || tqlib::JpegCompress(bmp, jpg, 7342) != 0)
            state.SkipWithError("the JPEG was not written");
    }
}
BENCHMARK(BM_RenderAndSaveJpeg)->Unit(benchmark::kMillisecond);

void BM_PeerPlainJpegSave(benchmark::State& state) {
    const QImage templ = Template();
    QTemporaryDir dir;
    const QString jpg = dir.filePath(QStringLiteral("plain.jpg"));
    for (auto _ : state)
        benchmark::DoNotOptimize(templ.save(jpg, "JPG", tqlib::kJpegQuality));
}
BENCHMARK(BM_PeerPlainJpegSave)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGuiBenchmarks(argc, argv);
}
