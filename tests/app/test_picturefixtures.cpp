// Replays what fuzzing found in the pictures as the desktop program draws them, through the
// fuzz target's own entry: loaded by CDib, decoded and painted by Qt.
#include "DibImage.h"
#include "fuzz/PictureEntry.h"
#include "support/FuzzFixtures.h"

#include <QtTest>

class TestPictureFixtures : public QObject {
    Q_OBJECT

private slots:
    void everyFixtureIsDrawnWithoutFault() {
        const auto fixtures = LoadFuzzFixtures("picture");
        QVERIFY(!fixtures.empty());
        for (const FuzzFixture& f : fixtures)
            QCOMPARE(QString::fromStdString(fuzz_entry::Picture(f.bytes.data(), f.bytes.size())),
                     QString());
    }

    void aPixelPastTheColourTableDrawsBlack() {
        const auto fixtures = LoadFuzzFixtures("picture");
        for (const FuzzFixture& f : fixtures) {
            if (f.name != "rle4-index-past-colour-table")
                continue;
            const std::vector<uint8_t> packed(f.bytes.begin() + 14, f.bytes.end());
            const QImage image = dib_image::FromPacked(packed.data(), packed.size());
            QVERIFY(!image.isNull());
            QCOMPARE(image.colorCount(), 256);
            QCOMPARE(image.color(200), qRgb(0, 0, 0));
            return;
        }
        QFAIL("fixture missing");
    }
};

QTEST_GUILESS_MAIN(TestPictureFixtures)
#include "test_picturefixtures.moc"
