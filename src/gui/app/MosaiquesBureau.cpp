/*
 * Arranges the desk's MDI windows in two ways. Generale restores a maximized current window or
 * tiles all open windows. Predefinies runs a dialog whose choice is remembered for next time and
 * is laid out by Appliquer. Appliquer sizes the desk, either full or beside the spreadsheet. It
 * then places the calculation window below the tiles when asked, and gives each listed window its
 * rectangle from the layout for its count and variant.
 */
#include "gui/app/MosaiquesBureau.h"

#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "gui/app/CadreBureau.h"
#include "gui/app/OngletsBureau.h"
#include "gui/app/TableurBureau.h"
#include "gui/app/ZoneFenetres.h"
#include "gui/windows/DialogueMosaique.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace pelavorine {

void MosaiquesBureau::Generale() {
    TableFenetres& table = travail_.TableDesFenetres();
    QMdiSubWindow* courante = fenetres_.SousFenetre(table.FenetreCourante());
    // A maximized current window only returns to normal; tiling waits for the next call.
    if (courante && courante->isMaximized()) {
        courante->showNormal();
        return;
    }
    fenetres_.NoterDisposition();
    bool images = false;
    QList<int> ouvertes;
    for (int n = 1; n <= TableFenetres::NbFenetres; ++n)
        if (const DonneesFenetre* f = table.Donnees(n)) {
            ouvertes << n;
            // One image window is enough to use the predefined layout, which keeps image
            // proportions, instead of Qt's tiling.
            images = images || f->FenetreImage();
        }
    if (!images) {
        // The calculation window is not one of the tiles.
        QMdiSubWindow* sousFeuille = fenetres_.SousFeuille();
        const bool feuille = fenetres_.FeuilleMontree();
        // Hidden during tileSubWindows so it gets no tile, then shown again where it was.
        if (feuille) sousFeuille->hide();
        fenetres_.Zone()->tileSubWindows();
        if (feuille) sousFeuille->show();
        if (courante) fenetres_.Zone()->setActiveSubWindow(courante);
        return;
    }
    Appliquer(ouvertes, 1, false, false);
}

void MosaiquesBureau::Predefinies(QWidget* parent) {
    TableFenetres& table = travail_.TableDesFenetres();
    // The dialog opens on the last chosen layout, with the current sheet and spreadsheet settings.
    mosaique::EtatMosaique etat = etat_;
    etat.feuille = feuille_;
    etat.tableur = tableur_.EnMosaique();
    DialogueMosaique dialogue(table, etat, /*analyse*/ false, parent);
    if (dialogue.exec() != QDialog::Accepted) return;
    etat_ = dialogue.Etat();
    feuille_ = dialogue.Feuille();
    fenetres_.NoterDisposition();
    Appliquer(dialogue.Fenetres(), dialogue.Variante(), dialogue.Feuille(), dialogue.Tableur());
}

void MosaiquesBureau::Appliquer(const QList<int>& fenetres, int variante, bool feuille,
                                bool tableur) {
    TableFenetres& table = travail_.TableDesFenetres();
    // The desk fills the screen, or its left two thirds beside the spreadsheet; the
    // calculation window, when included, takes the bottom third of its area and the windows
    // the rest.
    if (QMdiSubWindow* sousFeuille = fenetres_.SousFeuille()) sousFeuille->hide();
    if (tableur) {
        QWidget* bureau = fenetres_.Zone()->window();
        const QScreen* ecran = bureau->screen();
        const QRect zone = ecran ? ecran->availableGeometry() : QRect(0, 0, 1024, 768);
        if (bureau->isMaximized() || bureau->isMinimized()) bureau->showNormal();
        // The desk takes the left two thirds of the screen's available area: on an area 1920 wide,
        // its width is 1920 - 640 = 1280.
        bureau->setGeometry(zone.left(), zone.top(), zone.width() - zone.width() / 3,
                            zone.height());
        tableur_.PlacerEnMosaique();
    } else {
        cadre_.Maximiser();
    }
    onglets_.Actualiser(true);
    const QSize client = fenetres_.ZoneClient();
    int hauteur = client.height();
    if (feuille) {
        // With the sheet, the tiles share the top two thirds: a 900-pixel client gives the tiles
        // 600 and the sheet 300, from y = 600.
        hauteur = client.height() * 2 / 3;
        fenetres_.OuvrirFeuilleCalcul();
        QMdiSubWindow* sousFeuille = fenetres_.SousFeuille();
        if (sousFeuille->isMaximized()) sousFeuille->showNormal();
        sousFeuille->setGeometry(0, hauteur, client.width(), client.height() - hauteur);
        sousFeuille->show();
    }
    const auto disposition = mosaique::Trouver(static_cast<int>(fenetres.size()), variante);
    // With no layout for that count and variant, the windows stay where they were; the desk and
    // the sheet have already been placed.
    if (!disposition) return;
    int position = 0;
    QMdiSubWindow* premiere = nullptr;
    for (int numero : fenetres) {
        // Counted before the validity check, so each window keeps the layout cell of its place in
        // the list even when an earlier entry is skipped.
        ++position;
        if (!TableFenetres::Valide(numero)) continue;
        if (!table.Existe(numero)) {
            // A listed window missing from the table is created, and its frame is brought onto the
            // desk before it is placed.
            table.Creer(numero);
            fenetres_.Synchroniser();
        }
        QMdiSubWindow* s = fenetres_.SousFenetre(numero);
        DonneesFenetre* f = table.Donnees(numero);
        if (!s || !f) continue;
        const QRect bornes = mosaique::Bornes(*disposition, position, client.width(), hauteur);
        if (s->isMaximized() || s->isMinimized()) s->showNormal();
        // An image window keeps its proportions: only its left, top and height are set.
        const int largeur = f->FenetreImage() ? s->width() : bornes.width();
        s->setGeometry(bornes.left(), bornes.top(), largeur, bornes.height());
        s->show();
        s->raise();
        if (!premiere) premiere = s;
    }
    QMdiSubWindow* courante = fenetres_.SousFenetre(table.FenetreCourante());
    // The current window stays active if it is listed; otherwise the first placed window becomes
    // active.
    if (!fenetres.contains(table.FenetreCourante())) courante = premiere;
    if (courante) {
        courante->raise();
        fenetres_.Zone()->setActiveSubWindow(courante);
    }
}

} // namespace pelavorine
