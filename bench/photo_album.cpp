// The photo album wizard on a folder of 1,000 JPEG photos: the scan that
// reads each picture's size from its header and fills the list, and the
// album page written for all of them. The peer decodes every picture, as a
// scan that loads each one to measure it would.
#include "Dev/Plugins/PhotoAlbumWizard/PhotoAlbum.h"
#include "Dev/Plugins/common/PluginFile.h"
#include "bench/GuiBenchmarkMain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// 1,000 copies of one 1600x1200 photo-like JPEG (noise does not compress).
const QString& photoFolder() {
    static QTemporaryDir dir;
    static const QString folder = [] {
        QImage image(1600, 1200, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgb(x / 7 + random.bounded(40), y / 5 + random.bounded(40), random.bounded(256));
        }
        const QString first = dir.path() + QStringLiteral("/photo0000.jpg");
        image.save(first, "JPEG", 85);
        for (int i = 1; i < 1000; ++i)
            QFile::copy(first, dir.path() + QStringLiteral("/photo%1.jpg").arg(i, 4, 10, QChar(u'0')));
        return dir.path() + u'/';
    }();
    return folder;
}

void fill(QTreeWidget& list, const QList<PhotoAlbum::Photo>& photos) {
    list.clear();
    for (const PhotoAlbum::Photo& photo : photos)
        new QTreeWidgetItem(&list, {photo.name, photo.dimensions, photo.description});
    list.selectAll();
}

void BM_ScanAndFillList(benchmark::State& state) {
    const QString& folder = photoFolder();
    QTreeWidget list;
    for (auto _ : state)
        fill(list, PhotoAlbum::ScanFolder(folder));
}
BENCHMARK(BM_ScanAndFillList)->Unit(benchmark::kMillisecond);

void BM_DecodingScanPeer(benchmark::State& state) {
    const QString& folder = photoFolder();
    for (auto _ : state) {
        int widest = 0;
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            widest = std::max(widest, QImage(folder + name).width());
        benchmark::DoNotOptimize(widest);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DecodingScanPeer)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WriteAlbumPage(benchmark::State& state) {
    const QList<PhotoAlbum::Photo> photos = PhotoAlbum::ScanFolder(photoFolder());
    const QString page = photoFolder() + QStringLiteral("album.html");
    for (auto _ : state) {
        const QString text = PhotoAlbum::PageText(QStringLiteral("Photos"), 3, photos, true);
        benchmark::DoNotOptimize(PluginFile::WriteBytes(page, PhotoAlbum::PageBytes(text)));
    }
}
BENCHMARK(BM_WriteAlbumPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGuiBenchmarks(argc, argv);
}
