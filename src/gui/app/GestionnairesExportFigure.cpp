/*
 * Exports a curve window to a file. The enabling rule ties the command to a current curve window.
 * The figure dialog picks the window, size and options, and a save dialog picks the path and file
 * type. ExporterFigure then writes the file, and any error text it returns goes to the host.
 */
#include "gui/app/GestionnairesExportFigure.h"

#include "core/bureau/CommandesBureau.h"
#include "core/configuration/Configuration.h"
#include "core/store/Demandes.h"
#include "core/store/Hote.h"
#include "core/travail/Travail.h"
#include "dessin/ExportFigure.h"
#include "gui/app/DialogueExportFigure.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/TableCommandes.h"
#include "gui/app/ZoneFenetres.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace pelavorine {

namespace {

struct Filtre {
    const char* texte;
    const char* extension;
};
// The order of these entries matters: the index of the filter chosen in the save dialog selects
// the extension, and the first one, PNG, is the fallback.
constexpr Filtre kFiltres[] = {
    {QT_TRANSLATE_NOOP("GestionnairesExportFigure", "Image PNG (*.png)"), "png"},
    {QT_TRANSLATE_NOOP("GestionnairesExportFigure", "Dessin SVG (*.svg)"), "svg"},
    {QT_TRANSLATE_NOOP("GestionnairesExportFigure", "Document PDF (*.pdf)"), "pdf"},
};

QString Traduire(const char* texte) {
    return QCoreApplication::translate("GestionnairesExportFigure", texte);
}

} // namespace

GestionnairesExportFigure::GestionnairesExportFigure(const ContexteCommandes& contexte)
    : contexte_(contexte) {}

void GestionnairesExportFigure::Installer(TableCommandes& table) {
    // Enabled while a curve window is the active one.
    table.Enregistrer(Commande::ExporterFigure,
                      {.executer = [this] { Exporter(); },
                       .permise =
                           [this] {
                               return contexte_.fenetres.Courbe(
                                          contexte_.travail.TableDesFenetres().FenetreCourante()) !=
                                      nullptr;
                           }});
}

void GestionnairesExportFigure::Exporter() {
    Travail& travail = contexte_.travail;
    const int active = travail.TableDesFenetres().FenetreCourante();
    DialogueExportFigure dialogue(travail, contexte_.fenetres, active, &contexte_.bureau);
    if (dialogue.exec() != QDialog::Accepted) return;
    const int numero = dialogue.Fenetre();

    QStringList filtres;
    for (const Filtre& f : kFiltres)
        filtres << Traduire(f.texte);
    // Beside the pictures, named after the work and the window.
    QString dossier = contexte_.configuration.dossierImages;
    // The configured pictures folder is used only if it is set and exists. Otherwise the current
    // file's folder is used, or the home folder for a work never saved.
    if (dossier.isEmpty() || !QDir(dossier).exists())
        dossier = travail.fichierCourant.isEmpty() ? QDir::homePath()
                                                   : QFileInfo(travail.fichierCourant).path();
    // For example, a work saved as essai.dat and window 3 give the proposed name essai_3.png; an
    // unsaved work gives Figure_3.png.
    const QString base = travail.fichierCourant.isEmpty()
                             ? QStringLiteral("Figure")
                             : QFileInfo(travail.fichierCourant).completeBaseName();
    QFileDialog choix(
        &contexte_.bureau,
        Traduire(QT_TRANSLATE_NOOP("GestionnairesExportFigure", "Exporter la figure")),
        QDir(dossier).filePath(QStringLiteral("%1_%2.png").arg(base).arg(numero)));
    choix.setObjectName(QStringLiteral("DialogueFichierFigure"));
    choix.setAcceptMode(QFileDialog::AcceptSave);
    choix.setFileMode(QFileDialog::AnyFile);
    choix.setNameFilters(filtres);
    // Cancelling, or accepting with no file selected, leaves without writing anything.
    if (choix.exec() != QDialog::Accepted || choix.selectedFiles().isEmpty()) return;
    QString chemin = choix.selectedFiles().constFirst();
    // A name without an extension takes the one of the type chosen.
    if (QFileInfo(chemin).suffix().isEmpty()) {
        // indexOf gives -1 when the selected filter matches none of the translated texts, and PNG
        // is used then. For example, the SVG filter gives 1, so ".svg" is appended.
        const qsizetype type = filtres.indexOf(choix.selectedNameFilter());
        chemin += QLatin1Char('.') +
                  QLatin1String(kFiltres[type < 0 ? 0 : static_cast<std::size_t>(type)].extension);
    }
    // A name typed with an extension keeps it as it is, whatever filter is selected.
    QString erreur;
    if (!ExporterFigure(travail, numero, dialogue.Taille(), chemin, dialogue.Options(), &erreur))
        travail.hote().Erreur(erreur);
}

} // namespace pelavorine
