/*
 * Lays out and draws the print document: the curve windows, the settings report, the calculation
 * sheet and the notes, page after page inside a frame. A local pass object holds the painter, the
 * page cursor and the text writer, and Derouler drives it once per copy in a fixed order. The
 * three public entry points differ only in what they hand it. NbPages gives a one-pixel picture at
 * the printer's resolution, with no printer and shown page 0, so only the page numbers advance.
 * Imprimer counts first, then draws every page on the real printer. Apercu gives a picture scaled
 * to a sheet and draws only the page asked for.
 */
#include "gui/app/DocumentImpression.h"

#include "core/acquisition/RapportParametrage.h"
#include "core/calc/FeuilleCalcul.h"
#include "core/travail/Travail.h"
#include "core/windows/MiseEnPage.h"
#include "core/windows/TableFenetres.h"
#include "dessin/DessinFenetre.h"
#include "gui/notes/ImpressionNotes.h"
#include "gui/ui/CadrePage.h"

#include <QDate>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace pelavorine {

namespace {

// Sizes in points, and bar offsets in millimetres that MmX turns into device units at the page's
// resolution.
constexpr double kPointsTitrePartie = 16;
constexpr double kPointsTexte = 12;
constexpr double kPointsBarre = 12;
constexpr double kRetraitBarreMm = 5;
constexpr double kMargeBarreMm = 10;
// Colour of part titles and results, replaced by black when printing in black and white.
const QColor kBleuFonce(0, 0, 128);

// The printer refused a page.
struct PageRefusee {};

// One pass over the document: on a printer (every page drawn, numbered), on a preview
// picture (only the page shown is drawn), or only counting the pages (nothing drawn).
class Passe {
public:
    // The writer's new-page callback and its visibility test both come back to this pass. Text
    // that overflows a page therefore gets a framed new page, and the writer uses the same
    // shown-page rule as the frame.
    Passe(QPainter& peintre, MiseEnPage& page, Travail& travail, const OptionsImpression& options,
          QSize ecran, QPrinter* imprimante, int pageMontree)
        : peintre_(peintre), page_(page), travail_(travail), options_(options), ecran_(ecran),
          imprimante_(imprimante), pageMontree_(pageMontree),
          ecrivain_(peintre, [this] { NouvellePage(); }) {
        ecrivain_.visible = [this] { return Visible(); };
    }

    // On a printer every page is shown. Otherwise only the page numbered pageMontree_ is shown, so
    // a counting run given 0 draws no page, because numbering starts at 1.
    bool Visible() const { return imprimante_ || page_.numero == pageMontree_; }

    // Numbering restarts at 1 for each copy, so every copy carries the same page numbers, and
    // after the last copy page_.numero is the page count of one copy.
    void Commencer() {
        page_.numero = 1;
        CadrePage::Preparer(page_, peintre_, options_.titreGeneral);
        Cadre();
    }
    void NouvellePage() {
        // A page the printer refuses ends the whole run through PageRefusee, which the public
        // entry points catch. Preview and counting runs have no printer and only move the page
        // cursor.
        if (imprimante_ && !imprimante_->newPage()) throw PageRefusee{};
        page_.PageSuivante();
        Cadre();
    }

    void Fenetres();
    void Rapport();
    bool Feuille();
    bool Notes();

private:
    // Hidden pages get no frame. When asked, the general title is the work file's name with
    // today's date, and the last two arguments tell CadrePage whether a printer is present.
    void Cadre() {
        if (!Visible()) return;
        const QString titre =
            options_.titreGeneral
                ? MiseEnPage::TitreGeneral(QFileInfo(travail_.fichierCourant).fileName(),
                                           QDate::currentDate())
                : QString();
        CadrePage::Dessiner(peintre_, page_, titre, imprimante_ != nullptr, !imprimante_);
    }
    QColor Couleur() const { return options_.noirEtBlanc ? QColor(Qt::black) : kBleuFonce; }
    // A part that does not begin at the top of the page is set off by a three-line gap. The colour
    // goes back to black after the title, but the title font stays until the caller sets its own.
    void TitrePartie(const QString& titre) {
        if (page_.y != page_.Y0()) page_.NouvelleLigne(ecrivain_, 3);
        ecrivain_.police = QFont(QStringLiteral("Times New Roman"));
        ecrivain_.police.setStyleHint(QFont::Serif);
        ecrivain_.police.setPointSizeF(kPointsTitrePartie);
        ecrivain_.couleur = Couleur();
        page_.Ecrire(ecrivain_, titre, true);
        ecrivain_.couleur = Qt::black;
    }

