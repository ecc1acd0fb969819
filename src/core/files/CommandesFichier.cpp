/*
 * Carries out the save and open commands of the work. EnregistrerTravail settles a name, asking
 * for one when needed. It writes the file by its extension through Ecrire and, except for a text
 * export, ties the work to the new file. OuvrirTravail picks a file and offers to save a modified
 * work first. It then reads the file by its extension; on success it records the file and asks for
 * the windows and outputs to be refreshed. Both report errors through the work's Hote and return a
 * code with a fait flag. They tell DialoguesFichier of each file used and each title change.
 */
#include "core/files/CommandesFichier.h"

#include "core/files/DialoguesFichier.h"
#include "core/files/EtatEnregistrement.h"
#include "core/files/ExportTexte.h"
#include "core/files/FichierTravail.h"
#include "core/files/ImportTexte.h"
#include "core/files/LectureGravimod.h"
#include "core/store/Demandes.h"
#include "core/store/Hote.h"
#include "core/travail/Travail.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace pelavorine {

namespace {

const char* const kContexte = "CommandesFichier";

QString Extension(const QString& nom) {
    const QString suffixe = QFileInfo(nom).suffix();
    // Upper-cases the part after the last dot: "a.b.pl2" gives ".PL2", and a name without a suffix
    // gives an empty string.
    return suffixe.isEmpty() ? QString() : QLatin1Char('.') + suffixe.toUpper();
}

bool FichierTravailOuTexte(const QString& extension) {
    return extension == QLatin1String(".PL2") || extension == QLatin1String(".PLC") ||
           extension == QLatin1String(".TXT");
}

bool LectureSeule(const QString& nom) {
    const QFileInfo info(nom);
    // A file that does not exist yet is not read-only, so a new name is accepted.
    return info.exists() && !info.isWritable();
}

// The limits in force in the current window, written in the text table's configuration line.
LimitesEchelles LimitesCourantes(Travail& travail) {
    LimitesEchelles limites;
    TableFenetres& fenetres = travail.TableDesFenetres();
    const int courante = fenetres.FenetreCourante();
    // The limits in force are those of the scales evaluated against the variables now.
    if (fenetres.Existe(courante)) fenetres.ResoudreAxes(courante, travail.Variables());
    // When the current window has no data, the default limits are returned.
    if (const DonneesFenetre* f = fenetres.Donnees(courante)) {
        limites.xMin = f->echelleX.minimum;
        limites.xMax = f->echelleX.maximum;
        limites.yMin = f->echelleY.minimum;
        limites.yMax = f->echelleY.maximum;
    }
    return limites;
}

// Writes the file by its extension; fait tells whether a file was written.
int Ecrire(Travail& travail, DialoguesFichier& dialogues, const QString& nom,
           const QString& extension, bool& fait) {
    fait = false;
    if (extension == QLatin1String(".TXT")) {
        // Declining the text-export settings writes nothing and returns 0, so the caller stops
        // without a message.
        if (!dialogues.ReglerExportTexte(travail.exportTexte)) return 0;
        const ResultatExportTexte r =
            EcrireFichierTexte(travail, travail.exportTexte, LimitesCourantes(travail), nom);
        if (r.code != 0) travail.hote().Erreur(FichierTravail::MessageErreur(r.code));
        // A zero code with nothing written still leaves fait false.
        fait = r.code == 0 && r.ecrit;
        return r.code;
    }
    // Any other extension, .PH2 included, returns 0 with fait false.
    if (extension != QLatin1String(".PL2") && extension != QLatin1String(".PLC")) return 0;
    // A work without any curve window is not written (the previous file stays).
    if (travail.TableDesFenetres().NbOuvertes() == 0) return 0;
    const int code = FichierTravail::EcrireTravail(travail, nom, travail.conserves,
                                                   travail.description, travail.fichierCompatible);
    fait = code == 0;
    return code;
}

} // namespace

