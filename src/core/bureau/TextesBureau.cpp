/*
 * Builds the desktop's texts: the main title, the tab captions and the link between a tab and a
 * window number. Tabs 0 and 1 are the fixed "Calcul" and "Tableur" tabs, and the windows follow in
 * number order. OngletCourant and FenetreDeLOnglet both start their count at 1 and step it once
 * for each existing window.
 */
#include "core/bureau/TextesBureau.h"

#include "core/windows/TableFenetres.h"

#include <QCoreApplication>

namespace pelavorine::textesBureau {

namespace {
QString Tr(const char* texte) {
    return QCoreApplication::translate("TextesBureau", texte);
}
} // namespace

QString Titre(const QString& fichierCourant) {
    QString titre = QStringLiteral(" PELAVORINE 2003");
    if (!fichierCourant.isEmpty()) titre += QStringLiteral("   -  ") + fichierCourant;
    return titre;
}

namespace {
// An analysis window's title is made by the analysis ("  Signal EA0   (Incrément 9.77Hz)"):
// too long for a tab, it keeps its whole words, not "  Signal EA0   (Incr".
QString NomCourtAnalyse(const QString& titre) {
    const QString nom = titre.trimmed();
    if (nom.size() <= LongueurNomCourt) return nom;
    const QString debut = nom.left(LongueurNomCourt);
    // When the cut falls just before a blank, the kept part already ends on a whole word.
    // Otherwise it goes back to its last space, and a first word longer than the cut is kept cut.
    if (nom.at(LongueurNomCourt).isSpace()) return debut.trimmed();
    const qsizetype espace = debut.lastIndexOf(u' ');
    return espace > 0 ? debut.left(espace).trimmed() : debut;
}
} // namespace

QStringList Onglets(const TableFenetres& fenetres) {
    QStringList onglets{Tr("Calcul"), Tr("Tableur")};
    for (int n = 1; n <= TableFenetres::NbFenetres; ++n) {
        const DonneesFenetre* f = fenetres.Donnees(n);
        if (!f) continue;
        if (!f->titreUtilisateur.isEmpty())
            onglets << (f->OkEtat(DonneesFenetre::FamilleAnalyse)
                            ? NomCourtAnalyse(f->titreUtilisateur)
                            : f->titreUtilisateur.left(LongueurNomCourt));
        else if (f->OkEtat(DonneesFenetre::FamilleAnalyse))
            onglets << Tr("n° A") + QString::number(n - 8);
        else
            onglets << Tr("n° ") + QString::number(n);
    }
    return onglets;
}

int OngletCourant(const TableFenetres& fenetres) {
    const int courante = fenetres.FenetreCourante();
    if (!fenetres.Existe(courante)) return -1;
    // If window 1 is current and exists, this gives 2, the first tab after the two fixed ones. A
    // current window that does not exist gives -1.
    int onglet = 1;
    for (int n = 1; n <= courante; ++n)
        if (fenetres.Existe(n)) ++onglet;
    return onglet;
}

int FenetreDeLOnglet(const TableFenetres& fenetres, int onglet) {
    int index = 1;
    for (int n = 1; n <= TableFenetres::NbFenetres; ++n)
        if (fenetres.Existe(n) && ++index == onglet) return n;
    // A fixed tab, or a tab past the last window, gives 0.
    return 0;
}

QString TitreSaisi(const QString& legende) {
    const QString texte = legende.left(LongueurLegende);
    const qsizetype deuxPoints = texte.indexOf(QLatin1Char(':'));
    // With no colon in the legend's first LongueurLegende characters there is no title. Otherwise
    // the blanks after the colon are skipped, so "Titre :  Essai" gives "Essai".
    if (deuxPoints < 0) return {};
    qsizetype debut = deuxPoints + 1;
    while (debut < texte.size() && (texte[debut] == u' ' || texte[debut] == u'\t'))
        ++debut;
    return texte.mid(debut);
}

} // namespace pelavorine::textesBureau
