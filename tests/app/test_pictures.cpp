// Photos of every format the program reads, made here: decoded by Qt, shown on the person form
// and drawn by a report as a bitmap is.
#include "AppTestSupport.h"
#include "DibImage.h"
#include "PictureDecoder.h"
#include "QPainterSurface.h"
#include "ReportFileWriter.h"
#include "ScaledPictureCache.h"
#include "reports/ReportKinds.h"

#include <QBuffer>
#include <QPainter>
#include <QtTest>

#include <cstdlib>

namespace {

// Left half `left`, right half `right`.
QImage TwoColours(int width, int height, QColor left, QColor right) {
    // The whole image gets the right colour first, then the left half is painted over it: at width
    // 40, columns 0 to 19 are `left` and 20 to 39 `right`. The temporary painter ends with its own
    // statement, so none is still active on the image when it is returned.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(right);
    QPainter(&image).fillRect(0, 0, width / 2, height, left);
    return image;
}

// Qt reads GIF but does not write it. Each pixel is a literal code and the code table is
// cleared every two pixels, so that codes stay three bits wide: large, but a real GIF.
QByteArray EncodeGif(const QImage& image) {
    // The two table colours are the corner pixel and the last pixel found to differ from it. A
    // picture of one colour gets the same colour twice; a third colour would be written as the
    // second.
    const QColor first = image.pixelColor(0, 0);
    QColor second = first;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != first)
                second = image.pixelColor(x, y);
    QByteArray gif("GIF89a");
    // GIF stores its 16-bit numbers low byte first: 40 goes out as 40, 0.
    auto put16 = [&gif](int v) { gif.append(char(v & 0xFF)).append(char(v >> 8)); };
    put16(image.width());
    put16(image.height());
    gif.append(char(0x80)).append('\0').append('\0'); // a global table of two colours
    for (const QColor& c : {first, second})
        gif.append(char(c.red())).append(char(c.green())).append(char(c.blue()));
    // The comma starts the image descriptor; the two zeros after it put the image at the left top
    // corner of the canvas.
    gif.append(',');
    put16(0);
    put16(0);
    put16(image.width());
    put16(image.height());
    // Two bits is the smallest start size GIF allows, even for two colours. It makes 4 the clear
    // code and 5 the end code, which are the numbers used below.
    gif.append('\0').append(char(2)); // no local table; codes start at two bits + 1
    QByteArray data;
    uint32_t bits = 0;
    int count = 0;
    // Codes are packed from the low bit up. Codes 4, 0, 1 give 4 + (0 << 3) + (1 << 6) = 68 in
    // nine bits: byte 68 goes out and one bit stays. At most seven bits wait between calls, so
    // `bits` cannot overflow.
    auto code = [&](uint32_t c) {
        bits |= c << count;
        count += 3;
        while (count >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    // `n` counts over the whole picture and not per row, so the rhythm of clears holds for odd
    // widths too. After a clear the first code adds no table entry and the second adds entry 6; a
    // third would add entry 7, and the decoder would then read codes of four bits.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x, ++n) {
            if (n % 2 == 0)
                code(4); // clear
            code(image.pixelColor(x, y) == first ? 0 : 1);
        }
    code(5); // end of information
    // The last bits rarely fill a byte; the rest of it stays zero. A picture of 40 x 20 takes 400
    // clears, 800 pixels and the end code: 1201 codes, 3603 bits, so 450 full bytes and three bits
    // over.
    if (count > 0)
        data.append(char(bits & 0xFF));
    // The data goes out in blocks led by a length byte, hence at most 255 bytes each: 451 bytes
    // become blocks of 255 and 196.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif.append(char(block.size())).append(block);
    }
    // A block of length zero ends the image data, and the semicolon ends the file.
    gif.append('\0').append(';');
    return gif;
}

// GIF goes to the encoder above, the other names to Qt's own writers at quality 100. A missing
// writer gives a warning here and not a failure, so callers have to notice the missing bytes
// themselves.
QByteArray Encode(const QImage& image, const char* format) {
    if (qstrcmp(format, "gif") == 0)
        return EncodeGif(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, 100))
        qWarning("no writer for %s", format);
    return bytes;
}

std::vector<uint8_t> Bytes(const QByteArray& a) {
    return std::vector<uint8_t>(a.begin(), a.end());
}

