/*
 * Lays out and draws one curve window on any QPainter, from the window's live record or from a
 * copy taken at construction. The order of calls matters: the device, size, screen,
 * black-and-white and grid are set first, then Preparer builds the projection, the cell metrics,
 * the legend and the frame. Only after that may the Peindre and Tracer methods run, since they
 * read projection_, mesures_, cadre_ and legende_. Fonts go through Arial, or the same formula for
 * comments, so that a point size keeps its 96-dpi size on a scaled painter. Curves are drawn
 * through a PeintreCourbes held in a scoped block inside each clip.
 */
#include "dessin/DessinateurFenetre.h"

#include "core/calc/MoteurCalcul.h"
#include "core/store/Genres.h"
#include "core/store/TypeId.h"
#include "core/travail/Travail.h"
#include "core/windows/GeometrieFleche.h"
#include "core/windows/PlacementCommentaire.h"
#include "core/windows/SelectionCourbe.h"
#include "core/windows/TexteCommentaire.h"
#include "dessin/CouleursDessin.h"
#include "dessin/DessinCommentaire.h"
#include "dessin/DessinFleches.h"
#include "dessin/PeintreCourbes.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace pelavorine {

namespace {

// Fonts are sized for a screen of this resolution.
constexpr double DpiEcran = 96.0;

// A dotted line sets one pixel every 6; a dashed line draws dashes of 6 pixels every 18
// horizontally and every 12 vertically.
void LignePointillee(QPainter& p, const QLine& l, int pas, int trait) {
    // A drawing (SVG, PDF) takes one dashed line rather than a shape per dot.
    const QPaintDevice* appareil = p.device();
    // Raster devices get dots set one by one; any other device gets one real dashed pen. Qt counts
    // a dash pattern in pen widths, and the pens passed here are 1 wide, so it is trait pixels on
    // and pas − trait off.
    if (appareil && appareil->devType() != QInternal::Image &&
        appareil->devType() != QInternal::Pixmap) {
        QPen stylo = p.pen();
        stylo.setCapStyle(Qt::FlatCap);
        stylo.setDashPattern({static_cast<qreal>(trait), static_cast<qreal>(pas - trait)});
        p.save();
        p.setPen(stylo);
        p.drawLine(l);
        p.restore();
        return;
    }
    const int dx = l.dx();
    const int dy = l.dy();
    // The length along the major axis gives the number of steps, each advancing one pixel on that
    // axis.
    const int longueur = std::max(std::abs(dx), std::abs(dy));
    if (longueur == 0) {
        p.drawPoint(l.p1());
        return;
    }
    for (int k = 0; k <= longueur; k += pas) {
        const int fin = std::min(longueur, k + trait - 1);
        const QPoint a(l.x1() + dx * k / longueur, l.y1() + dy * k / longueur);
        const QPoint b(l.x1() + dx * fin / longueur, l.y1() + dy * fin / longueur);
        if (a == b)
            p.drawPoint(a);
        else
            p.drawLine(a, b);
    }
}

// The two barbs are 6 pixels long, 30 degrees either side of the direction back from p2 towards
// p1.
void Fleche(QPainter& p, const QLine& l) {
    p.drawLine(l);
    const double angle = std::atan2(l.dy(), l.dx());
    for (double cote : {-1.0, 1.0}) {
        const double a = angle + M_PI + cote * M_PI / 6;
        p.drawLine(l.p2(), l.p2() + QPoint(static_cast<int>(std::lround(6 * std::cos(a))),
                                           static_cast<int>(std::lround(6 * std::sin(a)))));
    }
}

} // namespace

// With `copie`, changes made while drawing (the legend text, the current curve) stay in the copy.
// The FixerAppareil call gives screen metrics and a width function until a device is set.
DessinateurFenetre::DessinateurFenetre(Travail& travail, int numero, bool copie)
    : travail_(travail), numero_(numero) {
    if (copie)
        if (const DonneesFenetre* f = travail_.TableDesFenetres().Donnees(numero)) copie_ = *f;
    FixerAppareil(nullptr);
}

