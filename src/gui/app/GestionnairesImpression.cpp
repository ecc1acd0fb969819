/*
 * Keeps one printer per desk as a child object of the desk window and runs the printer set-up and
 * print dialogs over it. Both dialogs first call Preparer, which falls back to a PDF file when no
 * printer queue exists. Once fichierChoisi is true it stays true, and Preparer then keeps the PDF
 * name the user chose. Print options are read from the settings on first use and kept between
 * prints.
 */
#include "gui/app/GestionnairesImpression.h"

#include "core/configuration/Configuration.h"
#include "core/files/FichierLibre.h"
#include "core/store/Demandes.h"
#include "core/travail/Travail.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/TDialogueImpressionGraphique.h"
#include "gui/app/TableCommandes.h"
#include "gui/app/ZoneFenetres.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinterInfo>

namespace pelavorine {

using C = Commande;

ImprimanteBureau& ImprimanteBureau::De(QWidget& bureau) {
    // The search covers direct children only, and the instance made here has the desk as parent,
    // so it lasts as long as the desk window.
    auto* i = bureau.findChild<ImprimanteBureau*>(QString(), Qt::FindDirectChildrenOnly);
    if (!i) i = new ImprimanteBureau(&bureau);
    return *i;
}

void ImprimanteBureau::Preparer(const Travail& travail) {
    const bool pdf = imprimante.outputFormat() == QPrinter::PdfFormat;
    if (!pdf && !QPrinterInfo::availablePrinterNames().isEmpty()) return;
    if (pdf && fichierChoisi && !imprimante.outputFileName().isEmpty()) return;
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    // With the work file /d/essai.pel the name is /d/essai.pdf. With no work file it is
    // pelavorine.pdf in the settings' working folder, or in the current directory when that folder
    // is empty or not yet given.
    const QFileInfo travailFichier(travail.fichierCourant);
    const QString nom = travail.fichierCourant.isEmpty()
                            ? QDir(configuration && !configuration->dossierTravail.isEmpty()
                                       ? configuration->dossierTravail
                                       : QDir::currentPath())
                                  .filePath(QStringLiteral("pelavorine.pdf"))
                            : travailFichier.dir().filePath(travailFichier.completeBaseName() +
                                                            QStringLiteral(".pdf"));
    // A file the user did not name never replaces the previous print.
    imprimante.setOutputFileName(FichierLibre(nom));
}

void GestionnairesImpression::ConfigurerImprimante(QWidget& bureau, const Travail& travail) {
    ImprimanteBureau& i = ImprimanteBureau::De(bureau);
    i.Preparer(travail);
    // The name is noted before the dialog, so an accepted PDF set-up with a different name marks
    // the file as chosen.
    const QString avant = i.imprimante.outputFileName();
    QPrintDialog dialogue(&i.imprimante, &bureau);
    dialogue.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialogue.exec() == QDialog::Accepted && i.imprimante.outputFormat() == QPrinter::PdfFormat)
        i.fichierChoisi = i.fichierChoisi || i.imprimante.outputFileName() != avant;
}

void GestionnairesImpression::Installer(TableCommandes& table) {
    ImprimanteBureau::De(contexte_.bureau).configuration = &contexte_.configuration;
    table.Enregistrer(C::Imprimer, {.executer = [this] { Imprimer(); }});
}

void GestionnairesImpression::Imprimer() {
    FenetrePrincipale& bureau = contexte_.bureau;
    ImprimanteBureau& i = ImprimanteBureau::De(bureau);
    i.Preparer(contexte_.travail);
    // Read from the saved setting bits only while empty, that is on the first print of the run or
    // after a new work cleared them.
    if (!i.options) {
        OptionsImpression o;
        o.LireBits(contexte_.configuration.impression);
        i.options = o;
    }
    // The layout printed is the one on the screen now.
    contexte_.fenetres.NoterGeometries();
    TDialogueImpressionGraphique dialogue(contexte_.travail, contexte_.configuration, i.imprimante,
                                          *i.options, contexte_.fenetres.ZoneClient(), &bureau);
    dialogue.exec();
    // The dialog's options and its file choice are kept whatever exec returned.
    i.options = dialogue.Options();
    i.fichierChoisi = i.fichierChoisi || dialogue.FichierChoisi();
    contexte_.travail.DemanderMiseAJour(demande::Redessiner);
    bureau.TraiterDemandes();
}

} // namespace pelavorine