// A JPEG whose orientation tag says the camera was turned: 6 means the stored picture must be
// turned a quarter clockwise to stand upright.
QByteArray WithOrientation(QByteArray jpeg, uint16_t orientation) {
    // The smallest TIFF block that can hold one tag: 8 bytes of header, 2 of entry count, 12 of
    // entry and 4 for the next directory, 26 in all. The value stands in the low byte of a
    // four-byte field, so `orientation` must stay below 256.
    const char tiff[] = {'I',
                         'I',
                         42,
                         0,
                         8,
                         0,
                         0,
                         0, // little-endian, first directory at 8
                         1,
                         0, // one entry
                         0x12,
                         0x01,
                         3,
                         0,
                         1,
                         0,
                         0,
                         0, // Orientation, SHORT, count 1
                         char(orientation),
                         0,
                         0,
                         0, // its value
                         0,
                         0,
                         0,
                         0}; // no next directory
    // The size is given because the text holds zero bytes; without it the array would stop after
    // "Exif".
    QByteArray app1("Exif\0\0", 6);
    app1.append(tiff, sizeof tiff);
    // A JPEG segment's length counts its own two bytes but not the marker before them: 6 + 26 + 2
    // = 34, written high byte first, unlike the numbers inside the TIFF block.
    const int length = int(app1.size()) + 2;
    QByteArray segment;
    segment.append(char(0xFF)).append(char(0xE1)).append(char(length >> 8)).append(char(length));
    segment.append(app1);
    jpeg.insert(2, segment); // after the start-of-image marker
    return jpeg;
}

// JPEG does not give colours back exactly, so each channel may be off by up to 23. Red and blue
// differ by 255 in two channels and cannot be confused. Alpha is not compared.
bool Near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
           std::abs(a.blue() - b.blue()) < 24;
}

// Each name serves both as Qt's format name and as a file suffix, and callers split the list at
// single spaces.
QString Formats() {
    return QStringLiteral("png jpg gif webp");
}

// A failed QVERIFY leaves this helper but not the test that called it, though the test is still
// marked as failed. The file is closed on return, so the caller can read it at once.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Most tests go the same way: an image made here is encoded, decoded to a packed bitmap and turned
// back into a QImage whose pixels are sampled. The later ones let the form, a surface or a whole
// report do the drawing.
class TestPictures : public QObject {
    Q_OBJECT
private slots:
    // The samples lie two columns in from each side, far from the seam at column 20, where a lossy
    // format may blend the colours.
    void everyFormatDecodesToItsPixels() {
        for (const QString& format : Formats().split(' ')) {
            const QByteArray file =
                Encode(TwoColours(40, 20, Qt::red, Qt::blue), format.toLatin1().constData());
            QVERIFY2(!file.isEmpty(), qPrintable(format));
            std::vector<uint8_t> packed;
            QVERIFY2(picture_decoder::Decode(Bytes(file), packed), qPrintable(format));
            // 40-byte header, 32 bits, bottom-up, then the 14 spare bytes of a bitmap block.
            QCOMPARE(packed.size(), size_t(40 + 40 * 20 * 4 + 14));
            const QImage image = dib_image::FromPacked(packed.data(), packed.size());
            QCOMPARE(image.size(), QSize(40, 20));
            QVERIFY2(Near(image.pixelColor(2, 1), Qt::red), qPrintable(format));
            QVERIFY2(Near(image.pixelColor(37, 18), Qt::blue), qPrintable(format));
        }
    }

    void whatIsNoPictureDoesNotDecode() {
        std::vector<uint8_t> packed;
        QVERIFY(!picture_decoder::Decode({}, packed));
        QVERIFY(!picture_decoder::Decode(Bytes("not a picture at all"), packed));
        // The first third still begins with the PNG signature, so this one has to be refused for
        // its missing data and not for an unknown format.
        QByteArray cut = Encode(TwoColours(40, 20, Qt::red, Qt::blue), "png");
        cut.truncate(cut.size() / 3);
        QVERIFY(!picture_decoder::Decode(Bytes(cut), packed));
    }