DonneesFenetre* DessinateurFenetre::Donnees() {
    // Returns null when no copy was taken and the window does not exist. Every method checks for
    // that.
    return copie_ ? &*copie_ : travail_.TableDesFenetres().Donnees(numero_);
}

const DonneesFenetre* DessinateurFenetre::Donnees() const {
    return copie_ ? &*copie_ : travail_.TableDesFenetres().Donnees(numero_);
}

void DessinateurFenetre::FixerTaille(QSize client, QSize forme) {
    // The client size is at least 1 × 1, and an empty form falls back to it.
    taille_ = client.expandedTo(QSize(1, 1));
    forme_ = forme.isEmpty() ? taille_ : forme;
}

void DessinateurFenetre::FixerAppareil(const QPaintDevice* appareil, double echelle) {
    appareil_ = appareil;
    // A scale of zero or less falls back to 1.
    echellePolices_ = echelle > 0 ? echelle : 1.0;
    const QFont etiquette = Arial(9);
    // The width function captures `this` and a font built for the current device. It is only valid
    // while this object lives, and it is rebuilt on each device change.
    mesures_.largeur = [this, etiquette](const QString& t) { return Largeur(etiquette, t); };
}

QFont DessinateurFenetre::Arial(double points) const {
    QFont police(QStringLiteral("Arial"));
    police.setStyleHint(QFont::SansSerif);
    const double dpi = appareil_ ? appareil_->logicalDpiY() : DpiEcran;
    // The size is divided by the device's dpi over 96 because DessinerFenetre scales the painter
    // up by that same ratio. On a 600-dpi printer, 9 points become 1.44 points, and the painter's
    // ×6.25 scale brings them back to the screen's 9 points.
    police.setPointSizeF(points * echellePolices_ * DpiEcran / (dpi > 0 ? dpi : DpiEcran));
    return police;
}

int DessinateurFenetre::Largeur(const QFont& police, const QString& texte) const {
    // The device's own metrics: those of the screen differ on paper.
    return QFontMetrics(police, appareil_).horizontalAdvance(texte);
}

QRect DessinateurFenetre::ZoneTrace() const {
    const Projection& p = projection_;
    // The plot area lies strictly inside the left and top margins and the right edge, and reaches
    // down to the bottom margin's line.
    return QRect(QPoint(p.L() + 1, p.T() + 1), QPoint(p.W() - 1, p.H() - p.B()));
}

QColor DessinateurFenetre::CouleurFond() const {
    const DonneesFenetre* f = Donnees();
    return f ? dessin::Windows(f->couleur) : QColor(Qt::white);
}

QColor DessinateurFenetre::CouleurDe(const TypeId& variable) const {
    return noirEtBlanc_ ? QColor(Qt::black) : dessin::Windows(variable.Couleur);
}

void DessinateurFenetre::MesurerCellule(const QFont& police) {
    const QFontMetrics fm(police, appareil_);
    // A cell is 1.1 times the advance of '1' by 1.1 times the line height, rounded, and measured
    // on the device.
    mesures_.cw = static_cast<int>(std::lround(1.1 * fm.horizontalAdvance(QLatin1Char('1'))));
    mesures_.ch = static_cast<int>(std::lround(1.1 * fm.height()));
}

void DessinateurFenetre::SelectionnerMonde() {
    // The client and form sizes must be set before the world, and Selectionner comes last.
    projection_.DefinirClient(taille_.width(), taille_.height());
    projection_.DefinirForme(forme_.width(), forme_.height());
    if (const DonneesFenetre* f = Donnees()) projection_.DefinirMonde(*f);
    projection_.Selectionner();
}

