/*
 * Supplies the texts, dialog filters and decisions for reading a picture or video into an image
 * window, and prepares that window's state. Installer gives the window a fresh image state; once
 * the file is loaded, Initialiser (a fresh start) or Reprendre (a window read from a work file,
 * its calibration kept) sets the bottom margin, fills the time variable through
 * PreparerVariableTemps and ends with AppliquerEchelles, which turns the image state into the
 * axes' scales and the window's world. Every text goes through QCoreApplication::translate under
 * one context.
 */
#include "core/windows/OuvertureImage.h"

#include "core/store/Genres.h"
#include "core/store/TableVariables.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/ImageFenetre.h"
#include "core/windows/ReglagesPointeur.h"
#include "core/windows/SaisiePointeur.h"
#include "core/windows/TableFenetres.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace pelavorine::ouvertureimage {

namespace {
// The translation context shared by every text of this file; translations are looked up under it.
const char* const kContexte = "OuvertureImage";
}

QString TexteTropDeFenetres() {
    return QCoreApplication::translate(kContexte,
                                       "Trop de fenêtres utilisées.\rFermer une fenêtre");
}

QString TexteOuvertureImpossible() {
    return QCoreApplication::translate(
        kContexte, "Ouverture impossible\r(Fichier absent, déjà utilisé ou format incorrect !)");
}

QString TexteWmfRefuse() {
    return QCoreApplication::translate(
        kContexte, "Ouverture impossible\rLes images WMF ne peuvent pas être lues : enregistrez "
                   "l'image en BMP, JPEG ou PNG.");
}

QStringList Filtres() {
    // Each filter is a translated label followed by untranslated patterns, each extension given in
    // both lower and upper case.
    return {QCoreApplication::translate(kContexte, "Séquences vidéo") +
                QStringLiteral(" (*.avi *.AVI *.mpg *.MPG *.mpeg *.MPEG *.mp4 *.MP4 *.mkv *.MKV "
                               "*.mov *.MOV *.webm *.WEBM)"),
            QCoreApplication::translate(kContexte, "Image BMP, JPEG, WMF") +
                QStringLiteral(" (*.bmp *.BMP *.jpg *.JPG *.jpeg *.JPEG *.png *.PNG *.gif *.GIF "
                               "*.wmf *.WMF)"),
            QCoreApplication::translate(kContexte, "Tous les fichiers") + QStringLiteral(" (*)")};
}

QString LibelleAbscisse() {
    return QCoreApplication::translate(kContexte, "X en m");
}

int ChoisirFenetre(const TableFenetres& fenetres, int demandee) {
    // The requested number is kept only when it already holds an image window; an absent or curve
    // window leads to the search for a free number, e.g. windows 1 and 2 in use and an empty 5
    // requested gives 3.
    if (const DonneesFenetre* f = fenetres.Donnees(demandee); f && f->FenetreImage())
        return demandee;
    for (int n = 1; n <= DerniereFenetre; ++n)
        if (!fenetres.Existe(n)) return n;
    return 0;
}

Nature NatureFichier(const QString& chemin,
                     const std::function<bool(const QString&)>& contientVideo) {
    // Only the extension decides the refusal: "photo.WMF" is refused before contientVideo is ever
    // asked.
    if (QFileInfo(chemin).suffix().compare(QLatin1String("wmf"), Qt::CaseInsensitive) == 0)
        return Nature::Refuse;
    // An empty callback counts as finding no video stream, so the file is then a picture.
    return contientVideo && contientVideo(chemin) ? Nature::Video : Nature::Image;
}

QString NomAffiche(const QString& chemin) {
    return QFileInfo(chemin).fileName();
}

