/*
 * Imports data handed to the program as text into the work. It picks a text-file import or an
 * in-memory table by what the text looks like. Every failure is reported through the host's error
 * message and returns false. The window of the first successful import is kept in
 * fenetrePrecedente_, so later receptions add to that same window.
 */
#include "core/files/ReceptionDonnees.h"

#include "core/files/EnteteColonnes.h"
#include "core/files/FichierTravail.h"
#include "core/files/ImportTexte.h"
#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/travail/Travail.h"

namespace pelavorine {

QString ReceptionDonnees::MessageFormatInconnu() {
    return tr("Format des données non reconnu");
}

bool ReceptionDonnees::Recevoir(std::uint32_t mode, const QString& texte) {
    // An empty text counts as success, and nothing is imported or refreshed.
    if (texte.isEmpty()) return true;
    OptionsImportTexte options;
    options.afficher = true;
    // Plain assignment drops every other bit, NomsUniques included, so the next step always adds
    // MemeFenetre after a reset import.
    if (mode & mode_import::Reinitialiser) {
        mode = mode_import::Ajouter;
        options.reinitialiser = true;
    }
    if (!(mode & mode_import::NomsUniques)) mode |= mode_import::MemeFenetre;
    options.mode = mode;
    options.fenetrePrecedente = fenetrePrecedente_;

    ResultatImportTexte resultat;
    const QString prefixe = QString::fromLatin1(PrefixeTable);
    // A text with ".TXT" in any case within its first 255 characters goes to the text import. One
    // starting with the table prefix has the prefix cut off and the rest passed as UTF-8 bytes.
    if (texte.left(255).toUpper().contains(QStringLiteral(".TXT"))) {
        resultat = ImporterTexte(travail_, texte.trimmed(), options);
    } else if (texte.startsWith(prefixe)) {
        resultat = ImporterTexteMemoire(travail_, texte.mid(prefixe.size()).toUtf8(), options);
    } else {
        travail_.hote().Erreur(MessageFormatInconnu());
        return false;
    }
    if (resultat.code != 0) {
        travail_.hote().Erreur(FichierTravail::MessageErreur(resultat.code));
        return false;
    }
    if (resultat.pasUnTexte || resultat.rienALire) {
        travail_.hote().Erreur(resultat.pasUnTexte ? MessagePasUnTexte() : MessageRienALire());
        return false;
    }
    if (const QString partiel = MessageImportPartiel(resultat); !partiel.isEmpty())
        travail_.hote().Information(partiel);
    // Only the first successful import sets the window. Later ones keep it.
    if (fenetrePrecedente_ == 0) fenetrePrecedente_ = resultat.fenetre;
    travail_.DemanderMiseAJour(demande::ToutesFenetres | demande::Commentaires | demande::Cadre |
                               demande::Courbes | demande::Feuille);
    // An abandoned import still refreshes the display, but the call reports false.
    return !resultat.abandonne;
}

} // namespace pelavorine