    // Orientation 6 sends stored pixel (x, y) to (19 - y, x) in a picture 20 high: (2, 9), in the
    // red half, lands on (10, 2), and (37, 9) on (10, 37).
    void theOrientationTagIsHonoured() {
        const QByteArray jpeg = Encode(TwoColours(40, 20, Qt::red, Qt::blue), "jpg");
        std::vector<uint8_t> packed;
        QVERIFY(picture_decoder::Decode(Bytes(WithOrientation(jpeg, 6)), packed));
        const QImage image = dib_image::FromPacked(packed.data(), packed.size());
        // A quarter turn clockwise: the left half becomes the top.
        QCOMPARE(image.size(), QSize(20, 40));
        QVERIFY(Near(image.pixelColor(10, 2), Qt::red));
        QVERIFY(Near(image.pixelColor(10, 37), Qt::blue));
    }

    void transparencyShowsWhite() {
        QImage clear(8, 8, QImage::Format_ARGB32);
        // Qt's transparent colour is black with alpha 0. If the alpha were simply dropped the
        // pixel would come out black, so white shows that the picture was laid on a white ground.
        clear.fill(Qt::transparent);
        std::vector<uint8_t> packed;
        QVERIFY(picture_decoder::Decode(Bytes(Encode(clear, "png")), packed));
        QCOMPARE(dib_image::FromPacked(packed.data(), packed.size()).pixelColor(3, 3),
                 QColor(Qt::white));
    }

    void everyFormatIsShownOnTheForm() {
        QTemporaryDir dir;
        for (const QString& format : Formats().split(' ')) {
            AppFixture app;
            const QString path = dir.filePath(QStringLiteral("photo.") + format);
            WriteFile(path,
                      Encode(TwoColours(40, 20, Qt::red, Qt::red), format.toLatin1().constData()));
            // The path is set before GoToPerson, so that the person already has a picture on
            // becoming current.
            AddPerson(app.doc, "Ann Smith").m_strPicture = path.toStdString();
            app.doc.GoToPerson("Ann Smith");
            app.window.show();
            QCOMPARE(app.doc.m_picture.GetRect(), (SurfaceRect{0, 0, 40, 20}));
            QVERIFY(MessageBoxes::Shown().empty());
            QCOMPARE(app.form().PicturePlaceholder(), QString());
            const QImage shot = app.form().grab().toImage();
            const QRect box = app.form().GetPictureRect();
            // QRect::bottom() is the last row inside the box, so top + bottom + 1 is twice the top
            // plus the height, and half of it is the middle row.
            const int midY = (box.top() + box.bottom() + 1) / 2;
            // The picture keeps its 40 pixels of width and stands against the right edge, covering
            // right - 39 to right. The samples at right - 1 and right - 38 lie just inside its two
            // ends, the one at right - 45 outside.
            QVERIFY2(Near(shot.pixelColor(box.right() - 1, midY), Qt::red), qPrintable(format));
            QVERIFY2(Near(shot.pixelColor(box.right() - 38, midY), Qt::red), qPrintable(format));
            QVERIFY(!Near(shot.pixelColor(box.right() - 45, midY), Qt::red));
        }
    }

    // A missing file is told by the placeholder alone; a file that is there but cannot be decoded
    // also raises one message box.
    void aPictureThatCannotBeShownSaysWhy() {
        QTemporaryDir dir;
        const QString broken = dir.filePath(QStringLiteral("broken.jpg"));
        // The first three bytes are those of a real JPEG, so the file looks like a picture until
        // it is decoded.
        WriteFile(broken, QByteArray("\xFF\xD8\xFF not really", 14));
        struct Case {
            QString path;
            QString placeholder;
            int messages;
        } cases[] = {
            {dir.filePath(QStringLiteral("gone.jpg")), QStringLiteral("gone.jpg\nnot found"), 0},
            {broken, QStringLiteral("broken.jpg\ncannot be read"), 1},
        };
        for (const Case& c : cases) {
            AppFixture app;
            AddPerson(app.doc, "Ann Smith").m_strPicture = c.path.toStdString();
            app.doc.GoToPerson("Ann Smith");
            app.window.show();
            QCOMPARE(app.form().PicturePlaceholder(), c.placeholder);
            QCOMPARE(int(MessageBoxes::Shown().size()), c.messages);
            if (c.messages)
                QCOMPARE(MessageBoxes::Shown()[0].caption,
                         QStringLiteral("Unsupported Picture File: "));
            // The placeholder is drawn: some pixel of the box is not the form's background.
            const QImage shot = app.form().grab().toImage();
            const QRect box = app.form().GetPictureRect();
            // The corner pixel stands for the background, which holds as long as the placeholder
            // leaves that corner free.
            const QColor background = shot.pixelColor(box.topLeft());
            bool drawn = false;
            for (int y = box.top(); y <= box.bottom() && !drawn; ++y)
                for (int x = box.left(); x <= box.right() && !drawn; ++x)
                    drawn = shot.pixelColor(x, y) != background;
            QVERIFY(drawn);
            // A person without a picture shows nothing.
            AddPerson(app.doc, "Bob Smith");
            app.doc.GoToPerson("Bob Smith");
            QCOMPARE(app.form().PicturePlaceholder(), QString());
        }
    }