    QPainter& peintre_;
    MiseEnPage& page_;
    Travail& travail_;
    const OptionsImpression& options_;
    QSize ecran_;
    QPrinter* imprimante_;
    int pageMontree_;
    SurfacePeintre ecrivain_;
};

// Does nothing when no window is open or the page is hidden. Each printed window's desk rectangle
// within ecran_ goes to Disposer, which fits them all in the usable area below Y0 and keeps a
// bar's height above each one.
void Passe::Fenetres() {
    const TableFenetres& table = travail_.TableDesFenetres();
    if (table.NbOuvertes() == 0 || !Visible()) return;
    std::vector<std::pair<int, QRect>> ecrans;
    for (int n : impression::FenetresImprimees(table, options_.fenetre))
        ecrans.emplace_back(n, impression::RectangleEcran(table, n, ecran_));
    const QFont policeBarre = CadrePage::Arial(kPointsBarre);
    const QFontMetrics mesures(policeBarre, peintre_.device());
    const int barre = impression::HauteurBarre(mesures.height());
    const impression::Disposition d = impression::Disposer(
        ecrans, page_.Largeur(), page_.Y0(), page_.LargeurUtile(), page_.HauteurUtile(), barre);

    for (const impression::PlaceFenetre& place : d.fenetres) {
        const DonneesFenetre* f = table.Donnees(place.numero);
        const QRect r = place.rectangle;
        // A bar is drawn above the window when titles are asked for, or when numbers are asked for
        // and the window is not an image window. Its text must fit the window width less the 10 mm
        // margin.
        if (options_.titreFenetres || (options_.numeroFenetres && !f->FenetreImage())) {
            const QRect bande(r.left(), r.top() - barre, r.width(), barre);
            peintre_.save();
            // The pen is at least one device unit wide, so a line still shows where 0.25 mm rounds
            // to 0.
            peintre_.setPen(QPen(Qt::black, std::max(page_.MmX(0.25), 1)));
            peintre_.setBrush(Qt::NoBrush);
            peintre_.drawRect(bande);
            peintre_.setFont(policeBarre);
            const QString texte = impression::TexteBarre(
                f->Legende(), options_.numeroFenetres, r.width() - page_.MmX(kMargeBarreMm),
                [&mesures](const QString& t) { return mesures.horizontalAdvance(t); });
            peintre_.drawText(bande.adjusted(page_.MmX(kRetraitBarreMm), 0, 0, 0),
                              Qt::AlignLeft | Qt::AlignVCenter, texte);
            peintre_.restore();
        }
        // The window draws in its own coordinates, from (0,0) to its size, clipped to its place;
        // save and restore keep the shift and the clip from reaching the next window.
        peintre_.save();
        peintre_.translate(r.topLeft());
        peintre_.setClipRect(QRect(QPoint(0, 0), r.size()));
        OptionsDessin dessin;
        dessin.noirEtBlanc = options_.noirEtBlanc;
        dessin.grille = options_.grilles;
        dessin.ecran = ecran_;
        DessinerFenetre(peintre_, travail_, place.numero, r.size(), dessin);
        peintre_.restore();
    }
}

void Passe::Rapport() {
    TitrePartie(RapportParametrage::Titre());
    ecrivain_.police = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    ecrivain_.police.setPointSizeF(kPointsTexte);
    const QString blanc = QStringLiteral(" ");
    // Each order gives a text, an optional column in millimetres, used only when positive, and
    // whether the text ends the line.
    for (const RapportParametrage::Ordre& o : RapportParametrage::Corps(travail_)) {
        // A column that the previous text already passes follows it after a blank rather
        // than writing over it.
        if (o.xMm > 0 && page_.x > page_.X0() && page_.MmX(o.xMm) <= page_.x)
            page_.Ecrire(ecrivain_, blanc + o.texte, o.finLigne);
        else
            page_.Ecrire(ecrivain_, o.texte, o.finLigne, o.xMm);
    }
}

// Returns false, writing nothing, when the sheet has no lines. Each line is wrapped into rows, and
// its result, if any, ends at the right edge of the usable width, in Couleur().
bool Passe::Feuille() {
    const FeuilleCalcul& feuille = travail_.Feuille();
    if (feuille.Lignes().isEmpty()) return false;
    TitrePartie(QCoreApplication::translate("DocumentImpression", "@_FEUILLE DE CALCUL"));
    ecrivain_.police = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    ecrivain_.police.setPointSizeF(kPointsTexte);
    const QFontMetrics mesures(ecrivain_.police, peintre_.device());
    const int droite = page_.X0() + page_.LargeurUtile();
    for (qsizetype i = 0; i < feuille.Lignes().size(); ++i) {
        const QString resultat = feuille.Resultats().value(i);
        // The text leaves room for its result at the right margin; long lines wrap by words.
        const int place = std::max(droite - page_.X0() -
                                       mesures.horizontalAdvance(resultat + QStringLiteral("  ")),
                                   page_.LargeurUtile() / 2);
        // Rows of at most 79 characters (80 with the leading blank) that fit the place; a
        // word too long for a row is cut rather than lost.
        const auto tient = [&](const QString& t) {
            return t.size() < TexteMarque::LongueurMax && mesures.horizontalAdvance(t) <= place;
        };
        QStringList rangees;
        QString rangee;
        // Splitting on single blanks and dropping empty parts turns runs of blanks into one.
        for (QString mot : feuille.Lignes()[i].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString essai = rangee.isEmpty() ? mot : rangee + QLatin1Char(' ') + mot;
            if (tient(essai)) {
                rangee = essai;
                continue;
            }
            if (!rangee.isEmpty()) rangees << rangee;
            rangee.clear();
            // A word that does not fit alone is cut into the longest prefixes that fit, each at
            // least one character long so the loop always moves on. For example, with 10
            // characters fitting, a 25-character word gives rows of 10 and 10, and the last 5
            // start the next row.
            while (!tient(mot)) {
                qsizetype n = 1;
                while (n < mot.size() && tient(mot.left(n + 1)))
                    ++n;
                rangees << mot.left(n);
                mot.remove(0, n);
            }
            rangee = mot;
        }
        // The open row is always added, so even a line of only blanks prints one empty row and
        // rangees.last() is never out of range.
        rangees << rangee;
        for (qsizetype k = 0; k + 1 < rangees.size(); ++k)
            page_.Ecrire(ecrivain_, QLatin1Char(' ') + rangees[k], true);
        // A leading blank keeps a line beginning with "@" or "_" as it is typed.
        page_.Ecrire(ecrivain_, QLatin1Char(' ') + rangees.last(), resultat.isEmpty());
        if (!resultat.isEmpty()) {
            // The cursor jumps so that the result ends exactly at the usable right edge, on the
            // row the text left open.
            page_.x = droite - mesures.horizontalAdvance(resultat);
            ecrivain_.couleur = Couleur();
            page_.Ecrire(ecrivain_, resultat, true);
            ecrivain_.couleur = Qt::black;
        }
    }
    return true;
}

bool Passe::Notes() {
    // The notes may run over several pages, of which a preview shows one: the painter draws
    // nothing (an empty clip) on the pages not shown.
    const auto regler = [this] {
        if (imprimante_) return;
        if (Visible())
            peintre_.setClipping(false);
        else
            peintre_.setClipRect(QRect());
    };
    // Save and restore put back the clip that regler changed during the notes.
    peintre_.save();
    regler();
    const bool imprimees = ImprimerNotes(
        peintre_, page_, travail_,
        [this, &regler] {
            // The new page's frame is drawn (when shown) before the clip follows it.
            if (!imprimante_) peintre_.setClipping(false);
            NouvellePage();
            regler();
        },
        true);
    peintre_.restore();
    return imprimees;
}

} // namespace