ResultatCommande EnregistrerTravail(Travail& travail, DialoguesFichier& dialogues,
                                    const QString& nom, bool confirmer) {
    ResultatCommande resultat;
    QString choisi = nom;
    // The dialog opens for an empty name, any extension other than .PL2 (.PLC and .TXT included),
    // or an existing read-only file. A writable .PL2 name is only confirmed, and only when
    // confirmer is set.
    if (choisi.isEmpty() || Extension(choisi) != QLatin1String(".PL2") || LectureSeule(choisi)) {
        const ChoixEnregistrement choix =
            dialogues.DemanderEnregistrement(travail.fichierCourant, travail.description);
        // Cancelling returns code 0 and fait false.
        if (choix.nom.isEmpty()) return resultat;
        choisi = choix.nom;
        travail.description = choix.description;
        travail.fichierCompatible = choix.compatible;
    } else if (confirmer &&
               !travail.hote().Question(
                   QCoreApplication::translate(kContexte, "Enregistrer sous le nom ") + choisi)) {
        return resultat;
    }
    // "Essai" becomes "Essai.PL2"; a name that already has a suffix keeps it.
    if (QFileInfo(choisi).suffix().isEmpty()) choisi += QStringLiteral(".PL2");
    const QString extension = Extension(choisi);
    // For .PH2 or any unknown extension nothing is written and code 0 is returned.
    if (!FichierTravailOuTexte(extension)) return resultat;

    // The previous file stays under its name until the new one is complete: each writer
    // writes beside it and renames over it, so no backup copy is needed (a "X.bak" beside the
    // work is the user's own file and is never touched).
    resultat.code = Ecrire(travail, dialogues, choisi, extension, resultat.fait);
    // On failure the work keeps its current file name and its modified state.
    if (!resultat.fait) return resultat;

    dialogues.FichierUtilise(choisi);
    // A text table is an export: the work stays tied to its own file, and still unsaved.
    if (extension == QLatin1String(".TXT")) return resultat;
    travail.fichierCourant = choisi;
    NoterTravailAJour(travail);
    dialogues.TitreChange();
    return resultat;
}

ResultatCommande OuvrirTravail(Travail& travail, DialoguesFichier& dialogues, const QString& nom) {
    ResultatCommande resultat;
    // A given name that does not exist falls back to the open dialog.
    QString choisi = QFileInfo::exists(nom) ? nom : QString();
    int parties = FichierTravail::Toutes;
    if (choisi.isEmpty()) {
        const ChoixOuverture choix = dialogues.DemanderOuverture();
        // A dialog answer with none of the four part bits set reads nothing.
        if (choix.nom.isEmpty() || (choix.parties & FichierTravail::Toutes) == 0) return resultat;
        if (!QFileInfo::exists(choix.nom)) {
            resultat.code = FichierTravail::ErreurFichierAbsent;
            travail.hote().Erreur(FichierTravail::MessageErreur(resultat.code));
            return resultat;
        }
        choisi = choix.nom;
        parties = choix.parties & FichierTravail::Toutes;
    }

    Hote& hote = travail.hote();
    // Reopening the work's own file skips the question. After the save, a No to resuming returns
    // code 0 with fait false.
    if (QFileInfo(choisi) != QFileInfo(travail.fichierCourant) && TravailModifie(travail) &&
        hote.Question(QCoreApplication::translate(
            kContexte, "Voulez vous enregistrer le travail précédent"))) {
        // With an empty fichierCourant this save opens the save dialog.
        EnregistrerTravail(travail, dialogues, travail.fichierCourant, false);
        if (!hote.Question(
                QCoreApplication::translate(kContexte, " Reprendre la lecture du fichier")))
            return resultat;
    }

    const QString extension = Extension(choisi);
    if (extension == QLatin1String(".PL2") || extension == QLatin1String(".PLC")) {
        resultat.code = FichierTravail::LireTravail(travail, choisi, parties, travail.conserves,
                                                    &travail.description);
    } else if (extension == QLatin1String(".PH2")) {
        resultat.code = LireFichierGravimod(travail, choisi, parties);
    } else if (extension == QLatin1String(".TXT")) {
        OptionsImportTexte options;
        options.reinitialiser = true;
        options.afficher = true;
        const ResultatImportTexte r = ImporterTexte(travail, choisi, options);
        resultat.code = r.code;
        if (r.code != 0) {
            // The import's error is shown here. Any nonzero code then stops at the check below,
            // which leaves fichierCourant unchanged.
            hote.Erreur(FichierTravail::MessageErreur(r.code));
        } else if (r.pasUnTexte || r.rienALire) {
            // Nothing was imported and the work is as it was.
            hote.Erreur(r.pasUnTexte ? MessagePasUnTexte() : MessageRienALire());
            return resultat;
        } else if (r.abandonne) {
            return resultat;
        } else if (const QString partiel = MessageImportPartiel(r); !partiel.isEmpty()) {
            hote.Information(partiel);
        }
    } else {
        resultat.code = FichierTravail::ErreurFormat;
        hote.Erreur(FichierTravail::MessageErreur(resultat.code));
    }
    if (resultat.code != 0) return resultat;

    resultat.fait = true;
    travail.fichierCourant = choisi;
    travail.Variables().DemanderMiseAJour(demande::ToutesFenetres | demande::Cadre |
                                          demande::Courbes);
    dialogues.FichierUtilise(choisi);
    // When the work's options hold SansCalculApresLecture, a pending demande::Feuille request is
    // dropped.
    if (travail.options & option::SansCalculApresLecture) travail.EffacerDemandes(demande::Feuille);
    travail.DemanderMiseAJour(demande::Sorties | demande::Intervalle | demande::Axes |
                              demande::ReglagesVoies);
    // The work just read counts as unmodified.
    NoterTravailAJour(travail);
    dialogues.TitreChange();
    return resultat;
}

} // namespace pelavorine