bool DessinateurFenetre::Preparer() {
    DonneesFenetre* f = Donnees();
    // A missing window reports true, as a world with nothing to correct would.
    if (!f) return true;
    const TableVariables& variables = travail_.Variables();
    const bool monde = PreparerMonde(*f, variables);
    // The window counts as large when both sides exceed two thirds of the screen: on 1600 × 900
    // that means wider than 1056 and taller than 594. The cells are then measured in 10 points
    // instead of 8.
    const bool grande =
        taille_.width() > 0.66 * ecran_.width() && taille_.height() > 0.66 * ecran_.height();
    MesurerCellule(Arial(grande ? 10 : 8));
    projection_.FixerMarges(mesures_.cw, mesures_.ch, barreOutils_);
    // An image window's world covers its picture: no graduation margins.
    if (f->image) projection_.DefinirMarges(0, f->image->margeBas, barreOutils_);
    SelectionnerMonde();

    // Composed after SelectionnerMonde, because its start and width use the projection's left
    // margin.
    ComposerLegende();
    ContexteGraduation contexte;
    contexte.variables = &variables;
    contexte.notation = travail_.nombres.ingenieur;
    contexte.noirEtBlanc = noirEtBlanc_;
    contexte.largeurEcran = ecran_.width();
    contexte.variableCourante = legende_.courbeCourante;
    // The grid bit is cleared only for GrilleEtGraduations and then put back, so the record keeps
    // its own option.
    const std::uint16_t options = f->options;
    if (!grille_) f->options &= static_cast<std::uint16_t>(~DonneesFenetre::Grille);
    cadre_ = GrilleEtGraduations(*f, projection_, contexte, mesures_);
    f->options = options;
    prepare_ = true;
    return monde;
}

void DessinateurFenetre::PeindreCadre(QPainter& p) {
    const QColor fond = CouleurFond();
    p.fillRect(QRect(QPoint(0, 0), taille_), fond);
    // The border is white on a black background and black on any other.
    p.setPen(QPen(fond == Qt::black ? Qt::white : Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(0, 0), taille_).adjusted(0, 0, -1, -1));
    const auto couleur = [this](CouleurCadre c) {
        switch (c) {
        case CouleurCadre::Axe:
            return dessin::Rvb(cadre_.couleurAxe);
        case CouleurCadre::Texte:
            return dessin::Rvb(cadre_.couleurTexte);
        case CouleurCadre::Grille:
            return dessin::Rvb(cadre_.couleurGrille);
        case CouleurCadre::Rouge:
            return noirEtBlanc_ ? QColor(Qt::black) : QColor(Qt::red);
        }
        return QColor(Qt::black);
    };
    for (const TraitCadre& t : cadre_.traits) {
        p.setPen(QPen(couleur(t.couleur), 1));
        switch (t.type) {
        case TraitCadre::Plein:
            p.drawLine(t.ligne);
            break;
        case TraitCadre::Fleche:
            Fleche(p, t.ligne);
            break;
        case TraitCadre::Pointille:
            LignePointillee(p, t.ligne, 6, 1);
            break;
        case TraitCadre::Tirete:
            // A dash period of 18 for a horizontal line (dy == 0) and 12 for any other.
            LignePointillee(p, t.ligne, t.ligne.dy() == 0 ? 18 : 12, 6);
            break;
        }
    }
    for (const QRect& boite : cadre_.boites) {
        p.setPen(QPen(dessin::Rvb(cadre_.couleurTexte), 1));
        // Boxes are filled with the window's background after the strokes, so they hide any stroke
        // that crosses them.
        p.setBrush(fond);
        p.drawRect(boite);
    }
    p.setBrush(Qt::NoBrush);
    const QFont etiquette = Arial(9);
    const QFont exposant = Arial(9 * 0.75);
    for (const TexteCadre& t : cadre_.textes) {
        const bool petit = t.police == TexteCadre::Exposant;
        p.setFont(petit ? exposant : etiquette);
        p.setPen(couleur(t.couleur));
        const QFontMetrics fm(p.font(), appareil_);
        // A text position is its top left, turned into a baseline by the ascent. Exponents sit 2
        // pixels higher.
        p.drawText(t.position + QPoint(0, fm.ascent() - (petit ? 2 : 0)), t.texte);
    }
    EcrireNomAbscisse(p);
}