DocumentImpression::DocumentImpression(Travail& travail, const OptionsImpression& options,
                                       QSize ecran)
    : travail_(travail), options_(options), ecran_(ecran) {}

QString DocumentImpression::TitreTache() const {
    return tr("PELAVORINE 5.11 - ") + QFileInfo(travail_.fichierCourant).fileName();
}

namespace {

// A 1×1 picture whose resolution comes in dots per inch and is stored in dots per metre (1 inch =
// 0.0254 m). A painter on it measures text as on the device and draws nearly nothing; 600 dpi
// gives 23622 dots per metre.
QImage Mesure(double dpiX, double dpiY) {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpiX / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpiY / 0.0254)));
    return image;
}

// Every copy of the document; returns the last page number.
int Derouler(QPainter& peintre, MiseEnPage& page, Travail& travail,
             const OptionsImpression& options, QSize ecran, QPrinter* imprimante, int pageMontree,
             int copies) {
    Passe passe(peintre, page, travail, options, ecran, imprimante, pageMontree);
    // Notes with no text take no page: a measuring run on a copy of the page tells.
    bool notes = false;
    if (options.notes) {
        // The measuring run uses a copy of the page and a throwaway painter, so the real cursor
        // and the real painter are left as they were.
        MiseEnPage essai = page;
        QImage vide = Mesure(peintre.device()->logicalDpiX(), peintre.device()->logicalDpiY());
        QPainter mesure(&vide);
        notes = ImprimerNotes(
            mesure, essai, travail, [&essai] { essai.PageSuivante(); }, false);
    }
    for (int copie = 1; copie <= copies; ++copie) {
        // Each copy after the first begins on a new printer page. Without a printer, Commencer
        // simply restarts the numbering.
        if (copie > 1 && imprimante && !imprimante->newPage()) throw PageRefusee{};
        passe.Commencer();
        if (options.courbes) {
            passe.Fenetres();
            // The windows take pages of their own when report or sheet text follows them.
            if (options.parametrage || options.calculs) passe.NouvellePage();
        }
        if (options.parametrage) passe.Rapport();
        if (options.calculs) passe.Feuille();
        if (notes) {
            // The notes always begin on a new page when another part came before them.
            if (options.courbes || options.parametrage || options.calculs) passe.NouvellePage();
            passe.Notes();
        }
    }
    return page.numero;
}

} // namespace