ImageFenetre& Installer(DonneesFenetre& fenetre, std::uint8_t type, const QString& chemin,
                        bool noirEtBlanc) {
    // emplace replaces any earlier image state of the window with a default one, so nothing of a
    // previous file is left in it.
    ImageFenetre& image = fenetre.image.emplace();
    image.type = type;
    image.fichier = chemin;
    image.InitialiserAffichage(noirEtBlanc);
    image.ReinitialiserEtalonnage();
    fenetre.type = type;
    // The caption's user part is cut to the window's title length.
    fenetre.titreUtilisateur = NomAffiche(chemin).left(DonneesFenetre::LongueurTitreUtilisateur);
    return image;
}

void AppliquerEchelles(DonneesFenetre& fenetre) {
    if (!fenetre.image) return;
    fenetre.image->CalculerEchelles(fenetre.echelleX, fenetre.echelleY);
    fenetre.DefinirMonde(fenetre.echelleX.minimum, fenetre.echelleY.minimum,
                         fenetre.echelleX.maximum, fenetre.echelleY.maximum);
}

int Initialiser(DonneesFenetre& fenetre, TableVariables& table, const ReglagesPointeur& pointeur,
                bool noirEtBlanc, double dureeVideoMs, int hauteurControles) {
    if (!fenetre.image) return 0;
    ImageFenetre& image = *fenetre.image;
    image.InitialiserAffichage(noirEtBlanc);
    const int slot = PreparerVariableTemps(table, image, pointeur, dureeVideoMs);
    // The margin needs Video(), so it comes after the display settings; the calibration is reset
    // before the scales, which are computed from it.
    image.margeBas = image.Video() ? hauteurControles : 0;
    image.ReinitialiserEtalonnage();
    image.aCharger = false;
    AppliquerEchelles(fenetre);
    return slot;
}

int Reprendre(DonneesFenetre& fenetre, TableVariables& table, const ReglagesPointeur& pointeur,
              double dureeVideoMs, int hauteurControles) {
    if (!fenetre.image) return 0;
    ImageFenetre& image = *fenetre.image;
    // Unlike Initialiser, colours and calibration are left as read from the work file; only the
    // mode returns to normal.
    image.mode = ImageFenetre::Normal;
    const int slot = PreparerVariableTemps(table, image, pointeur, dureeVideoMs);
    image.margeBas = image.Video() ? hauteurControles : 0;
    image.aCharger = false;
    AppliquerEchelles(fenetre);
    return slot;
}

int PreparerVariableTemps(TableVariables& table, const ImageFenetre& image,
                          const ReglagesPointeur& pointeur, double dureeVideoMs) {
    // IndexVariable gives 0 for a missing name; the new variable holds at least the pointer's
    // maximum and the table's current point count.
    int slot = table.IndexVariable(image.nomTemps);
    if (slot == 0)
        slot = table.CreerVariable(image.nomTemps,
                                   std::max(SaisiePointeur::PointsMax, table.NbPoint()),
                                   genre::Temps | genre::Acquise);
    TypeId* t = table.Variable(slot);
    if (!t) return 0;
    const int capacite = t->Capacite();
    // Every slot of the capacity gets its time, e.g. increment 0.04 gives 0, 0.04, 0.08, …
    // whatever the point count set below.
    for (int i = 1; i <= capacite; ++i)
        t->EcrirePoint(i, image.increment * (i - 1));

    int n = capacite;
    const TypeId* ordonnee = table.Variable(table.IndexVariable(pointeur.nomOrdonnee));
    // An ordinate without points yet does not set the count: the video's length does.
    if (ordonnee && ordonnee != t && ordonnee->NbPoints > 0)
        n = ordonnee->NbPoints;
    else if (image.Video() && image.increment > 0 && dureeVideoMs > 0)
        n = static_cast<int>(std::lround(dureeVideoMs / (image.increment * 1000)));
    // Whatever count was chosen, it never exceeds the variable's capacity nor goes below 0.
    t->NbPoints = std::clamp(n, 0, capacite);
    t->Unite = QStringLiteral("s");
    t->CalculerStatistiques();
    return slot;
}

} // namespace pelavorine::ouvertureimage
