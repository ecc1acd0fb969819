/*
 * Drives the system dialog's logic. It reads the interface layer to build the description the
 * dialog shows, and keeps a flag word of what changed. On closing it either writes the chosen
 * system into the configuration and the settings store, or reloads the system the dialog opened
 * with. The constructor captures the interface's stem, addresses and delay, and the
 * configuration's system values, so `Revenir` can put them back. `ChoisirSysteme` switches the
 * interface at once and reloads the stored values through `LecteurReglages`. `Fermer` uses the
 * flags, the first start and the user's answer to choose between `Appliquer` and `Revenir`, then
 * requests a redraw of the work.
 */
#include "core/configuration/DefinitionSysteme.h"

#include "core/configuration/LectureConfiguration.h"
#include "core/configuration/StockageConfiguration.h"
#include "core/interface/EntierDollar.h"
#include "core/store/Demandes.h"
#include "core/store/Hote.h"
#include "core/texte/CodageTexte.h"
#include "core/travail/Travail.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>

namespace pelavorine {

namespace {

// List entries are cut to this many characters before selection, so only their first 20 characters
// name the library to select.
constexpr int LongueurSouche = 20;

QString Tr(const char* texte) {
    return QCoreApplication::translate("DefinitionSysteme", texte);
}

// Six significant digits, as the system line: a rate's period (1/192 kHz) has no end.
QString Nombre(double valeur) {
    // The C locale keeps a dot as decimal separator whatever the user's locale; a period of 1/192
    // kHz, 5.2083333… µs, prints as 5.20833.
    return QLocale::c().toString(valeur, 'g', 6);
}

} // namespace

// Initialisation follows the declaration order: `couche_` is taken from the work before `tempo_`
// reads through it, and `reglagesEntree_` uses `tempo_`, so it must come after it. The fields
// start unlocked only on a first start.
DefinitionSysteme::DefinitionSysteme(Travail& travail, Configuration& configuration,
                                     StockageConfiguration& stockage, bool premierDemarrage,
                                     std::function<void()> reinitialiser)
    : travail_(travail), couche_(travail.Interface()), config_(configuration), stockage_(stockage),
      reinitialiser_(std::move(reinitialiser)), premier_(premierDemarrage),
      modifiable_(premierDemarrage), tempo_(couche_.Entrees().LireTempo()),
      soucheEntree_(couche_.SoucheConfiguree()), reglagesEntree_{couche_.Systeme().adresse,
                                                                 couche_.Systeme().adresse2,
                                                                 tempo_},
      entree_{
          configuration.systeme, configuration.interfacePresente, configuration.descriptionSysteme,
          configuration.adresse, configuration.adresse2,          configuration.tempo} {}

// A negative delay still gets the µs range but is marked not visible. A delay of 8 gives 0..10 µs
// by 1; a delay of 5000 gives 2500..15000 ns by 50.
DefinitionSysteme::ChampTempo DefinitionSysteme::RegleTempo(int tempo) {
    ChampTempo c;
    c.visible = tempo >= 0;
    c.valeur = tempo;
    if (tempo <= 100) {
        c.minimum = 0;
        c.maximum = 10;
        c.pas = 1;
        c.chiffres = 2;
        c.unite = Tr("µs par entrée");
    } else {
        c.minimum = 2500;
        c.maximum = 15000;
        c.pas = 50;
        c.chiffres = 5;
        c.unite = Tr("ns par entrée");
    }
    return c;
}

std::optional<int> DefinitionSysteme::LireAdresse(const QString& texte) {
    return LireEntierDollar(texte);
}

QString DefinitionSysteme::TexteAdresse(int adresse) {
    return TexteDollar(adresse, 3);
}

QStringList DefinitionSysteme::MemoInfo(CoucheInterface& couche, bool systemeAbsent) {
    QStringList lignes;
    lignes << Tr("Entrées analogiques     \t:  ") + QString::number(couche.PremiereEntree()) +
                  QStringLiteral("..") + QString::number(couche.DerniereEntree());
    // With a single output only its first number is shown, for example ": 0"; with two or more it
    // reads "0..1".
    if (!couche.SansSortie()) {
        QString sorties =
            Tr("Sorties analogiques     \t:  ") + QString::number(couche.PremiereSortie());
        if (couche.NbSorties() >= 2)
            sorties += QStringLiteral("..") + QString::number(couche.DerniereSortie());
        lignes << sorties;
    }
    lignes << Tr("Nb de ports logiques     \t:  ") + QString::number(couche.NbPorts());
    // The minimal durations need both conditions: the dialog has not marked the system absent, and
    // the interface answers.
    if (!systemeAbsent && couche.Entrees().SystemePresent()) {
        // A negative count asks the library itself, not the table.
        lignes << Tr("Durée minimale 1 voie\t:  ") + Nombre(couche.DureeMinimale(-1, 0, 1)) +
                      Tr(" µs");
        lignes << Tr("Durée minimale 2 voies\t:  ") + Nombre(couche.DureeMinimale(-2, 0, 1)) +
                      Tr(" µs");
    }
    return lignes;
}

QString DefinitionSysteme::ErreurAbsent() {
    return Tr("Système d'acquisition absent ou paramètres incorrects.") + u'\n' +
           Tr("Modification abandonnée");
}

// Widths from 850 to 900 inclusive keep the scale at 1.0; 800 gives 0.9 and 1024 gives 1.2.
double DefinitionSysteme::Echelle(int largeurEcran) {
    if (largeurEcran < 850) return 0.9;
    if (largeurEcran > 900) return 1.2;
    return 1.0;
}

QStringList DefinitionSysteme::Refusees() const {
    QStringList lignes;
    for (const auto& r : couche_.Refusees())
        lignes << r.fichier + QStringLiteral(" : ") + r.raison;
    return lignes;
}

DefinitionSysteme::Description DefinitionSysteme::Decrire() {
    Description d;
    const bool systeme = !couche_.SansSysteme();
    const TypeSysteme& s = couche_.Systeme();
    // The parameter group shows for a system with a first address above 0, or for any system once
    // Alt+F3 was used.
    d.parametres = (systeme && s.adresse > 0) || afficherParametres_;
    if (systeme) {
        // The delay is read back from the interface on each call, so `tempo_` takes the
        // interface's value here.
        tempo_ = couche_.Entrees().LireTempo();
        d.tempo = RegleTempo(tempo_);
        QString version =
            codage::DepuisWindows1252(
                QByteArray(couche_.Entrees().LireInfos(PELAVORINE_INFO_VERSION, 0, 0)))
                .trimmed();
        // An empty answer from the library, once decoded from Windows-1252 and trimmed, is shown
        // as version "1.00".
        if (version.isEmpty()) version = QStringLiteral("1.00");
        d.version = Tr("Version du pilote : ") + version;
        if (s.adresse > 0) d.adresse = TexteAdresse(s.adresse);
        if (s.adresse2 > 0) d.adresse2 = TexteAdresse(s.adresse2);
    }
    d.info = systeme;
    d.memoInfo = MemoInfo(couche_, systemeAbsent_);
    return d;
}

CoucheInterface::LectureReglages DefinitionSysteme::LecteurReglages() {
    // The interface's current values go into the configuration first, so `LireReglagesSysteme`
    // overwrites only those found valid in the store. The result goes back to the interface. The
    // configuration therefore changes before any confirmation; `Revenir` restores it from
    // `entree_`.
    return [this](const QString& souche, CoucheInterface::ReglagesSysteme& r) {
        config_.systeme = souche;
        config_.adresse = r.adresse;
        config_.adresse2 = r.adresse2;
        config_.tempo = r.tempo;
        LectureConfiguration(config_, travail_, stockage_).LireReglagesSysteme();
        r = {config_.adresse, config_.adresse2, config_.tempo};
    };
}

bool DefinitionSysteme::ChoisirSysteme(int index) {
    const QStringList souches = couche_.Souches();
    // An index outside the list changes nothing and sets no flag.
    if (index < 0 || index >= souches.size()) return false;
    drapeaux_ |= SystemeChange;
    signale_ = true;
    couche_.Selectionner(souches[index].left(LongueurSouche));
    couche_.Charger(LecteurReglages());
    // Index 0 is never counted as absent, even when the layer then has no system.
    systemeAbsent_ = index > 0 && couche_.SansSysteme();
    tempo_ = couche_.Entrees().LireTempo();
    if (systemeAbsent_) travail_.hote().Erreur(ErreurAbsent());
    return !systemeAbsent_;
}

// Only validates and stores the address. The change flag comes from `AdresseTapee`.
bool DefinitionSysteme::QuitterAdresse(int champ, const QString& texte) {
    const std::optional<int> adresse = LireAdresse(texte);
    if (!adresse) {
        travail_.hote().Erreur(Tr("Paramètres incorrects"));
        return false;
    }
    TypeSysteme& s = couche_.Systeme();
    if (champ == 2) {
        // The second address is replaced only when the descriptor already has one above 0. Any
        // field number other than 2 writes the first address.
        if (s.adresse2 > 0) s.adresse2 = *adresse;
    } else {
        s.adresse = *adresse;
    }
    return true;
}

void DefinitionSysteme::ChangerTempo(int valeur) {
    drapeaux_ |= TempoChange;
    signale_ = true;
    tempo_ = valeur;
}

void DefinitionSysteme::QuitterTempo() {
    if (couche_.SansSysteme()) return;
    couche_.Entrees().EcrireTempo(tempo_);
    // The duration table is rebuilt only while the system is not marked absent, although the delay
    // is written in any case.
    if (!systemeAbsent_) couche_.ConstruireTableDurees();
}

void DefinitionSysteme::Deverrouiller() {
    // Assigning rather than or-ing drops earlier change bits. `Fermer` masks out `Modifier`, so
    // unlocking alone applies nothing.
    drapeaux_ = Modifier;
    modifiable_ = true;
}

bool DefinitionSysteme::Tester() {
    signale_ = true;
    // Without a system, `systemeAbsent_` keeps its earlier value: after a failed `ChoisirSysteme`
    // it stays true and the test reports the error.
    if (!couche_.SansSysteme()) {
        systemeAbsent_ = !couche_.Entrees().SystemePresent();
        if (!systemeAbsent_) {
            couche_.Entrees().EcrireTempo(tempo_);
            couche_.ConstruireTableDurees();
        }
    }
    if (systemeAbsent_) {
        travail_.hote().Erreur(ErreurAbsent());
        return false;
    }
    travail_.hote().Information(Tr("Système reconnu"));
    return true;
}

bool DefinitionSysteme::Present() const {
    return !systemeAbsent_ && couche_.Entrees().SystemePresent();
}

void DefinitionSysteme::Fermer(bool parOk) {
    // The mask keeps bits 1, 2 and 4. For example, `Modifier` plus `TempoChange` gives 4.
    const int changements = drapeaux_ & (SystemeChange | AdresseChangee | TempoChange);
    if (changements != 0) {
        if (premier_) {
            // The system chosen stays, whatever the button. One that could not be loaded
            // leaves the program without system, as it runs now, and nothing is stored.
            if (systemeAbsent_) {
                couche_.Selectionner(CoucheInterface::SoucheAucune);
            } else {
                couche_.Selectionner(couche_.SoucheConfiguree());
                EcrireConfiguration();
            }
        } else {
            bool oui = false;
            if (parOk) {
                if (changements & SystemeChange) {
                    if (Present())
                        oui = travail_.hote().Question(Tr(
                            "Confirmer le changement de système : Le logiciel sera réinitialisé."));
                    else
                        travail_.hote().Erreur(ErreurAbsent());
                } else {
                    oui = travail_.hote().Question(Tr("Confirmer les changements de paramètres"));
                }
            }
            // Reached only outside the first start: a refusal, cancel, or OK on an absent system
            // all return to the system of the opening.
            if (oui)
                Appliquer();
            else
                Revenir();
        }
    }
    // Only a change made solely to the delay (4) reprograms the differential state. Any other
    // value, 0 or 5 for instance, validates the layer instead.
    if (changements == TempoChange)
        couche_.Entrees().ProgrammerEtatSysteme(PELAVORINE_ELEMENT_DIFFERENTIEL,
                                                travail_.Parametres().differentiel);
    else
        couche_.Valider();
    // The menus follow the interface in use, whatever became of the change.
    config_.interfacePresente = !couche_.SansSysteme();
    config_.descriptionSysteme = couche_.NomSysteme();
    travail_.DemanderMiseAJour(demande::ToutesFenetres | demande::ReglagesVoies | demande::Cadre |
                               demande::Courbes | demande::Intervalle);
}

void DefinitionSysteme::Appliquer() {
    // When the layer cannot be validated it has fallen back to no system.
    if (!couche_.Valider()) {
        // Fallen back to no system: nothing is stored and the work stays.
        travail_.hote().Erreur(ErreurAbsent());
        return;
    }
    // The delay is written before `EcrireConfiguration`, which reads it back from the interface.
    couche_.Entrees().EcrireTempo(tempo_);
    EcrireConfiguration();
    if (drapeaux_ & SystemeChange) {
        // The new system's channels are set before the reset, so the reset builds the work on
        // them.
        travail_.FixerVoies(couche_.Description());
        if (reinitialiser_)
            reinitialiser_();
        else
            travail_.ReinitialiserTravail(0, Travail::Redessiner | Travail::ToutReconstruire |
                                                 Travail::RechargerFeuille | Travail::EffacerNotes);
        couche_.DureeMinimale(1, 0, 1);
    } else {
        couche_.Entrees().ProgrammerEtatSysteme(PELAVORINE_ELEMENT_DIFFERENTIEL,
                                                travail_.Parametres().differentiel);
    }
}

void DefinitionSysteme::EcrireConfiguration() {
    const TypeSysteme& s = couche_.Systeme();
    // The "Acquisition" key is written with the stem in full. The system's own group is skipped by
    // `EcrireReglagesSysteme` when no interface is present.
    config_.systeme = couche_.SoucheConfiguree();
    config_.interfacePresente = !couche_.SansSysteme();
    config_.descriptionSysteme = couche_.NomSysteme();
    config_.adresse = s.adresse;
    config_.adresse2 = s.adresse2;
    config_.tempo = couche_.Entrees().LireTempo();
    stockage_.EcrireTexte(QStringLiteral("Systeme"), QStringLiteral("Acquisition"),
                          config_.systeme);
    LectureConfiguration(config_, travail_, stockage_).EcrireReglagesSysteme();
    stockage_.Synchroniser();
}

void DefinitionSysteme::Revenir() {
    couche_.Selectionner(soucheEntree_);
    // The values of the opening rather than the stored ones: a delay that was never stored
    // would otherwise stay as it was typed.
    couche_.Charger(
        [this](const QString&, CoucheInterface::ReglagesSysteme& r) { r = reglagesEntree_; });
    config_.systeme = entree_.systeme;
    config_.interfacePresente = entree_.interfacePresente;
    config_.descriptionSysteme = entree_.description;
    config_.adresse = entree_.adresse;
    config_.adresse2 = entree_.adresse2;
    config_.tempo = entree_.tempo;
    // Cleared because the system of the opening is loaded again; the delay is then re-read from
    // what `Charger` set.
    systemeAbsent_ = false;
    tempo_ = couche_.Entrees().LireTempo();
}

} // namespace pelavorine