// Counting uses a page of the printer's size and resolution, but no printer and shown page 0, so
// nothing is sent to the printer and no page is drawn.
int DocumentImpression::NbPages(const QPrinter& imprimante) {
    QImage image = Mesure(imprimante.logicalDpiX(), imprimante.logicalDpiY());
    QPainter peintre(&image);
    MiseEnPage page(imprimante.width(), imprimante.height(), imprimante.logicalDpiX(),
                    imprimante.logicalDpiY());
    try {
        return Derouler(peintre, page, travail_, options_, ecran_, nullptr, 0, 1);
    } catch (const PageRefusee&) {
        return 0;
    }
}

QString DocumentImpression::Imprimer(QPrinter& imprimante) {
    const QString erreur = tr("Imprimante non disponible ou en erreur");
    // Orientation and colour mode are set before counting, so the count is made on the layout that
    // is printed.
    imprimante.setPageOrientation(options_.paysage ? QPageLayout::Landscape
                                                   : QPageLayout::Portrait);
    imprimante.setDocName(TitreTache());
    imprimante.setColorMode(options_.noirEtBlanc ? QPrinter::GrayScale : QPrinter::Color);
    const int total = NbPages(imprimante);
    QPainter peintre;
    if (!peintre.begin(&imprimante)) return erreur;
    MiseEnPage page = CadrePage::PageDe(imprimante);
    // The total is set before drawing, so the frame of each page can use it.
    page.total = total;
    try {
        Derouler(peintre, page, travail_, options_, ecran_, &imprimante, 0,
                 std::clamp(options_.copies, 1, OptionsImpression::CopiesMax));
    } catch (const PageRefusee&) {
        // A refused page aborts the job and ends the painter before the error message is returned.
        imprimante.abort();
        peintre.end();
        return erreur;
    }
    peintre.end();
    return {};
}

int DocumentImpression::Apercu(QImage& image, int pageMontree) {
    // The picture stands for a sheet of 21.1 × 29.7 cm (exchanged in landscape).
    const bool paysage = image.width() > image.height();
    // For example, an 844×1188 portrait picture gets 844×100/21.1 = 4000 dots per metre across and
    // 118800/29.7 = 4000 down, so millimetre sizes scale with the picture.
    const double largeurCm = paysage ? 29.7 : 21.1;
    const double hauteurCm = paysage ? 21.1 : 29.7;
    image.setDotsPerMeterX(static_cast<int>(std::lround(image.width() * 100 / largeurCm)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(image.height() * 100 / hauteurCm)));
    image.fill(Qt::white);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    MiseEnPage page = CadrePage::PageDe(image);
    int total = 0;
    try {
        // The returned count comes from the run; it stays 0 if PageRefusee cut the run short.
        total = Derouler(peintre, page, travail_, options_, ecran_, nullptr, pageMontree, 1);
    } catch (const PageRefusee&) {
    }
    return total;
}

} // namespace pelavorine
