/*
 * Drives a form that edits the work's byte lists for the logic ports and sends them through
 * PilotageSortiesLogiques, either one line at a time or as a running sequence. The constructor
 * builds one ListeOctets per port, then Montrer copies the work's EtatSortiesLogiques into the
 * widgets. Lire goes the other way and must succeed before any button sends. A sequence runs
 * inside Sequence itself, and its tick callback pumps events. Meanwhile an application-wide event
 * filter blocks input, and the flags arret_ and fermeture_ carry Escape, Stop and a close request
 * back to that loop. etat_ refers into the work, so edits outlive the form.
 */
#include "gui/sorties/FicheSortiesLogiques.h"

#include "core/acquisition/SortiesLogiques.h"
#include "core/store/Hote.h"
#include "core/travail/Travail.h"
#include "gui/app/Aide.h"
#include "gui/sorties/ListeOctets.h"
#include "gui/ui/ChampReel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace pelavorine {

namespace {

// The form keeps this reference as etat_ for its whole life.
EtatSortiesLogiques& EtatDe(Travail& travail) {
    // From the first opening on, the work keeps the lists.
    if (!travail.sortiesLogiques) travail.sortiesLogiques.emplace();
    return *travail.sortiesLogiques;
}

QPushButton* Bouton(const QString& texte, QWidget* parent, const char* nom) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(QString::fromLatin1(nom));
    // With autoDefault off, no button becomes the default that Enter would press.
    b->setAutoDefault(false);
    return b;
}

// Input events that a running sequence holds back; paint, timer and other events still pass, so
// the form keeps updating.
bool EstSaisie(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

FicheSortiesLogiques::FicheSortiesLogiques(Travail& travail, QWidget* parent)
    : QDialog(parent), travail_(travail), etat_(EtatDe(travail)), pilotage_(travail.Interface()) {
    setObjectName(QStringLiteral("FicheSortiesLogiques"));
    setWindowTitle(tr(" Gestion des sorties logiques"));
    auto* colonne = new QVBoxLayout(this);

    auto* rangeeListes = new QHBoxLayout;
    // Every port gets a panel and a list even when the interface reports fewer ports; such a panel
    // just has an empty title.
    for (int p = 0; p < EtatSortiesLogiques::NbPorts; ++p) {
        const auto i = static_cast<std::size_t>(p);
        const bool existe = i < pilotage_.Ports().size();
        auto* panneau = new QGroupBox(existe ? pilotage_.Ports()[i].nom : QString(), this);
        panneau->setObjectName(QStringLiteral("port%1").arg(p + 1));
        auto* dedans = new QVBoxLayout(panneau);
        auto* liste = new ListeOctets(panneau);
        liste->setObjectName(QStringLiteral("liste%1").arg(p + 1));
        dedans->addWidget(liste);
        // The list that last took the focus is the one Nouveau clears.
        connect(liste, &ListeOctets::entree, this, [this, p] {
            listeActive_ = p;
            aideSaisie_->setText(tr("Taper les octets en décimal ou hexadécimal (précédés de $)"));
        });
        connect(liste, &ListeOctets::ligneChangee, this,
                [this](int n) { numero_->setText(tr("Ligne %1").arg(n)); });
        connect(liste, &ListeOctets::refus, this,
                [this](const QString& t) { travail_.hote().Erreur(t); });
        panneaux_[i] = panneau;
        listes_[i] = liste;
        rangeeListes->addWidget(panneau);
    }
    // The second list is still read by Lire and filled by Montrer when its panel is hidden.
    panneaux_[1]->setVisible(pilotage_.DeuxiemeListe());
    colonne->addLayout(rangeeListes);

    auto* grille = new QGridLayout;
    intervalle_ = new ChampReel(this);
    intervalle_->setObjectName(QStringLiteral("intervalle"));
    unite_ = new QComboBox(this);
    unite_->setObjectName(QStringLiteral("unite"));
    unite_->addItems({tr("ms"), tr("s")});
    grille->addWidget(new QLabel(tr("Intervalle"), this), 0, 0);
    grille->addWidget(intervalle_, 0, 1);
    grille->addWidget(unite_, 0, 2);
    inverse_ = new QCheckBox(tr(" Inverse"), this);
    inverse_->setObjectName(QStringLiteral("inverse"));
    grille->addWidget(inverse_, 1, 0, 1, 2);
    numero_ = new QLabel(this);
    numero_->setObjectName(QStringLiteral("numeroLigne"));
    grille->addWidget(numero_, 1, 2);
    colonne->addLayout(grille);
    // The filter serves the interval's typing hint; the same eventFilter also does the sequence
    // blocking once installed on qApp.
    intervalle_->installEventFilter(this);

    aideSaisie_ = new QLabel(this);
    aideSaisie_->setObjectName(QStringLiteral("aideSaisie"));
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("message"));
    colonne->addWidget(aideSaisie_);
    colonne->addWidget(message_);

    auto* boutons = new QHBoxLayout;
    pasAPas_ = Bouton(tr("Pas à pas"), this, "pasAPas");
    sequence_ = Bouton(tr("Séquence"), this, "sequence");
    nouveau_ = Bouton(tr("Nouveau"), this, "nouveau");
    fermer_ = Bouton(tr("Fermer"), this, "fermer");
    for (QPushButton* b : {pasAPas_, sequence_, nouveau_, fermer_})
        boutons->addWidget(b);
    colonne->addLayout(boutons);
    connect(pasAPas_, &QPushButton::clicked, this, &FicheSortiesLogiques::PasAPas);
    connect(sequence_, &QPushButton::clicked, this, &FicheSortiesLogiques::Sequence);
    connect(nouveau_, &QPushButton::clicked, this, &FicheSortiesLogiques::Nouveau);
    connect(fermer_, &QPushButton::clicked, this, &FicheSortiesLogiques::Fermer);

    Montrer();
}

