/*
 * Shows one framed panel per socket that DouillesPresentes returns for the identification box,
 * built from the record that socket holds. A two-channel sensor that allows a choice gets a radio
 * pair whose object names encode socket and channel, so Choix can find them later by name. Details
 * and Étalonner capture the socket number and act on the box's record. done is the common end of
 * accept and reject, and it writes each radio choice back into the box.
 */
#include "gui/capteurs/DialogueDetectionCapteurs.h"

#include "core/acquisition/BoiteIdentification.h"
#include "core/acquisition/EtalonnageCapteur.h"
#include "core/acquisition/FichierCapteurs.h"
#include "core/interface/CoucheInterface.h"
#include "core/travail/Travail.h"
#include "gui/app/Aide.h"
#include "gui/capteurs/DialogueDefinitionCapteur.h"
#include "gui/ui/BoitesMessages.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace pelavorine {

namespace {

// Gives names such as "choix3_2" for socket 3, channel 2.
QString NomChoix(int douille, int voie) {
    return QStringLiteral("choix%1_%2").arg(douille).arg(voie);
}

// C locale and six significant digits, so 1234.56789 gives "1234.57".
QString Nombre(double v) {
    return QLocale::c().toString(v, 'g', 6);
}

} // namespace

DialogueDetectionCapteurs::DialogueDetectionCapteurs(Travail& travail, BoiteIdentification& boite,
                                                     QWidget* parent)
    : QDialog(parent), travail_(travail), boite_(boite) {
    setWindowTitle(Titre);
    setObjectName(QStringLiteral("dialogueDetectionCapteurs"));
    auto* colonne = new QVBoxLayout(this);
    auto* entete = new QLabel(Entete, this);
    entete->setObjectName(QStringLiteral("entete"));
    QFont gras = entete->font();
    gras.setBold(true);
    entete->setFont(gras);
    colonne->addWidget(entete);

    // A system is needed for a calibration to be offered.
    const bool systeme = !travail_.Interface().SansSysteme();
    for (int douille : boite_.DouillesPresentes()) {
        const EnregistrementCapteur& e = *boite_.douilles[static_cast<std::size_t>(douille - 1)];
        auto* panneau = new QGroupBox(e.description, this);
        panneau->setObjectName(QStringLiteral("douille%1").arg(douille));
        auto* ligne = new QHBoxLayout(panneau);
        if (e.nbVoies == 2 && e.choixVoie) {
            ligne->addWidget(new QLabel(tr("Mesurer"), panneau));
            // The group keeps the two radios of this sensor exclusive of each other, separate from
            // the radios of other panels.
            auto* groupe = new QButtonGroup(panneau);
            for (int voie : {1, 2}) {
                auto* r = new QRadioButton(
                    BoiteIdentification::LibelleVoie(e.Voie(voie).courant.nom), panneau);
                r->setObjectName(NomChoix(douille, voie));
                // Channel 2 is checked only when voieChoisie is 2; any other value, 0 for
                // instance, checks channel 1.
                r->setChecked(voie == (e.voieChoisie == 2 ? 2 : 1));
                groupe->addButton(r);
                ligne->addWidget(r);
            }
        }
        ligne->addStretch();
        auto* details = new QPushButton(tr("Details"), panneau);
        details->setObjectName(QStringLiteral("details%1").arg(douille));
        details->setAutoDefault(false);
        connect(details, &QPushButton::clicked, this,
                [this, douille] { BoitesMessages::Information(this, Details(douille)); });
        ligne->addWidget(details);
        if (EtalonnageCapteur::EtalonnagePossible(e, systeme)) {
            auto* etalonner = new QPushButton(tr("Étalonner"), panneau);
            etalonner->setObjectName(QStringLiteral("etalonner%1").arg(douille));
            etalonner->setAutoDefault(false);
            connect(etalonner, &QPushButton::clicked, this,
                    [this, douille] { Etalonner(douille); });
            ligne->addWidget(etalonner);
        }
        colonne->addWidget(panneau);
    }

    auto* boutons = new QDialogButtonBox(this);
    QPushButton* ok = boutons->addButton(tr("Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    colonne->addWidget(boutons);
    // F1 opens the same help page as the sensor definition dialog.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [] { Aide::Ouvrir(DialogueDefinitionCapteur::PageAide); });
}

QRadioButton* DialogueDetectionCapteurs::Choix(int douille, int voie) const {
    // The lookup goes by object name, so a sensor without a channel choice gives nullptr.
    return findChild<QRadioButton*>(NomChoix(douille, voie));
}

QString DialogueDetectionCapteurs::Details(int douille) const {
    // A socket outside 1..NbDouilles or an empty socket gives an empty text.
    if (douille < 1 || douille > BoiteIdentification::NbDouilles) return {};
    const auto& e = boite_.douilles[static_cast<std::size_t>(douille - 1)];
    if (!e) return {};
    QString t = e->description + QStringLiteral("\n") + tr("Capteur n° ") +
                FichierCapteurs::TexteNumero(e->numero) + tr(", douille %1").arg(douille);
    // One line per channel, naming the EA input that EntreeDe gives for the socket and channel,
    // the name, the unit, the scale, the offset and the range.
    for (int voie = 1; voie <= e->nbVoies; ++voie) {
        const ValeursVoieCapteur& v = e->Voie(voie).courant;
        t += QStringLiteral("\n") +
             tr("Entrée EA%1 : ").arg(BoiteIdentification::EntreeDe(douille, voie)) + v.nom +
             QStringLiteral(" (") + v.unite + QStringLiteral(")  ") + tr("Ampli ") +
             Nombre(v.echelle) + tr("  Décal ") + Nombre(v.decalage) + tr("  de ") +
             Nombre(v.minimum) + tr(" à ") + Nombre(v.maximum);
    }
    return t;
}

void DialogueDetectionCapteurs::Etalonner(int douille) {
    // The socket comes only from the panels built in the constructor, all of which held a record
    // then. The check still guards a socket that has been emptied since.
    auto& e = boite_.douilles[static_cast<std::size_t>(douille - 1)];
    if (!e) return;
    const QString erreur = EtalonnageCapteur::Executer(travail_, *e, &boite_);
    if (!erreur.isEmpty()) BoitesMessages::Erreur(this, erreur);
}

void DialogueDetectionCapteurs::done(int resultat) {
    for (int douille : boite_.DouillesPresentes()) {
        const QRadioButton* seconde = Choix(douille, 2);
        // A missing radio, or channel 1 checked, chooses channel 1.
        boite_.ChoisirVoie(douille, seconde && seconde->isChecked() ? 2 : 1);
    }
    QDialog::done(resultat);
}

} // namespace pelavorine