void DessinateurFenetre::EcrireNomAbscisse(QPainter& p) {
    // Cleared first, so the rectangle stays empty when no label is written.
    rectAbscisse_ = QRect();
    DonneesFenetre* f = Donnees();
    if (!f || f->FenetreImage()) return;
    const QString texte = TexteAbscisse(*f);
    if (texte.isEmpty()) return;
    p.setFont(PoliceLegende());
    const QFontMetrics fm(p.font(), appareil_);
    // Right-aligned two cells from the right edge, with its bottom 2 pixels above the bottom
    // margin's line.
    const int x = taille_.width() - fm.horizontalAdvance(texte) - 2 * mesures_.cw;
    const int y = taille_.height() - fm.height() - projection_.B() - 2;
    p.setPen(dessin::Rvb(cadre_.couleurTexte));
    p.drawText(QPoint(x, y + fm.ascent()), texte);
    rectAbscisse_ = QRect(x, y, fm.horizontalAdvance(texte), fm.height());
}

void DessinateurFenetre::ComposerLegende() {
    DonneesFenetre* f = Donnees();
    if (!f) return;
    const QFont police = PoliceLegende();
    const int depart = projection_.L() + mesures_.cw;
    // The legend may use the window's width less twice the left margin. Its widths are measured in
    // the legend font on the device.
    legende_ = pelavorine::ComposerLegende(
        *f, travail_.Variables(), travail_.TableDesFenetres().variableCourante, depart,
        taille_.width() - 2 * projection_.L(), noirEtBlanc_,
        [this, police](const QString& t) { return Largeur(police, t); });
    // Written back into the record, or into the copy when one was taken.
    f->courbeCourante = legende_.courbeCourante;
    f->legendeCourbes = legende_.texte;
}

void DessinateurFenetre::PeindreLegende(QPainter& p) {
    const DonneesFenetre* f = Donnees();
    if (!f) return;
    const QFont police = PoliceLegende();
    const QFontMetrics fm(police, appareil_);
    // The legend's top sits 0.3 of a cell below the top margin.
    const int y = static_cast<int>(std::lround(0.3 * mesures_.ch)) + projection_.T();
    const int depart = projection_.L() + mesures_.cw;
    rectLegende_ = QRect(depart, y, fm.horizontalAdvance(legende_.texte), fm.height());
    p.save();
    // Drawn without clipping, so even the caller's clip does not cut the legend; restore brings
    // the clip back.
    p.setClipping(false);
    const bool separees = f->options & DonneesFenetre::CourbesSeparees;
    // With separated curves there is no background band. Each name goes instead at x = 3, two
    // cells above the row of its curve's offset, or above offset 0 when the variable is missing.
    if (!separees) p.fillRect(rectLegende_, CouleurFond());
    int x = depart;
    for (const NomLegende& nom : legende_.noms) {
        QFont n = police;
        n.setItalic(nom.italique);
        n.setUnderline(nom.souligne);
        p.setFont(n);
        p.setPen(noirEtBlanc_ ? QColor(Qt::black) : dessin::Windows(nom.couleur));
        QPoint position(nom.x, y);
        if (separees) {
            const TypeId* v = travail_.Variables().Variable(nom.variable);
            position = QPoint(3, projection_.WPY(v ? v->Decalage : 0) - 2 * mesures_.ch);
        }
        p.drawText(position + QPoint(0, fm.ascent()), nom.texte);
        // x ends up at the end of the last name, where the trailing ",..." goes.
        x = nom.x + fm.horizontalAdvance(nom.texte);
    }
    // The separators between the names, in the text colour.
    p.setFont(police);
    p.setPen(dessin::Rvb(cadre_.couleurTexte));
    if (!separees) {
        // A comma goes after each name but the last, at that name's end.
        for (std::size_t i = 1; i < legende_.noms.size(); ++i) {
            const NomLegende& avant = legende_.noms[i - 1];
            const int fin = avant.x + fm.horizontalAdvance(avant.texte);
            p.drawText(QPoint(fin, y + fm.ascent()), QStringLiteral(","));
        }
        if (legende_.texte.endsWith(QStringLiteral(",...")))
            p.drawText(QPoint(x, y + fm.ascent()), QStringLiteral(",..."));
    }
    p.restore();
}

