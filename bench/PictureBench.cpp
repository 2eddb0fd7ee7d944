// A photo from a phone (10 megapixels, JPEG) shown on the person form: read, decoded, turned
// upright and drawn scaled into the picture box; then the repaints that follow, which draw the
// copy scaled the first time.
#include "PictureDecoder.h"
#include "QPainterSurface.h"
#include "ScaledPictureCache.h"
#include "document/CDib.h"
#include "platform/UiHost.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

class DecodingHost : public UiHost {
public:
    MsgResult MessageBox(const std::string&, MsgButtons, MsgIcon, const std::string&) override {
        return MsgResult::ok;
    }
    bool DecodePicture(const std::vector<uint8_t>& file, std::vector<uint8_t>& packed) override {
        return picture_decoder::Decode(file, packed);
    }
};

// Fonts need the application object; the surface selects a default font.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "kinfolio_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

// 3872 x 2592, a camera's 10 megapixels, with detail enough that the JPEG is not trivial.
const std::string& PhotoPath() {
    static const std::string path = [] {
        QImage photo(3872, 2592, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x)
                line[x] = qRgb((x * 7 + y) & 0xFF, (y * 3) & 0xFF, ((x ^ y) * 5) & 0xFF);
        }
        const QString file = QDir::temp().filePath(QStringLiteral("kinfolio-bench-photo.jpg"));
        photo.save(file, "JPG", 90);
        return file.toStdString();
    }();
    return path;
}

// The form's picture box at its template size, in a window-sized image.
constexpr SurfaceRect kBox{300, 6, 620, 206};

void Paint(const CDib& dib, ScaledPictureCache& cache, QImage& window) {
    QPainter painter(&window);
    QPainterSurface surface(painter, 96, 96, window.width(), window.height());
    surface.SetPictureCache(&cache);
    dib.DrawScaledNoEnlarge(surface, kBox);
}

void BM_PhotoShownOnTheForm(benchmark::State& state) {
    EnsureApplication();
    const std::string& path = PhotoPath();
    DecodingHost host;
    QImage window(640, 480, QImage::Format_RGB32);
    for (auto _ : state) {
        CDib dib;
        ScaledPictureCache cache;
        if (!dib.Load(path, host))
            state.SkipWithError("the photo did not load");
        Paint(dib, cache, window);
        benchmark::DoNotOptimize(window.constBits());
    }
}
BENCHMARK(BM_PhotoShownOnTheForm)->Unit(benchmark::kMillisecond);

void BM_PhotoRepainted(benchmark::State& state) {
    EnsureApplication();
    DecodingHost host;
    CDib dib;
    ScaledPictureCache cache;
    QImage window(640, 480, QImage::Format_RGB32);
    if (!dib.Load(PhotoPath(), host))
        state.SkipWithError("the photo did not load");
    Paint(dib, cache, window);
    for (auto _ : state) {
        Paint(dib, cache, window);
        benchmark::DoNotOptimize(window.constBits());
    }
}
BENCHMARK(BM_PhotoRepainted)->Unit(benchmark::kMicrosecond);

} // namespace
