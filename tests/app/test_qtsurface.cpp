#include "DibImage.h"
#include "QPainterSurface.h"
#include "document/CKinfolioDoc.h"
#include "platform/Clock.h"
#include "platform/UiHost.h"
#include "reports/CReport.h"

#include <QPdfWriter>
#include <QTemporaryDir>

#include <QFontInfo>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A page image of the given size in pixels at the given resolution, white.
QImage Page(int width, int height, int dpi) {
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    return image;
}

void Put16(std::vector<uint8_t>& v, size_t at, uint16_t x) {
    v[at] = uint8_t(x);
    v[at + 1] = uint8_t(x >> 8);
}
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i)
        v[at + i] = uint8_t(x >> (8 * i));
}

// A 2 x 2 picture, stored bottom-up: top row red, green; bottom row blue, white.
std::vector<uint8_t> Dib8Bit() {
    std::vector<uint8_t> v(40 + 4 * 4 + 2 * 4, 0);
    Put32(v, 0, 40);
    Put32(v, 4, 2);
    Put32(v, 8, 2);
    Put16(v, 12, 1);
    Put16(v, 14, 8);
    Put32(v, 32, 4); // four colours used
    const uint8_t table[4][4] = {
        {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {255, 255, 255, 0}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            v[40 + 4 * i + j] = table[i][j];
    size_t bits = 56;
    v[bits + 0] = 2; // bottom row: blue, white
    v[bits + 1] = 3;
    v[bits + 4] = 0; // top row: red, green
    v[bits + 5] = 1;
    return v;
}

// The same picture stored top-down: a negative height, the top row first.
std::vector<uint8_t> Dib8BitTopDown() {
    std::vector<uint8_t> v = Dib8Bit();
    Put32(v, 8, uint32_t(-2));
    std::swap_ranges(v.begin() + 56, v.begin() + 60, v.begin() + 60);
    return v;
}

// The same picture in the 12-byte core form, 24 bits a pixel.
std::vector<uint8_t> DibCore24() {
    std::vector<uint8_t> v(12 + 2 * 8, 0);
    Put32(v, 0, 12);
    Put16(v, 4, 2);
    Put16(v, 6, 2);
    Put16(v, 8, 1);
    Put16(v, 10, 24);
    const uint8_t rows[2][6] = {{255, 0, 0, 255, 255, 255}, {0, 0, 255, 0, 255, 0}}; // BGR
    for (int r = 0; r < 2; ++r)
        for (int j = 0; j < 6; ++j)
            v[12 + 8 * r + j] = rows[r][j];
    return v;
}

bool IsDark(QRgb c) {
    return qGray(c) < 128;
}

class SilentHost : public UiHost {
public:
    MsgResult MessageBox(const std::string&, MsgButtons, MsgIcon, const std::string&) override {
        return MsgResult::ok;
    }
};

// A report whose pages are only their frame.
class FrameReport : public CReport {
public:
    FrameReport(CKinfolioDoc* pDoc, Surface* pDC, PrintInfo* pInfo) : CReport(pDoc, pDC, pInfo) {
        SetTitle("Birthdays");
    }
    void Paginate() override { m_pInfo->SetMaxPage(2); }
    void PrintPage() override { DrawPageFrame(PF_ALL); }
};

} // namespace

class TestQPainterSurface : public QObject {
    Q_OBJECT
private slots:
    void laysOutAt300UnitsWhateverTheDeviceResolution() {
        QImage image = Page(1275, 1650, 150); // letter at 150 dpi
        QPainter painter(&image);
        auto surfaceOwner = std::make_unique<QPainterSurface>(painter);
        QPainterSurface& surface = *surfaceOwner;
        QCOMPARE(surface.PixelsPerInchX(), 300);
        QCOMPARE(surface.PixelsPerInchY(), 300);
        QCOMPARE(surface.PageWidth(), 2550);
        QCOMPARE(surface.PageHeight(), 3300);
        // A frame at 300-unit coordinates lands at half of them on the 150 dpi image.
        surface.FrameRect({600, 600, 1200, 1000}, {0, 0, 0});
        surfaceOwner.reset();
        painter.end();
        QVERIFY(IsDark(image.pixel(300, 400)));
        QVERIFY(IsDark(image.pixel(599, 400)) || IsDark(image.pixel(600, 400)));
        QVERIFY(!IsDark(image.pixel(450, 400)));
        QVERIFY(!IsDark(image.pixel(298, 400)));
    }

    void textScalesWithTheDevice() {
        // The same layout on a 600 dpi image: the ink of a text is twice its extent in units.
        QImage image = Page(1200, 200, 600);
        QPainter painter(&image);
        auto surfaceOwner = std::make_unique<QPainterSurface>(painter);
        QPainterSurface& surface = *surfaceOwner;
        surface.SelectFont({"Arial", 45, 400, false});
        surface.SetBkMode(SurfaceBkMode::transparent);
        surface.TextOut(10, 10, "HHHHHHHHHH");
        int extent = surface.GetTextExtent("HHHHHHHHHH");
        SurfaceTextMetrics tm = surface.GetTextMetrics();
        surfaceOwner.reset();
        painter.end();
        int minX = image.width(), maxX = -1, minY = image.height(), maxY = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (IsDark(image.pixel(x, y))) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        // "H" has side bearings of about a twelfth of its advance on either side.
        QVERIFY2(minX >= 20 && minX <= 30, qPrintable(QString::number(minX)));
        QVERIFY2(std::abs((maxX + 1 - minX) - (2 * extent - 2 * (minX - 20))) <= 6,
                 qPrintable(QString("%1 %2 %3").arg(minX).arg(maxX).arg(extent)));
        // Capitals stand on the baseline, the ascent below the top.
        QVERIFY2(std::abs(maxY + 1 - (20 + 2 * tm.ascent)) <= 2, qPrintable(QString::number(maxY)));
    }

    void reportFontIsTheMetricCompatibleFace() {
        QImage image = Page(600, 600, 300);
        QPainter painter(&image);
        auto surfaceOwner = std::make_unique<QPainterSurface>(painter);
        QPainterSurface& surface = *surfaceOwner;
        surface.SelectFont({"Arial", 45, 400, false});
        QCOMPARE(QFontInfo(surface.MakeFont({"Arial", 45, 400, false})).family(),
                 QStringLiteral("Liberation Sans"));
        SurfaceTextMetrics tm = surface.GetTextMetrics();
        // A cell height of 45 is what was asked for, although it makes the em 40.28 units;
        // Liberation Sans puts 81 % of it above the baseline.
        QCOMPARE(tm.height, 45);
        QCOMPARE(tm.ascent, 36);
        QCOMPARE(tm.descent, 9);
        // Liberation Sans advances: "M" 0.833 em, "i" 0.222 em at an em of 40.
        int m = surface.GetTextExtent("MMMMMMMMMM");
        int i = surface.GetTextExtent("iiiiiiiiii");
        QVERIFY2(m >= 325 && m <= 341, qPrintable(QString::number(m)));
        QVERIFY2(i >= 85 && i <= 93, qPrintable(QString::number(i)));
        // No kerning: a text measures as the sum of its parts (within rounding).
        int whole = surface.GetTextExtent("AVAVAV To");
        int parts = surface.GetTextExtent("AVAVAV") + surface.GetTextExtent(" To");
        QVERIFY(std::abs(whole - parts) <= 1);
        // Bold of 1.2 times the height is taller and wider.
        surface.SelectFont({"Arial", 54, 700, false});
        QVERIFY(surface.GetTextMetrics().height >= 53);
        QVERIFY(surface.GetTextExtent("MMMMMMMMMM") > m);
        // A negative height is the em: taller cell than the same positive number.
        surface.SelectFont({"Arial", -45, 400, false});
        QVERIFY(surface.GetTextMetrics().height > 48);
    }

    void textLandsWhereTheMetricsSay() {
        QImage image = Page(900, 300, 300);
        QPainter painter(&image);
        auto surfaceOwner = std::make_unique<QPainterSurface>(painter);
        QPainterSurface& surface = *surfaceOwner;
        surface.SelectFont({"Arial", 45, 700, false});
        SurfaceTextMetrics tm = surface.GetTextMetrics();
        SurfaceRect band{50, 50, 850, 150};
        surface.SetBkMode(SurfaceBkMode::transparent);
        surface.DrawText("Page 12  ", band, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        surface.DrawText("Title", band, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        int pageWidth = surface.GetTextExtent("Page 12");
        int blanks = surface.GetTextExtent("Page 12  ") - pageWidth;
        surfaceOwner.reset();
        painter.end();
        int top = 50 + (100 - tm.height) / 2;
        int minX = image.width(), maxX = -1, minY = image.height(), maxY = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 450; x < image.width(); ++x)
                if (IsDark(image.pixel(x, y))) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        // The ink of "Page 12" ends two blanks short of the band's right end, starts at its
        // computed left, and sits inside the text cell.
        QVERIFY2(std::abs(maxX - (850 - blanks)) <= 4, qPrintable(QString::number(maxX)));
        QVERIFY2(std::abs(minX - (850 - blanks - pageWidth)) <= 5,
                 qPrintable(QString::number(minX)));
        QVERIFY(minY >= top && maxY < top + tm.height);
        // "Title" starts at the band's left.
        bool inkNearLeft = false;
        for (int y = top; y < top + tm.height; ++y)
            for (int x = 50; x < 60; ++x)
                inkNearLeft = inkNearLeft || IsDark(image.pixel(x, y));
        QVERIFY(inkNearLeft);
    }

    void opaqueTextClearsItsCell() {
        QImage image = Page(600, 200, 300);
        QPainter painter(&image);
        auto surfaceOwner = std::make_unique<QPainterSurface>(painter);
        QPainterSurface& surface = *surfaceOwner;
        surface.SelectFont({"Arial", 45, 400, false});
        surface.SelectBrush({{0, 0, 0}});
        surface.Rectangle({0, 0, 600, 200});
        surface.SetBkMode(SurfaceBkMode::opaque);
        surface.TextOut(20, 20, "_");
        surface.SetBkMode(SurfaceBkMode::transparent);
        surface.TextOut(300, 20, "_");
        surfaceOwner.reset();
        painter.end();
        QCOMPARE(image.pixel(22, 22), qRgb(255, 255, 255)); // above the underscore, opaque
        QCOMPARE(image.pixel(302, 22), qRgb(0, 0, 0));      // the same, transparent
    }

    void shapesUseThePenAndBrush() {
        QImage image = Page(600, 600, 300);
        QPainter painter(&image);
        auto surfaceOwner = std::make_unique<QPainterSurface>(painter);
        QPainterSurface& surface = *surfaceOwner;
        SurfaceBrush old = surface.SelectBrush({{250, 250, 250}});
        QCOMPARE(old.color, (SurfaceColor{255, 255, 255}));
        surface.Rectangle({100, 100, 400, 200});
        surface.SelectBrush(old);
        SurfacePen previous = surface.SelectPen({10, {255, 0, 0}});
        surface.MoveTo(100, 400);
        surface.LineTo(500, 400);
        surface.SelectPen(previous);
        surface.SelectBrush({{0, 0, 0}});
        surface.Ellipse({450, 450, 550, 550});
        surfaceOwner.reset();
        painter.end();
        QCOMPARE(image.pixel(250, 150), qRgb(250, 250, 250)); // grey fill
        QCOMPARE(image.pixel(100, 150), qRgb(0, 0, 0));       // left edge of the outline
        QCOMPARE(image.pixel(399, 150), qRgb(0, 0, 0));       // right edge, exclusive bound
        QCOMPARE(image.pixel(400, 150), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(99, 150), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(300, 396), qRgb(255, 0, 0)); // 10 units wide, centred on the line
        QCOMPARE(image.pixel(300, 404), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(300, 410), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(500, 500), qRgb(0, 0, 0));       // ellipse filled
        QCOMPARE(image.pixel(455, 455), qRgb(255, 255, 255)); // its corner is not
    }

    void picturesAreDecodedAndStretched() {
        std::vector<uint8_t> dib = Dib8Bit();
        QCOMPARE(dib_image::BitsOffset(dib.data(), dib.size()), size_t(56));
        std::vector<uint8_t> core = DibCore24();
        QCOMPARE(dib_image::BitsOffset(core.data(), core.size()), size_t(12));
        QVERIFY(dib_image::FromPacked(dib.data(), 3).isNull()); // too short for a header

        QImage image = Page(400, 200, 300);
        QPainter painter(&image);
        auto surfaceOwner = std::make_unique<QPainterSurface>(painter);
        QPainterSurface& surface = *surfaceOwner;
        surface.DrawBitmap({dib.data(), dib.size(), 2, 2}, {0, 0, 100, 100});
        surface.DrawBitmap({core.data(), core.size(), 2, 2}, {200, 0, 300, 100});
        QVERIFY(!surface.DrawIcon(0, 0, 9999));
        surfaceOwner.reset();
        painter.end();
        for (int dx : {0, 200}) {
            QCOMPARE(image.pixel(dx + 10, 10), qRgb(255, 0, 0));
            QCOMPARE(image.pixel(dx + 90, 10), qRgb(0, 255, 0));
            QCOMPARE(image.pixel(dx + 10, 90), qRgb(0, 0, 255));
            QCOMPARE(image.pixel(dx + 90, 90), qRgb(255, 255, 255));
            QCOMPARE(image.pixel(dx + 49, 49), qRgb(255, 0, 0)); // nearest pixel, no blending
            QCOMPARE(image.pixel(dx + 50, 49), qRgb(0, 255, 0));
        }
        QCOMPARE(image.pixel(150, 50), qRgb(255, 255, 255));
    }

    void topDownPicturesAreDrawnTheRightWayUp() {
        std::vector<uint8_t> dib = Dib8BitTopDown();
        QImage image = Page(100, 100, 300);
        QPainter painter(&image);
        {
            QPainterSurface surface(painter);
            surface.DrawBitmap({dib.data(), dib.size(), 2, 2}, {0, 0, 100, 100});
        }
        painter.end();
        QCOMPARE(image.pixel(10, 10), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(90, 10), qRgb(0, 255, 0));
        QCOMPARE(image.pixel(10, 90), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(90, 90), qRgb(255, 255, 255));
    }

    void reportPageFrameOnAnImage() {
        SilentHost host;
        CKinfolioDoc doc(host);
        PrintInfo info;
        QImage image = Page(850, 1100, 100); // letter at 100 dpi: a third of a unit a pixel
        QPainter painter(&image);
        SurfaceRect body;
        {
            QPainterSurface surface(painter);
            FrameReport report(&doc, &surface, &info);
            report.Paginate();
            report.DrawPage(2);
            body = report.GetBody();
        }
        painter.end();
        // The standard font's line is 45 units, so the body begins 150 units down.
        QCOMPARE(body.left, 75);
        QCOMPARE(body.top, 150);
        QCOMPARE(body.right, 2475);
        const int midY = (body.top + body.bottom) / 6;
        QVERIFY(IsDark(image.pixel(25, midY)));  // the border's left side
        QVERIFY(!IsDark(image.pixel(27, midY))); // inside the body
        QVERIFY(IsDark(image.pixel(824, midY)) || IsDark(image.pixel(825, midY)));
        // The header band is light grey between its texts, its outline black.
        QCOMPARE(image.pixel(425, 37), qRgb(250, 250, 250));
        QVERIFY(IsDark(image.pixel(425, 25)));
        // "Page 2" stands at the right end of the band, the title at the left.
        auto inkIn = [&](int x0, int x1, int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (IsDark(image.pixel(x, y)))
                        return true;
            return false;
        };
        QVERIFY(inkIn(700, 820, 27, 48));
        QVERIFY(inkIn(30, 150, 27, 48));
        QVERIFY(!inkIn(300, 600, 27, 48));
    }

    void reportPagesIntoAPdf() {
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("frame.pdf"));
        SilentHost host;
        CKinfolioDoc doc(host);
        PrintInfo info;
        {
            QPdfWriter writer(path);
            writer.setResolution(300);
            writer.setPageSize(QPageSize(QPageSize::Letter));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&writer);
            QPainterSurface surface(painter);
            QCOMPARE(surface.PageWidth(), 2550);
            QCOMPARE(surface.PageHeight(), 3300);
            FrameReport report(&doc, &surface, &info);
            report.Paginate();
            for (int page = 1; page <= report.GetPageCount(); ++page) {
                if (page > 1)
                    writer.newPage();
                report.DrawPage(page);
            }
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        QCOMPARE(pdf.count("/Type /Page\n"), 2);
    }

    void painterIsHandedBackAsItCame() {
        QImage image = Page(100, 100, 300);
        QPainter painter(&image);
        QTransform before = painter.transform();
        {
            QImage page = Page(10, 10, 150);
            QPainter p2(&page);
            QPainterSurface s(p2);
            s.SelectPen({5, {1, 2, 3}});
            QVERIFY(p2.transform() != QTransform());
        }
        {
            QPainterSurface s(painter, 96, 96, 100, 100);
            s.SelectPen({5, {1, 2, 3}});
        }
        QCOMPARE(painter.transform(), before);
        QCOMPARE(painter.pen().widthF(), QPen().widthF());
    }
};

QTEST_MAIN(TestQPainterSurface)
#include "test_qtsurface.moc"