ParametresTrace DessinateurFenetre::Parametres() const {
    ParametresTrace parametres;
    parametres.projection = &projection_;
    parametres.fenetre = numero_;
    if (const DonneesFenetre* f = Donnees())
        parametres.indicateur = IndicateurTrace(*f, travail_.Moteur().degres);
    // A marker spacing below 1 is raised to 1.
    parametres.espacement = std::max(1, travail_.espacementMarqueurs);
    // A figure larger than the screen keeps its filled circles on the right and at the bottom.
    parametres.largeurEcran = std::max(ecran_.width(), taille_.width());
    parametres.hauteurEcran = std::max(ecran_.height(), taille_.height());
    return parametres;
}

void DessinateurFenetre::Tracer(QPainter& p, int variable, const QColor& couleur, int premier,
                                int dernier, int largeur) {
    TableVariables& variables = travail_.Variables();
    TypeId* v = variables.Variable(variable);
    if (!v || !Donnees()) return;
    // A variable that adapts its scale is rescaled before every trace, following the
    // factor-rounding option.
    if (v->AdaptationEchelle)
        AdapterEchelle(*v, variables, travail_.options & option::ArrondiFacteurs);
    ParametresTrace parametres = Parametres();
    // Negative bounds become 0.
    parametres.premier = std::max(premier, 0);
    parametres.dernier = std::max(dernier, 0);
    // A part drawn over its curve needs no end marks of its own.
    if (largeur > 1) parametres.marquerBornes = false;
    p.save();
    // Curves are clipped to the plot area, on top of the caller's clip.
    p.setClipRect(ZoneTrace(), Qt::IntersectClip);
    {
        // The painter draws what it gathered when it goes.
        PeintreCourbes peintre(p, couleur, ecran_.width(), largeur);
        // The painter is destroyed at the end of this block, before restore, so what it writes is
        // still clipped to the plot area.
        TracerVariable(*v, variables, parametres, peintre);
    }
    p.restore();
}

void DessinateurFenetre::TracerPartie(QPainter& p, int variable, const QColor& couleur) {
    // The selected range is drawn again 3 pixels wide over the curve.
    if (const DonneesFenetre* f = Donnees())
        Tracer(p, variable, couleur, f->selection.premier, f->selection.dernier, 3);
}

void DessinateurFenetre::PeindreCourbes(QPainter& p) {
    const DonneesFenetre* f = Donnees();
    // Counts the curves drawn. It is reset before the window check, so a missing window reports 0.
    courbesTracees_ = 0;
    if (!f) return;
    ComposerLegende();
    for (int v : CourbesAffichees(numero_, travail_.Variables())) {
        const TypeId* var = travail_.Variables().Variable(v);
        Tracer(p, v, CouleurDe(*var));
        ++courbesTracees_;
    }
    // The selected part of a curve (or the periods measured) is drawn again, thick.
    for (int v : selection::CourbesEpaisses(*Donnees(), travail_.Variables()))
        TracerPartie(p, v, CouleurDe(*travail_.Variables().Variable(v)));
    PeindreLegende(p);
}