FicheSortiesLogiques::~FicheSortiesLogiques() {
    qApp->removeEventFilter(this);
}

void FicheSortiesLogiques::Montrer() {
    for (int p = 0; p < EtatSortiesLogiques::NbPorts; ++p)
        listes_[static_cast<std::size_t>(p)]->FixerLignes(logique::Lignes(etat_, p));
    const logique::IntervalleAffiche i = logique::AfficherIntervalle(etat_.intervalle);
    intervalle_->setText(i.valeur);
    unite_->setCurrentIndex(i.unite == logique::Unite::Secondes ? 1 : 0);
    inverse_->setChecked(etat_.sens == EtatSortiesLogiques::Inverse);
    MontrerLigne();
}

void FicheSortiesLogiques::MontrerLigne() {
    for (ListeOctets* l : listes_)
        l->AllerALaLigne(etat_.ligne);
    // etat_.ligne counts from 0 and is shown from 1.
    numero_->setText(tr("Ligne %1").arg(etat_.ligne + 1));
}

bool FicheSortiesLogiques::Lire(bool montrerErreur) {
    std::array<QStringList, EtatSortiesLogiques::NbPorts> lignes;
    for (int p = 0; p < EtatSortiesLogiques::NbPorts; ++p)
        lignes[static_cast<std::size_t>(p)] = listes_[static_cast<std::size_t>(p)]->Lignes();
    // The copy taken before applying lets the work be marked modified only when something really
    // changed.
    const EtatSortiesLogiques avant = etat_;
    const logique::Verification v = logique::AppliquerListes(etat_, lignes);
    if (!v.Correcte()) {
        ListeOctets* liste = listes_[static_cast<std::size_t>(v.port)];
        liste->setFocus();
        // The faulty line is selected even when montrerErreur is false, as it is for Fermer.
        liste->AllerALaLigne(v.ligne, true);
        if (montrerErreur) travail_.hote().Erreur(v.message);
        return false;
    }
    if (!intervalle_->Valider()) return false;
    const logique::Unite unite =
        unite_->currentIndex() == 1 ? logique::Unite::Secondes : logique::Unite::Millisecondes;
    // An interval that LireIntervalle cannot read keeps the previous value.
    if (const auto ms = logique::LireIntervalle(intervalle_->text(), unite)) etat_.intervalle = *ms;
    etat_.sens = inverse_->isChecked() ? EtatSortiesLogiques::Inverse : EtatSortiesLogiques::Direct;
    // Shown back as the form keeps it: in s from a whole number of seconds.
    const logique::IntervalleAffiche i = logique::AfficherIntervalle(etat_.intervalle);
    intervalle_->setText(i.valeur);
    unite_->setCurrentIndex(i.unite == logique::Unite::Secondes ? 1 : 0);
    // travail_.modifie is only ever set here, never cleared.
    if (!(etat_ == avant)) travail_.modifie = true;
    return true;
}

void FicheSortiesLogiques::PasAPas() {
    // Ignored during a sequence; a form that fails Lire sends nothing.
    if (enSequence_ || !Lire()) return;
    // MontrerLigne follows because the pilot may move etat_.ligne.
    message_->setText(pilotage_.PasAPas(etat_));
    MontrerLigne();
}

