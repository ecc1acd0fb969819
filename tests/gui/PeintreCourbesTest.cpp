// The curve painter against QPainter drawing each stroke of the style table one by one: on a
// curve window's picture the strokes are written straight into the pixels (gathered, widened
// marks, parity of inverting squares, sticks merged by column), on a pixmap QPainter draws
// them in batches; both must give the pixels of the plain drawing.
#include "dessin/PeintreCourbes.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QtTest>

#include <functional>
#include <vector>

using namespace pelavorine;

namespace {

constexpr int kLargeur = 120;
constexpr int kHauteur = 90;
const QRect kZone(10, 8, 100, 74); // the clip, as a window's plot area
const QColor kCouleur(200, 30, 90);
const QColor kFond(250, 245, 235);

// Centres spread over the zone and beyond its edges, with repeats (a mark drawn twice at one
// pixel, and the inverting square's cancelling pair).
std::vector<QPoint> Centres() {
    std::vector<QPoint> c;
    std::uint32_t graine = 7;
    for (int k = 0; k < 150; ++k) {
        graine = graine * 1664525u + 1013904223u;
        const int x = int((graine >> 8) % 136) - 8;
        const int y = int((graine >> 20) % 106) - 8;
        c.emplace_back(x, y);
    }
    c.insert(
        c.end(),
        {{10, 8}, {109, 81}, {3, 40}, {116, 40}, {60, 2}, {60, 88}, {40, 40}, {40, 40}, {41, 40}});
    return c;
}

QImage Toile() {
    QImage image(kLargeur, kHauteur, QImage::Format_RGB32);
    image.fill(kFond);
    return image;
}

// The same strokes through PeintreCourbes on a picture (the direct way) and on a pixmap.
QImage ParPeintre(QPaintDevice& appareil, const std::function<void(PeintreCourbes&)>& dessin,
                  int largeurPlume = 1) {
    QPainter p(&appareil);
    p.setClipRect(kZone);
    {
        PeintreCourbes peintre(p, kCouleur, 1920, largeurPlume);
        dessin(peintre);
    }
    p.end();
    if (auto* image = dynamic_cast<QImage*>(&appareil)) return *image;
    return static_cast<QPixmap&>(appareil).toImage().convertToFormat(QImage::Format_RGB32);
}

// A mark as the style table draws it, by QPainter alone.
void MarqueDeReference(QPainter& p, std::uint8_t style, QPoint c, int largeur) {
    const int x = c.x(), y = c.y();
    QPen stylo(kCouleur);
    stylo.setWidth(largeur);
    p.setPen(stylo);
    p.setBrush(Qt::NoBrush);
    switch (style) {
    case 1:
        for (const QPoint q :
             {c, QPoint(x - 1, y), QPoint(x + 1, y), QPoint(x, y - 1), QPoint(x, y + 1)})
            p.drawPoint(q);
        break;
    case 2:
    case 3: {
        const int bras = style == 2 ? 3 : 6;
        p.drawLine(x - bras, y, x + bras, y);
        p.drawLine(x, y - bras, x, y + bras);
        break;
    }
    case 4:
        p.setBrush(kCouleur);
        p.drawEllipse(QRect(x - 3, y - 3, 6, 6));
        break;
    case 5:
        p.drawRect(QRect(x - 3, y - 3, 6, 6));
        break;
    case 12:
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(QRect(x - 6, y - 6, 13, 13), kCouleur);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    case 13:
        p.drawRect(QRect(x - 6, y - 6, 12, 12));
        break;
    default:
        break;
    }
}

QImage Reference(const std::function<void(QPainter&)>& dessin) {
    QImage image = Toile();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipRect(kZone);
    dessin(p);
    return image;
}

int PixelsDifferents(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return n;
}

int PixelsColores(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (kCouleur.rgb() & 0xFFFFFF);
    return n;
}

} // namespace

class PeintreCourbesTest : public QObject {
    Q_OBJECT
private slots:
    void marquesCommeLaTable_data();
    void marquesCommeLaTable();
    void inversionsEtOrdre();
    void batonsFusionnesParColonne();
    void pointilles();
    void rienDuTracePrecedent();
};

void PeintreCourbesTest::marquesCommeLaTable_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("largeur");
    QTest::addColumn<bool>("parLots");
    for (int style : {1, 2, 3, 4, 5, 13})
        for (bool parLots : {false, true})
            QTest::addRow("style %d%s", style, parLots ? " par lots" : "") << style << 1 << parLots;
    // The filled circle keeps QPainter's shape with the selection's wide pen too.
    QTest::addRow("style 4, plume 3") << 4 << 3 << false;
    QTest::addRow("style 12") << 12 << 1 << false;
}