QRect DessinateurFenetre::TracerPoints(QPainter& p, int variable, int premier, int dernier) {
    const TypeId* v = travail_.Variables().Variable(variable);
    if (!v || !Donnees()) return {};
    ParametresTrace parametres = Parametres();
    // Points are counted from 1, and the last is never before the first. Neither reduction nor end
    // marks apply.
    parametres.premier = std::max(1, premier);
    parametres.dernier = std::max(parametres.premier, dernier);
    parametres.reduire = false;
    parametres.marquerBornes = false;
    p.save();
    p.setClipRect(ZoneTrace(), Qt::IntersectClip);
    {
        PeintreCourbes peintre(p, CouleurDe(*v), ecran_.width());
        TracerVariable(*v, travail_.Variables(), parametres, peintre);
    }
    p.restore();
    const auto pixel = [&](int i) {
        return QPoint(projection_.WPX(v->Abscisse(i, numero_)),
                      projection_.WPY(v->LirePoint(i) * v->Multiplicateur + v->Decalage));
    };
    // The rectangle spanned by the first and last points' pixels, grown by 4 on every side.
    return QRect(pixel(parametres.premier), pixel(parametres.dernier))
        .normalized()
        .adjusted(-4, -4, 4, 4);
}

QRect DessinateurFenetre::EffacerSegment(QPainter& p, int variable, QPointF a, QPointF b) {
    const TypeId* v = travail_.Variables().Variable(variable);
    if (!v) return {};
    // The ends are in world units. The ordinate is scaled and shifted as the variable's values
    // are.
    const auto pixel = [&](QPointF m) {
        return QPoint(projection_.WPX(m.x()),
                      projection_.WPY(m.y() * v->Multiplicateur + v->Decalage));
    };
    const QPoint segment[] = {pixel(a), pixel(b)};
    p.save();
    p.setClipRect(ZoneTrace(), Qt::IntersectClip);
    {
        // Drawn again in the background colour by the same strokes, so no pixel is left.
        PeintreCourbes peintre(p, CouleurFond(), ecran_.width());
        // These styles are drawn as a polyline over the segment. Every other style is drawn as its
        // mark at both ends.
        switch (v->Style) {
        case 0:
        case 6:
        case 7:
        case 8:
        case 11:
        case 14:
            peintre.Polyligne(v->Style, segment);
            break;
        default:
            peintre.Marque(v->Style, segment[0]);
            peintre.Marque(v->Style, segment[1]);
        }
    }
    p.restore();
    // Grown by 4 on each side, as TracerPoints does.
    return QRect(segment[0], segment[1]).normalized().adjusted(-4, -4, 4, 4);
}

void DessinateurFenetre::PeindreGrille(QPainter& p) {
    p.setPen(QPen(dessin::Rvb(cadre_.couleurGrille), 1));
    const Projection& m = projection_;
    // A 0 entry ends the table. Bit 0x8000 makes a horizontal line at y equal to the low 14 bits,
    // and bit 0x4000 a vertical one at that x, so 0x8064 is a horizontal line at y = 100. When
    // both bits are set the entry is horizontal, and an entry with neither bit draws nothing.
    for (std::uint16_t entree : cadre_.grille) {
        if (entree == 0) break;
        if (entree & 0x8000) {
            const int y = entree & 0x3FFF;
            LignePointillee(p, QLine(m.L(), y, m.W(), y), 6, 1);
        } else if (entree & 0x4000) {
            const int x = entree & 0x3FFF;
            // Vertical grid lines run from the top of the window down to the bottom margin's line.
            LignePointillee(p, QLine(x, 0, x, m.H() - m.B()), 6, 1);
        }
    }
}