void FicheSortiesLogiques::Activer(bool actif) {
    // sequence_ stays enabled so it can serve as "Stop".
    for (QWidget* w : std::initializer_list<QWidget*>{listes_[0], listes_[1], intervalle_, unite_,
                                                      inverse_, pasAPas_, nouveau_, fermer_})
        w->setEnabled(actif);
}

void FicheSortiesLogiques::Sequence() {
    // Pressed again while running: the tick callback sees arret_ and ends the sequence at the next
    // tick.
    if (enSequence_) {
        arret_ = true; // "Stop"
        return;
    }
    if (!Lire()) return;
    enSequence_ = true;
    arret_ = false;
    // At or above IntervalleAffichage the sequence is slow: the Escape hint is not shown and the
    // Stop button accepts clicks.
    const bool lente = etat_.intervalle >= PilotageSortiesLogiques::IntervalleAffichage;
    if (!lente) message_->setText(tr("Interrompre par la touche <Escape>"));
    sequence_->setText(tr("Stop"));
    Activer(false);
    // While it runs, the form hears Escape and, for a slow sequence, "Stop"; nothing else.
    qApp->installEventFilter(this);
    // This call blocks until the sequence ends; events run only from the tick callback.
    pilotage_.Sequence(
        etat_,
        [this] {
            // Pending events run here, which is how Escape and Stop clicks reach arret_ through
            // eventFilter and Sequence.
            QCoreApplication::processEvents();
            if (arreterSequence && arreterSequence()) arret_ = true;
            // Sleeps 1 ms per tick, skipped once stopping so the stop returns at once.
            if (!arret_) QThread::msleep(1);
            // Returning false tells the pilot to stop.
            return !arret_;
        },
        [this](const QString& texte) { message_->setText(texte); });
    // The filter is removed before the widgets are enabled again, so input is heard again.
    qApp->removeEventFilter(this);
    enSequence_ = false;
    sequence_->setText(tr("Séquence"));
    Activer(true);
    MontrerLigne();
    message_->setText(tr("Emission terminée"));
    // A close asked for during the sequence is carried out now that it has ended.
    if (fermeture_) Fermer();
}

bool FicheSortiesLogiques::eventFilter(QObject* objet, QEvent* evenement) {
    // The interval hint appears whether or not a sequence runs.
    if (objet == intervalle_ && evenement->type() == QEvent::FocusIn)
        aideSaisie_->setText(tr("Taper la durée entre chaque émission d'octet"));
    // Outside a sequence, or for an event that is not input, normal handling.
    if (!enSequence_ || !EstSaisie(evenement->type()))
        return QDialog::eventFilter(objet, evenement);
    // Escape stops the sequence from any widget and is swallowed.
    if (evenement->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evenement)->key() == Qt::Key_Escape) {
        arret_ = true;
        return true;
    }
    const bool lente = etat_.intervalle >= PilotageSortiesLogiques::IntervalleAffichage;
    const bool surStop =
        objet == sequence_ ||
        (objet->isWidgetType() && sequence_->isAncestorOf(static_cast<QWidget*>(objet)));
    // Only a slow sequence lets Stop's mouse events through; its key presses and every other input
    // are swallowed. A fast sequence swallows even Stop clicks, leaving Escape as the way out.
    if (lente && surStop && evenement->type() != QEvent::KeyPress) return false;
    return true;
}

void FicheSortiesLogiques::Nouveau() {
    if (enSequence_) return;
    // The default answer is no, which leaves the list untouched; clearing only empties the widget
    // until Lire applies it.
    if (!travail_.hote().Question(tr("Supprimer tous les octets du port actif"), false)) return;
    listes_[static_cast<std::size_t>(listeActive_)]->clear();
}

void FicheSortiesLogiques::Fermer() {
    if (enSequence_) {
        // Closing waits for the sequence to end.
        fermeture_ = true;
        // arret_ ends the sequence loop; fermeture_ makes Sequence call Fermer again afterwards.
        arret_ = true;
        return;
    }
    fermeture_ = false;
    // Lire(false) shows no error box but selects the faulty line; the user then chooses between
    // abandoning the entry and staying.
    if (!Lire(false) && !travail_.hote().Question(tr("Abandonner la saisie"), false)) return;
    // Calls QDialog::reject directly, since this class's reject leads back here.
    QDialog::reject();
}

void FicheSortiesLogiques::reject() {
    // Escape and the title bar both go through Fermer's checks.
    Fermer();
}

void FicheSortiesLogiques::closeEvent(QCloseEvent* e) {
    if (enSequence_) {
        // Closing from the title bar during a sequence is refused outright.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void FicheSortiesLogiques::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        Aide::Ouvrir(PageAide);
        return;
    }
    // Enter belongs to the lists: it never closes the form.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(e);
}

} // namespace pelavorine