void PeintreCourbesTest::marquesCommeLaTable() {
    QFETCH(int, style);
    QFETCH(int, largeur);
    QFETCH(bool, parLots);
    const std::vector<QPoint> centres = Centres();
    const auto s = static_cast<std::uint8_t>(style);
    const auto dessin = [&](PeintreCourbes& peintre) {
        if (parLots) {
            peintre.Marques(s, centres);
        } else {
            for (const QPoint& c : centres)
                peintre.Marque(s, c);
        }
    };
    const QImage attendu = Reference([&](QPainter& p) {
        for (const QPoint& c : centres)
            MarqueDeReference(p, s, c, largeur);
    });
    QImage image = Toile();
    const QImage direct = ParPeintre(image, dessin, largeur);
    QPixmap pixmap = QPixmap::fromImage(Toile());
    const QImage parQPainter = ParPeintre(pixmap, dessin, largeur);
    QVERIFY(PixelsColores(attendu) > 200 || style == 12);
    QCOMPARE(PixelsDifferents(direct, attendu), 0);
    QCOMPARE(PixelsDifferents(parQPainter, attendu), 0);
}

void PeintreCourbesTest::inversionsEtOrdre() {
    // Inverting squares among other marks: each stroke lies under the inversions that follow
    // it, whether the squares are few (inverted one by one) or many (through their parity).
    const std::vector<QPoint> centres = Centres();
    for (std::size_t nombre : {std::size_t(5), centres.size()}) {
        const auto etapes = [&](auto&& marque) {
            for (std::size_t k = 0; k < nombre; ++k)
                marque(12, centres[k]);
            marque(4, QPoint(40, 40));
            marque(3, QPoint(70, 30));
            for (std::size_t k = 0; k < nombre; k += 2)
                marque(12, centres[k] + QPoint(1, 2));
            marque(2, QPoint(50, 50));
        };
        const QImage attendu = Reference([&](QPainter& p) {
            etapes([&](int style, QPoint c) { MarqueDeReference(p, std::uint8_t(style), c, 1); });
        });
        QImage image = Toile();
        const QImage direct = ParPeintre(image, [&](PeintreCourbes& peintre) {
            etapes([&](int style, QPoint c) { peintre.Marque(std::uint8_t(style), c); });
        });
        QCOMPARE(PixelsDifferents(direct, attendu), 0);
    }
}

void PeintreCourbesTest::batonsFusionnesParColonne() {
    // Sticks from a base row, several per column and on both sides of it, with T caps: the
    // column's sticks drawn as one stroke give the pixels of every stick drawn alone.
    struct Baton {
        QPoint p;
        bool chapeau;
    };
    std::vector<Baton> batons;
    const int base = 45;
    for (int x = 5; x < 115; ++x)
        for (int k = 0; k < 3; ++k)
            batons.push_back({QPoint(x, base + ((x * 37 + k * 53) % 70) - 35), k != 1});
    batons.push_back({QPoint(30, base), true}); // a cap on the base row, as asked
    const QImage attendu = Reference([&](QPainter& p) {
        p.setPen(kCouleur);
        for (const Baton& b : batons) {
            p.drawLine(b.p.x(), base, b.p.x(), b.p.y());
            if (b.chapeau) p.drawLine(b.p.x() - 1, b.p.y(), b.p.x() + 1, b.p.y());
        }
    });
    const auto dessin = [&](PeintreCourbes& peintre) {
        for (const Baton& b : batons)
            peintre.Baton(b.p, base, b.chapeau);
    };
    QImage image = Toile();
    QCOMPARE(PixelsDifferents(ParPeintre(image, dessin), attendu), 0);
    QPixmap pixmap = QPixmap::fromImage(Toile());
    QCOMPARE(PixelsDifferents(ParPeintre(pixmap, dessin), attendu), 0);
}

void PeintreCourbesTest::pointilles() {
    // One pixel every six along the path, the count going on across a vertex.
    const QPoint trace[] = {{20, 30}, {50, 30}, {50, 60}};
    QImage image = Toile();
    const QImage direct =
        ParPeintre(image, [&](PeintreCourbes& peintre) { peintre.Polyligne(14, trace); });
    std::vector<QPoint> attendus;
    int n = 0;
    for (int x = 20; x <= 50; ++x, ++n)
        if (n % 6 == 0) attendus.emplace_back(x, 30);
    --n; // the corner counted once
    for (int y = 30; y <= 60; ++y, ++n)
        if (y > 30 && n % 6 == 0) attendus.emplace_back(50, y);
    for (const QPoint& p : attendus)
        QCOMPARE(direct.pixel(p) & 0xFFFFFF, kCouleur.rgb() & 0xFFFFFF);
    QCOMPARE(PixelsColores(direct), int(attendus.size()));
}

void PeintreCourbesTest::rienDuTracePrecedent() {
    // The bit maps go from painter to painter: a dense curve drawn, then one mark in another
    // zone of another picture shows that mark alone.
    const std::vector<QPoint> centres = Centres();
    QImage premiere = Toile();
    ParPeintre(premiere, [&](PeintreCourbes& peintre) {
        peintre.Marques(13, centres);
        peintre.Polyligne(11, centres);
        for (const QPoint& c : centres)
            peintre.Baton(c, 40, true);
    });
    QImage seconde(70, 50, QImage::Format_RGB32);
    seconde.fill(kFond);
    {
        QPainter p(&seconde);
        p.setClipRect(QRect(3, 4, 60, 40));
        PeintreCourbes peintre(p, kCouleur, 1920);
        peintre.Marque(3, {30, 20});
    }
    QCOMPARE(PixelsColores(seconde), 25); // the large cross: two arms of 13 pixels
}

QTEST_MAIN(PeintreCourbesTest)
#include "PeintreCourbesTest.moc"