    void aReportDrawsAPhotoAsABitmap() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("photo.webp"));
        WriteFile(path, Encode(TwoColours(100, 50, Qt::red, Qt::blue), "webp"));
        AppFixture app;
        CDib dib;
        QVERIFY(dib.Load(path.toStdString(), app.host));
        QImage page(300, 100, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels of the page are read.
            QPainter painter(&page);
            QPainterSurface surface(painter, 96, 96, 300, 100);
            // The scale is the smaller of 300 / 100 and 100 / 50, so 2: red should fill columns
            // 100 to 199, blue 200 to 299, and the columns left of them stay white.
            dib.DrawScaled(surface, {0, 0, 300, 100});
        }
        // Against the right and top edges at twice its size: (100, 0)-(300, 100).
        QVERIFY(Near(page.pixelColor(110, 50), Qt::red));
        QVERIFY(Near(page.pixelColor(290, 50), Qt::blue));
        QCOMPARE(page.pixelColor(50, 50), QColor(Qt::white));
    }

    void theFullDetailsReportPrintsAPhoto() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("photo.jpg"));
        WriteFile(path, Encode(TwoColours(200, 200, Qt::red, Qt::red), "jpg"));
        AppFixture app;
        AddPerson(app.doc, "Ann Smith").m_strPicture = path.toStdString();
        app.doc.GoToPerson("Ann Smith");
        app.doc.m_reportSetup.m_nReportKind = kReportFullDetails;
        const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, {});
        const ReportFileResult result =
            ReportFileWriter::WritePngs(app.doc, dir.filePath(QStringLiteral("pages")), letter);
        QVERIFY2(result.ok, qPrintable(result.error));
        const QImage page(dir.filePath(QStringLiteral("pages/") + ReportFileWriter::PngName(1, 1)));
        QVERIFY(!page.isNull());
        // One pixel in sixteen is looked at, so more than 100 hits stand for some 1600 red pixels:
        // an area, not a few specks.
        int red = 0;
        for (int y = 0; y < page.height(); y += 4)
            for (int x = 0; x < page.width(); x += 4)
                red += Near(page.pixelColor(x, y), Qt::red) ? 1 : 0;
        QVERIFY2(red > 100, qPrintable(QString::number(red)));
        QVERIFY(MessageBoxes::Shown().empty());
    }

    void aWindowScalesAPictureOnce() {
        std::vector<uint8_t> packed;
        QVERIFY(picture_decoder::ToPacked(TwoColours(400, 200, Qt::red, Qt::blue), packed));
        // The bitmap points into `packed`, which must therefore outlive it and stay unchanged.
        SurfaceBitmap bitmap{packed.data(), packed.size(), 400, 200, 7};
        ScaledPictureCache cache;
        const QImage first = cache.Scaled(bitmap, QSize(40, 20));
        QCOMPARE(first.size(), QSize(40, 20));
        // Copies of a QImage share their cacheKey while they share pixels, so equal keys mean the
        // stored image came back and not a second scaling.
        QCOMPARE(cache.Scaled(bitmap, QSize(40, 20)).cacheKey(), first.cacheKey());
        // Another size, or another picture, is scaled anew.
        QCOMPARE(cache.Scaled(bitmap, QSize(20, 10)).size(), QSize(20, 10));
        bitmap.id = 8;
        QVERIFY(cache.Scaled(bitmap, QSize(20, 10)).cacheKey() != first.cacheKey());
    }
};

// The form and its windows need a QApplication, which this macro creates.
QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
