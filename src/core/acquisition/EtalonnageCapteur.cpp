/*
 * Calibrates a sensor record through an external handler library, and derives a channel's values
 * from two measured points or from an extra unit. Executer builds the call from the work and the
 * identification box, and runs it through Etalonner or through the caller's launcher. It then
 * resets the box port; when the record changed, it copies the record into the box, stores it in
 * the sensor files and updates the assignments before asking for a redraw. The library comes from
 * the first folder where it loads. Its entry points are called in the order initialise, calibrate,
 * release, on a copy of the record's bytes.
 */
#include "core/acquisition/EtalonnageCapteur.h"

#include "core/acquisition/AffectationCapteurs.h"
#include "core/acquisition/BoiteIdentification.h"
#include "core/acquisition/FichierCapteurs.h"
#include "core/store/Demandes.h"
#include "core/texte/CodageTexte.h"
#include "core/travail/Travail.h"

#include <QDir>
#include <QLibrary>
#include <cmath>

namespace pelavorine {

namespace {

// Bounds larger than 1 in size are rounded to whole numbers (12.34 gives 12, −3.6 gives −4);
// smaller ones such as 0.456 are kept.
double Borne(double v) {
    return std::abs(v) > 1.0 ? std::round(v) : v;
}

} // namespace

// Line through (x1, y1) and (x2, y2): echelle = (y2 − y1) / (x2 − x1) and decalage = y1 − echelle
// × x1, so (1, 5) and (3, 9) give 2 and 3. A missing value, equal x or equal y, or a non-finite
// result gives nothing.
std::optional<EtalonnageCapteur::Droite> EtalonnageCapteur::DeuxPoints(std::optional<double> x1,
                                                                       std::optional<double> y1,
                                                                       std::optional<double> x2,
                                                                       std::optional<double> y2) {
    if (!x1 || !y1 || !x2 || !y2) return std::nullopt;
    if (*x1 == *x2 || *y1 == *y2) return std::nullopt;
    Droite d;
    d.echelle = (*y2 - *y1) / (*x2 - *x1);
    d.decalage = *y1 - d.echelle * *x1;
    if (!std::isfinite(d.echelle) || !std::isfinite(d.decalage)) return std::nullopt;
    return d;
}

ValeursVoieCapteur EtalonnageCapteur::EnUnite(const ValeursVoieCapteur& defaut,
                                              const UniteCapteur& u) {
    ValeursVoieCapteur v = defaut;
    v.unite = u.nom;
    v.echelle = u.a * defaut.echelle;
    v.decalage = u.b + u.a * defaut.decalage;
    v.minimum = Borne(u.b + u.a * defaut.minimum);
    v.maximum = Borne(u.b + u.a * defaut.maximum);
    return v;
}

// Unit 0, or a number past the list, keeps the default set; the current set only gives its name.
ValeursVoieCapteur EtalonnageCapteur::Valeurs(const EnregistrementCapteur& e, int voie, int unite) {
    const VoieCapteur& v = e.Voie(voie);
    ValeursVoieCapteur r = v.defaut;
    if (unite >= 1 && unite <= static_cast<int>(e.unites.size()))
        r = EnUnite(v.defaut, e.unites[static_cast<std::size_t>(unite - 1)]);
    r.nom = v.courant.nom;
    return r;
}

// Requires a system, and a sensor that either the handler may calibrate or the user created.
bool EtalonnageCapteur::EtalonnagePossible(const EnregistrementCapteur& e, bool systeme) {
    return systeme && (e.etalonnageGestionnaire || e.EstUtilisateur());
}

QString EtalonnageCapteur::MessageEchec(const QString& nom) {
    return QStringLiteral("Le gestionnaire du capteur ") + nom +
           QStringLiteral(" est introuvable ou en erreur");
}

// The subfolder, when given, is searched before the program folder.
QStringList EtalonnageCapteur::Dossiers(const QString& programme, const QString& sousDossier) {
    QStringList d;
    if (!sousDossier.isEmpty()) d << QDir(programme).filePath(sousDossier);
    d << programme;
    return d;
}

EtalonnageCapteur::Resultat EtalonnageCapteur::Etalonner(const PointsGestionnaire& points,
                                                         EnregistrementCapteur& e,
                                                         const Appel& appel) {
    // All three entry points must be resolved, and initialiser must return non-zero, or the call
    // fails.
    if (!points.initialiser || !points.etalonner || !points.supprimer) return Resultat::Echec;
    const QByteArray souche = codage::Encoder(appel.souche, codage::Champ::Texte);
    if (!points.initialiser(appel.code, souche.constData(), appel.boiteActive ? 1 : 0,
                            appel.premierLancement ? 1 : 0))
        return Resultat::Echec;
    // The handler works on a copy of the record's bytes with the two input numbers; its return
    // value is handed to supprimer before the bytes are read again.
    QByteArray octets = e.Octets();
    const intptr_t valeur = points.etalonner(reinterpret_cast<std::uint8_t*>(octets.data()),
                                             appel.entree1, appel.entree2);
    points.supprimer(valeur);
    auto lu = EnregistrementCapteur::Lire(octets);
    // Bytes of the wrong size, or without the handler's change flag, count as unchanged, and e
    // keeps its values.
    if (!lu || !lu->modifieParGestionnaire) return Resultat::Inchange;
    // A record the handler left unreadable is not taken.
    lu->modifieParGestionnaire = false;
    // The flag is cleared before the record is checked and stored; a record that fails Valide
    // leaves e untouched.
    if (!lu->Valide()) return Resultat::Echec;
    e = std::move(*lu);
    return Resultat::Modifie;
}

EtalonnageCapteur::Resultat EtalonnageCapteur::Etalonner(const QStringList& dossiers,
                                                         EnregistrementCapteur& e,
                                                         const Appel& appel) {
    // The first folder whose library loads is used even when its entry points are missing; later
    // folders are tried only when loading fails.
    for (const QString& dossier : dossiers) {
        QLibrary bibliotheque(QDir(dossier).filePath(Bibliotheque));
        if (!bibliotheque.load()) continue;
        PointsGestionnaire p;
        // The version is looked up with the others but neither called nor required.
        (void)bibliotheque.resolve("DLLVersion");
        p.initialiser =
            reinterpret_cast<decltype(p.initialiser)>(bibliotheque.resolve("DLLInitialiser"));
        p.etalonner = reinterpret_cast<decltype(p.etalonner)>(bibliotheque.resolve("DLLEtalonner"));
        p.supprimer = reinterpret_cast<decltype(p.supprimer)>(bibliotheque.resolve("DLLSupprimer"));
        const Resultat r = Etalonner(p, e, appel);
        // The library is unloaded after the call, whatever the result.
        bibliotheque.unload();
        return r;
    }
    return Resultat::Echec;
}

QString EtalonnageCapteur::Executer(Travail& travail, EnregistrementCapteur& e,
                                    BoiteIdentification* boite, const Lanceur& lanceur) {
    Appel appel;
    appel.code = travail.capteurs.codeGestionnaire;
    appel.souche = travail.Interface().SoucheConfiguree();
    appel.boiteActive = boite && boite->Active();
    // The record's own socket is used first; socket 0 with an active box asks the box by sensor
    // number. A socket outside 1..NbDouilles falls back to 0, and the inputs keep their defaults.
    int douille = e.douille;
    if (appel.boiteActive && douille == 0) douille = boite->DouilleDe(e.numero);
    if (douille >= 1 && douille <= BoiteIdentification::NbDouilles) {
        appel.entree1 = BoiteIdentification::EntreeDe(douille, 1);
        appel.entree2 = BoiteIdentification::EntreeDe(douille, 2);
    } else {
        douille = 0;
    }
    const QStringList dossiers = travail.capteurs.dossiersGestionnaire;
    // A launcher, when given, takes the place of the library call.
    const Resultat r = lanceur ? lanceur(e, appel) : Etalonner(dossiers, e, appel);
    // The box port is reset after every call, failed or not.
    if (boite) boite->ReinitialiserPort();
    // A failure returns its message without asking for a redraw.
    if (r == Resultat::Echec) return MessageEchec(e.description);
    if (r == Resultat::Modifie) {
        // The box's copy is replaced only when that socket holds a sensor.
        if (douille && boite && boite->douilles[static_cast<std::size_t>(douille - 1)])
            boite->douilles[static_cast<std::size_t>(douille - 1)] = e;
        const FichierCapteurs fichiers(travail.capteurs.fichierFourni,
                                       travail.capteurs.fichierUtilisateur);
        // When Stocker fails, the invalid-file message is returned; assignments are updated only
        // after a successful store.
        if (!fichiers.Stocker(e, true)) return FichierCapteurs::MessageInvalide;
        AffectationCapteurs(travail).MettreAJour(e, douille);
    }
    travail.DemanderMiseAJour(demande::Redessiner);
    // An empty string tells the caller the calibration ended without error, whether or not the
    // record changed.
    return {};
}

} // namespace pelavorine