void DessinateurFenetre::PeindreFleches(QPainter& p, const std::function<bool(int)>& sauter,
                                        int selectionnee) {
    const DonneesFenetre* f = Donnees();
    if (!f || f->fleches.isEmpty()) return;
    StyleFleche style;
    style.fond = CouleurFond();
    style.cw = mesures_.cw;
    style.noirEtBlanc = noirEtBlanc_;
    p.save();
    p.setClipRect(ZoneTrace(), Qt::IntersectClip);
    for (qsizetype i = 0; i < f->fleches.size(); ++i) {
        // `sauter` lets the caller leave out arrows by index. An arrow is drawn selected only when
        // `selectionnee` equals its index, so a value matching no index selects none.
        if (sauter && sauter(static_cast<int>(i))) continue;
        const FlecheFenetre& fl = f->fleches[i];
        const QPoint a = fleche::Debut(fl, projection_), b = fleche::Fin(fl, projection_);
        if (fleche::HorsVue(a, b, projection_)) continue;
        style.selectionnee = selectionnee == i;
        DessinerFleche(p, a, b, fl, style);
    }
    p.restore();
}

void DessinateurFenetre::PeindreCommentaires(QPainter& p) {
    const DonneesFenetre* f = Donnees();
    if (!f || f->commentaires.isEmpty()) return;
    // Font sizes and fixed places follow the figure's size from the window's size on the desk,
    // as they would if the window were resized to it.
    const bool reference = f->largeur > 0 && f->hauteur > 0;
    // The figure's size over the desk size: a window 800 wide on the desk and drawn 1600 wide
    // gives rx = 2, which moves a comment at left 50 to 100.
    const double rx = reference ? static_cast<double>(taille_.width()) / f->largeur : 1.0;
    const double ry = reference ? static_cast<double>(taille_.height()) / f->hauteur : 1.0;
    const double dpi =
        appareil_ && appareil_->logicalDpiY() > 0 ? appareil_->logicalDpiY() : DpiEcran;
    // Each comment is taken by value, so the scaled position and the dimensions set below change
    // only this copy.
    for (CommentaireFenetre c : f->commentaires) {
        int taille = c.taille;
        if (reference) {
            commentaire::Reference r{f->largeur, f->hauteur, c.taille};
            taille = commentaire::TailleAjustee(r, taille_.width(), taille_.height(), c.taille);
        }
        RenduCommentaire rendu;
        rendu.police = PoliceCommentaire(c, taille);
        // The size PoliceCommentaire set is replaced by one divided by dpi over 96, as Arial does,
        // so the painter's scale brings it back.
        rendu.police.setPointSizeF(taille * echellePolices_ * DpiEcran / dpi);
        const QFontMetrics fm(rendu.police, appareil_);
        rendu.mesures.largeurLigne = [fm](const QString& t) { return fm.horizontalAdvance(t); };
        rendu.mesures.hauteurLigne = fm.height();
        rendu.mesures.cw = mesures_.cw;
        rendu.mesures.ch = mesures_.ch;
        rendu.fondFenetre = CouleurFond();
        rendu.noirEtBlanc = noirEtBlanc_;
        // Comments tied to the axes keep their coordinates. The others are scaled and clamped to
        // the 16-bit range of the fields.
        if (c.ancrage != CommentaireFenetre::LieAuxAxes) {
            c.gauche = static_cast<std::int16_t>(
                std::clamp<long>(std::lround(c.gauche * rx), -32768, 32767));
            c.haut = static_cast<std::int16_t>(
                std::clamp<long>(std::lround(c.haut * ry), -32768, 32767));
        }
        const QStringList lignes = commentaire::LignesAffichees(c, travail_.Variables());
        const QRect boite = commentaire::FixerDimensions(c, projection_, lignes, rendu.mesures);
        // Shown as the desk shows it: with text, and a positive left.
        if (boite.isEmpty() || boite.left() <= 0) continue;
        p.save();
        p.setClipRect(ZoneTrace(), Qt::IntersectClip);
        // Moved to the box's corner, because PeindreCommentaire draws from (0, 0).
        p.translate(boite.topLeft());
        PeindreCommentaire(p, c, lignes, boite.size(), rendu);
        p.restore();
    }
}

} // namespace pelavorine
