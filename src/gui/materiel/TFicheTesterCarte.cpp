/*
 * Runs a test window for the acquisition card: it shows the analog inputs, up to two outputs with
 * a waveform and a frequency to choose, and two 8-bit logic ports, and drives its TestCarte member
 * built on the interface of the Travail. The constructor builds every widget and chooses the ports
 * once; Ouvrir then fits the window to the current system, notes the port directions and starts a
 * single-shot timer. Each tick of Cycle either emits the outputs or advances the cycle and
 * refreshes the inputs and the ports used as inputs. Quitter, reached from the button, Escape or
 * closing the window, stops the timer, closes the test with the saved differential setting and
 * asks the Travail to update its windows.
 */
#include "gui/materiel/TFicheTesterCarte.h"

#include "core/interface/CoucheInterface.h"
#include "core/store/Demandes.h"
#include "core/travail/Travail.h"
#include "gui/app/Aide.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace pelavorine {

namespace {

// Pauses of the cycle after an emission, and without outputs (ms).
constexpr int PauseEmission = 50;
// With no output, the cycle still alternates: an emission tick waits 500 ms, the next tick reads
// the inputs and restarts at once, so inputs are read about every half second.
constexpr int PauseSansSortie = 500;

// Builds object names such as "EditEntree3" from Nom("EditEntree", 3).
QString Nom(const char* prefixe, int numero) {
    return QString::fromLatin1(prefixe) + QString::number(numero);
}

// An editable field gets a white background, a read-only one a grey of 0xC0 on each component.
void Colorer(QLineEdit* champ, bool modifiable) {
    champ->setReadOnly(!modifiable);
    QPalette p = champ->palette();
    p.setColor(QPalette::Base, modifiable ? QColor(Qt::white) : QColor(0xC0, 0xC0, 0xC0));
    champ->setPalette(p);
}

} // namespace

TFicheTesterCarte::TFicheTesterCarte(Travail& travail, bool identificationEnCours, QWidget* parent)
    : QDialog(parent), travail_(travail), test_(travail.Interface()) {
    setObjectName(QStringLiteral("TFicheTesterCarte"));
    // Single-shot, so each Cycle chooses the delay before the next tick itself.
    horloge_.setSingleShot(true);
    connect(&horloge_, &QTimer::timeout, this, &TFicheTesterCarte::Cycle);

    auto* principale = new QVBoxLayout(this);
    auto* colonnes = new QHBoxLayout;
    principale->addLayout(colonnes);

    // Inputs.
    auto* gauche = new QVBoxLayout;
    differentiel_ = new QCheckBox(tr("  Mode differentiel"), this);
    differentiel_->setObjectName(QStringLiteral("CaseDifferentiel"));
    // Differential mode changes which inputs exist, so the rows are shown again after each click.
    connect(differentiel_, &QCheckBox::clicked, this, [this](bool coche) {
        test_.FixerDifferentiel(coche);
        MontrerEntrees();
    });
    gauche->addWidget(differentiel_);
    calibres_ = new QGroupBox(tr("Calibre"), this);
    calibres_->setObjectName(QStringLiteral("GroupeCalibres"));
    // The calibre buttons are added to this layout later, by MontrerCalibres through
    // calibres_->layout().
    new QVBoxLayout(calibres_);
    choixCalibres_ = new QButtonGroup(this);
    // Calibre button ids start at 1 and go straight to ChoisirCalibre.
    connect(choixCalibres_, &QButtonGroup::idClicked, this,
            [this](int id) { test_.ChoisirCalibre(id); });
    gauche->addWidget(calibres_);
    auto* entrees = new QGroupBox(tr("Entrées"), this);
    entrees->setObjectName(QStringLiteral("GroupeEntrees"));
    ConstruireEntrees(entrees);
    gauche->addWidget(entrees);
    gauche->addStretch();
    colonnes->addLayout(gauche);

    // Outputs.
    auto* milieu = new QVBoxLayout;
    // Both output groups are always built; Ouvrir hides those beyond NbSorties.
    for (int s = 1; s <= 2; ++s)
        milieu->addWidget(ConstruireSortie(s));
    sansSortie_ = new QLabel(tr("Pas de sortie disponible"), this);
    sansSortie_->setObjectName(QStringLiteral("PanneauSansSortie"));
    sansSortie_->setFrameShape(QFrame::Panel);
    sansSortie_->setAlignment(Qt::AlignCenter);
    milieu->addWidget(sansSortie_);
    frequences_ = new QGroupBox(tr("Fréquence"), this);
    frequences_->setObjectName(QStringLiteral("GroupeFrequence"));
    auto* colonneFrequences = new QVBoxLayout(frequences_);
    choixFrequence_ = new QButtonGroup(this);
    const QStringList frequences = TestCarte::Frequences();
    // Frequency button ids are list indexes from 0, read back by ChoixChange.
    for (int i = 0; i < frequences.size(); ++i) {
        auto* bouton = new QRadioButton(frequences[i], frequences_);
        bouton->setObjectName(Nom("Frequence", i));
        choixFrequence_->addButton(bouton, i);
        colonneFrequences->addWidget(bouton);
    }
    connect(choixFrequence_, &QButtonGroup::idClicked, this, &TFicheTesterCarte::ChoixChange);
    milieu->addWidget(frequences_);
    inhiber_ = new QCheckBox(tr(" Inhiber les entrées"), this);
    inhiber_->setObjectName(QStringLiteral("CaseInhiber"));
    milieu->addWidget(inhiber_);
    milieu->addStretch();
    colonnes->addLayout(milieu);

    // Logic ports.
    auto* droite = new QVBoxLayout;
    for (int rang = 0; rang < 2; ++rang) {
        // ConstruirePort sets ports_[rang].groupe, used on the next line.
        ConstruirePort(rang);
        droite->addWidget(ports_[static_cast<std::size_t>(rang)].groupe);
    }
    droite->addStretch();
    colonnes->addLayout(droite);

    auto* quitter = new QPushButton(tr("Quitter"), this);
    quitter->setObjectName(QStringLiteral("BoutonQuitter"));
    connect(quitter, &QPushButton::clicked, this, &TFicheTesterCarte::Quitter);
    principale->addWidget(quitter, 0, Qt::AlignRight);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [] { Aide::Ouvrir(QString::fromLatin1(PageAide)); });

    // The ports are chosen once, with the window: the first shown as an output, the second
    // as an input.
    const std::array<TestCarte::Port, 2> ports = test_.ChoisirPorts(identificationEnCours);
    for (std::size_t rang = 0; rang < ports.size(); ++rang) {
        GroupePort& g = ports_[rang];
        g.port = ports[rang];
        g.sortie = rang == 0;
        // A port numbered 0 or less has its group hidden; the direction choice shows only for a
        // programmable port.
        g.groupe->setVisible(g.port.numero > 0);
        g.groupe->setTitle(tr("Port logique %1 : %2").arg(rang + 1).arg(g.port.nom));
        g.sens->setVisible(g.port.programmable);
    }

    // Scaled to the screen and centred once, as it was designed.
    if (const QScreen* ecran = screen()) {
        const QSize taille = ecran->size();
        QFont police = font();
        police.setPointSizeF(police.pointSizeF() *
                             TestCarte::Echelle(taille.width(), taille.height()));
        setFont(police);
        adjustSize();
        // The top-left corner is the centre of the available area minus the centre of the dialog,
        // which centres it.
        move(ecran->availableGeometry().center() - rect().center());
    }
}

TFicheTesterCarte::~TFicheTesterCarte() {
    // Destroyed while shown (the desk closing): the interface is put back all the same.
    if (ouverte_) test_.Fermer(travail_.Parametres().differentiel != 0);
}

void TFicheTesterCarte::ConstruireEntrees(QWidget* parent) {
    auto* grille = new QGridLayout(parent);
    grille->addWidget(new QLabel(tr("Binaire"), parent), 0, 1);
    grille->addWidget(new QLabel(tr("Volt"), parent), 0, 2);
    // One row per input from 0 to PELAVORINE_DERNIERE_ENTREE, at row n+1 since row 0 holds the
    // headings; MontrerEntrees hides rows out of range.
    for (int n = 0; n <= PELAVORINE_DERNIERE_ENTREE; ++n) {
        const auto i = static_cast<std::size_t>(n);
        libellesEntrees_[i] = new QLabel(parent);
        libellesEntrees_[i]->setObjectName(Nom("LabelEntree", n));
        binaires_[i] = new QLineEdit(parent);
        binaires_[i]->setObjectName(Nom("EditEntree", n));
        volts_[i] = new QLineEdit(parent);
        volts_[i]->setObjectName(Nom("EditVolt", n));
        for (QLineEdit* champ : {binaires_[i], volts_[i]}) {
            champ->setReadOnly(true);
            champ->setAlignment(Qt::AlignRight);
        }
        libellesEntrees_[i]->setBuddy(volts_[i]);
        grille->addWidget(libellesEntrees_[i], n + 1, 0);
        grille->addWidget(binaires_[i], n + 1, 1);
        grille->addWidget(volts_[i], n + 1, 2);
    }
}

QGroupBox* TFicheTesterCarte::ConstruireSortie(int sortie) {
    // Output 1 or 2 maps to index 0 or 1; button ids are the form indexes, named for instance
    // "Sortie1Forme0".
    const auto i = static_cast<std::size_t>(sortie - 1);
    auto* groupe = new QGroupBox(this);
    groupe->setObjectName(Nom("GroupeSortie", sortie));
    auto* colonne = new QVBoxLayout(groupe);
    formes_[i] = new QButtonGroup(this);
    const QStringList formes = TestCarte::Formes();
    for (int f = 0; f < formes.size(); ++f) {
        auto* bouton = new QRadioButton(formes[f], groupe);
        bouton->setObjectName(Nom("Sortie", sortie) + Nom("Forme", f));
        formes_[i]->addButton(bouton, f);
        colonne->addWidget(bouton);
    }
    connect(formes_[i], &QButtonGroup::idClicked, this, &TFicheTesterCarte::ChoixChange);
    sorties_[i] = groupe;
    return groupe;
}

void TFicheTesterCarte::ConstruirePort(int rang) {
    // The handlers below capture g by reference; it is an element of ports_, which lives as long
    // as the dialog.
    GroupePort& g = ports_[static_cast<std::size_t>(rang)];
    const QString suffixe = QString::number(rang + 1);
    g.groupe = new QGroupBox(this);
    g.groupe->setObjectName(QStringLiteral("GroupePort") + suffixe);
    auto* colonne = new QVBoxLayout(g.groupe);

    g.bits = new QWidget(g.groupe);
    auto* ligneBits = new QHBoxLayout(g.bits);
    ligneBits->setContentsMargins(0, 0, 0, 0);
    auto* leds = new QWidget(g.groupe);
    auto* ligneLeds = new QHBoxLayout(leds);
    ligneLeds->setContentsMargins(0, 0, 0, 0);
    // Bits 7 to 0, left to right.
    for (int bit = 7; bit >= 0; --bit) {
        const auto b = static_cast<std::size_t>(bit);
        g.cases[b] = new QCheckBox(g.bits);
        g.cases[b]->setObjectName(QStringLiteral("BitPort%1_%2").arg(suffixe).arg(bit));
        g.cases[b]->setAccessibleName(tr("Bit %1").arg(bit));
        ligneBits->addWidget(g.cases[b]);
        connect(g.cases[b], &QCheckBox::clicked, this, [this, &g] {
            // The value is rebuilt from all eight boxes, bit k set when box k is checked: boxes 0
            // and 3 give 1 + 8 = 9.
            int valeur = 0;
            for (int k = 0; k < 8; ++k)
                if (g.cases[static_cast<std::size_t>(k)]->isChecked()) valeur |= 1 << k;
            PortEdite(g, valeur);
        });
        g.leds[b] = new QLabel(leds);
        g.leds[b]->setObjectName(QStringLiteral("LedPort%1_%2").arg(suffixe).arg(bit));
        g.leds[b]->setFixedSize(14, 14);
        ligneLeds->addWidget(g.leds[b]);
    }
    // The LED row below the bit boxes; it takes their place when they are hidden.
    colonne->addWidget(g.bits);
    colonne->addWidget(leds);

    auto* ligneChamps = new QHBoxLayout;
    g.decimal = new QLineEdit(g.groupe);
    g.decimal->setObjectName(QStringLiteral("EditDecimalPort") + suffixe);
    g.decimal->setAccessibleName(tr("Valeur décimale"));
    g.hexa = new QLineEdit(g.groupe);
    g.hexa->setObjectName(QStringLiteral("EditHexaPort") + suffixe);
    g.hexa->setAccessibleName(tr("Valeur hexadécimale"));
    for (QLineEdit* champ : {g.decimal, g.hexa}) {
        ligneChamps->addWidget(champ);
        connect(champ, &QLineEdit::editingFinished, this, [this, &g, champ] {
            // An unmodified text (editingFinished again after Return) or a read-only field of an
            // input port writes nothing.
            if (!champ->isModified() || champ->isReadOnly()) return;
            champ->setModified(false);
            // A text that is no byte gives the value shown before back.
            if (const std::optional<int> valeur = TestCarte::LireOctet(champ->text()))
                PortEdite(g, *valeur);
            else
                AfficherPort(g, g.valeur, false);
        });
    }
    colonne->addLayout(ligneChamps);

    g.sens = new QGroupBox(tr("Port en "), g.groupe);
    g.sens->setObjectName(QStringLiteral("SensPort") + suffixe);
    auto* ligneSens = new QHBoxLayout(g.sens);
    g.enSortie = new QRadioButton(tr(" Sortie"), g.sens);
    g.enSortie->setObjectName(QStringLiteral("SortiePort") + suffixe);
    g.enEntree = new QRadioButton(tr(" Entrée"), g.sens);
    g.enEntree->setObjectName(QStringLiteral("EntreePort") + suffixe);
    ligneSens->addWidget(g.enSortie);
    ligneSens->addWidget(g.enEntree);
    // Both radio buttons go through ChangerSens, which programs the direction only for a
    // programmable port.
    connect(g.enSortie, &QRadioButton::clicked, this, [this, &g] { ChangerSens(g, true); });
    connect(g.enEntree, &QRadioButton::clicked, this, [this, &g] { ChangerSens(g, false); });
    colonne->addWidget(g.sens);
}

void TFicheTesterCarte::Ouvrir() {
    setWindowTitle(TestCarte::Titre(travail_.Interface().NomSysteme()));
    // The differential setting is fixed first, since the calibres and input rows are read from
    // test_ just after.
    const bool differentiel = travail_.Parametres().differentiel != 0;
    test_.FixerDifferentiel(differentiel);
    differentiel_->setChecked(differentiel);
    differentiel_->setVisible(test_.DifferentielPossible());
    MontrerCalibres();
    MontrerEntrees();

    const int nb = test_.NbSorties();
    for (int s = 1; s <= 2; ++s) {
        QGroupBox* groupe = sorties_[static_cast<std::size_t>(s - 1)];
        groupe->setVisible(nb >= s);
        // Shown outputs take their name from test_; the hidden ones get an empty title.
        groupe->setTitle(nb >= s ? test_.NomSortie(s) : QString());
    }
    frequences_->setVisible(nb > 0);
    inhiber_->setVisible(nb > 0);
    inhiber_->setChecked(false);
    sansSortie_->setVisible(nb == 0);
    const TestCarte::Choix& choix = test_.Choisi();
    formes_[0]->button(choix.forme1)->setChecked(true);
    formes_[1]->button(choix.forme2)->setChecked(true);
    choixFrequence_->button(choix.frequence)->setChecked(true);
    // The choice is pushed back so that test_ and the checked buttons agree.
    test_.FixerChoix(choix);

    // The directions found are put back at the closing.
    test_.NoterSens({ports_[0].port, ports_[1].port});
    for (GroupePort& g : ports_) {
        if (g.port.numero <= 0) continue;
        // A non-programmable port takes its direction from the interface; a programmable one keeps
        // the one set in the constructor, first port output, second input.
        if (!g.port.programmable)
            g.sortie = travail_.Interface().LireSensPort(g.port.numero) == PELAVORINE_PORT_SORTIE;
        // Cleared so that the first reading also sets the bit boxes.
        g.luUneFois = false;
        ChangerSens(g, g.sortie);
        LirePort(g);
    }

    ouverte_ = true;
    // The first tick, started at 0 ms, emits before any input is read; show does not block, the
    // modality keeps the other windows out.
    emettre_ = true;
    setWindowModality(Qt::ApplicationModal);
    show();
    horloge_.start(0);
}

void TFicheTesterCarte::MontrerCalibres() {
    // The buttons of an earlier opening are removed and deleted before the list is built again.
    for (QAbstractButton* b : choixCalibres_->buttons()) {
        choixCalibres_->removeButton(b);
        delete b;
    }
    const QStringList calibres = test_.Calibres();
    for (int k = 0; k < calibres.size(); ++k) {
        auto* bouton = new QRadioButton(calibres[k], calibres_);
        bouton->setObjectName(Nom("Calibre", k + 1));
        choixCalibres_->addButton(bouton, k + 1);
        calibres_->layout()->addWidget(bouton);
    }
    // The first calibre is checked and chosen even when there is only one, in which case the group
    // stays hidden.
    if (QAbstractButton* premier = choixCalibres_->button(1)) premier->setChecked(true);
    calibres_->setVisible(calibres.size() >= 2);
    test_.ChoisirCalibre(1);
}

void TFicheTesterCarte::MontrerEntrees() {
    for (int n = 0; n <= PELAVORINE_DERNIERE_ENTREE; ++n) {
        const auto i = static_cast<std::size_t>(n);
        // Rows between PremiereEntree and DerniereEntree are shown; an input without name is
        // labelled like "EA4".
        const bool montree = n >= test_.PremiereEntree() && n <= test_.DerniereEntree();
        for (QWidget* w : {static_cast<QWidget*>(libellesEntrees_[i]),
                           static_cast<QWidget*>(binaires_[i]), static_cast<QWidget*>(volts_[i])})
            w->setVisible(montree);
        if (!montree) continue;
        const QString nom = test_.NomEntree(n);
        libellesEntrees_[i]->setText(nom.isEmpty() ? Nom("EA", n) : nom);
    }
}

void TFicheTesterCarte::RafraichirEntrees() {
    for (const TestCarte::Lecture& l : test_.LireEntrees()) {
        // Readings outside the rows built are skipped.
        if (l.entree < 0 || l.entree > PELAVORINE_DERNIERE_ENTREE) continue;
        const auto i = static_cast<std::size_t>(l.entree);
        binaires_[i]->setText(QString::number(l.brut));
        volts_[i]->setText(TestCarte::TexteVolts(l.volts));
    }
    // Ports used as inputs are read at each refresh; output ports keep the value written.
    for (GroupePort& g : ports_)
        if (g.port.numero > 0 && !g.sortie) LirePort(g);
}

void TFicheTesterCarte::LirePort(GroupePort& g) {
    // The bit boxes follow the port only on the first reading after Ouvrir; later readings change
    // the LEDs and the fields.
    AfficherPort(g, test_.LirePort(g.port.numero), !g.luUneFois);
    g.luUneFois = true;
}

void TFicheTesterCarte::AfficherPort(GroupePort& g, int valeur, bool cases) {
    for (int bit = 0; bit < 8; ++bit) {
        const auto b = static_cast<std::size_t>(bit);
        // A lit bit shows a red LED, an unlit one a dark red: 165 (A5 in hex) lights bits 7, 5, 2
        // and 0.
        const bool allume = (valeur >> bit) & 1;
        g.leds[b]->setStyleSheet(
            allume ? QStringLiteral("background: red; border: 1px solid black")
                   : QStringLiteral("background: #400000; border: 1px solid black"));
        g.leds[b]->setAccessibleName(tr("Bit %1 : %2").arg(bit).arg(allume ? 1 : 0));
        if (cases) g.cases[b]->setChecked(allume);
    }
    // g.valeur keeps the value shown, given back when a typed text is no byte.
    g.valeur = valeur;
    g.decimal->setText(QString::number(valeur));
    g.hexa->setText(TestCarte::TexteHexa(valeur));
}

void TFicheTesterCarte::ChangerSens(GroupePort& g, bool sortie) {
    g.sortie = sortie;
    g.enSortie->setChecked(sortie);
    g.enEntree->setChecked(!sortie);
    g.bits->setVisible(sortie);
    // Decimal and hex fields are editable only for an output port.
    Colorer(g.decimal, sortie);
    Colorer(g.hexa, sortie);
    if (!g.port.programmable) return;
    test_.ProgrammerSens(g.port.numero, sortie);
    // Switching a programmable port to output writes 0 to it at once.
    if (sortie) PortEdite(g, 0);
}

void TFicheTesterCarte::PortEdite(GroupePort& g, int valeur) {
    AfficherPort(g, valeur, true);
    EcrirePorts();
}

void TFicheTesterCarte::EcrirePorts() {
    // Every output port is written from its decimal text, with 0 when the text is no byte.
    for (GroupePort& g : ports_)
        if (g.port.numero > 0 && g.sortie)
            test_.EcrirePort(g.port.numero, TestCarte::LireOctet(g.decimal->text()).value_or(0));
}

void TFicheTesterCarte::ChoixChange() {
    TestCarte::Choix choix;
    // checkedId is -1 when no button is checked; it is raised to 0.
    choix.forme1 = std::max(formes_[0]->checkedId(), 0);
    choix.forme2 = std::max(formes_[1]->checkedId(), 0);
    choix.frequence = std::max(choixFrequence_->checkedId(), 0);
    test_.FixerChoix(choix);
}

void TFicheTesterCarte::Cycle() {
    // A tick already queued when Quitter ran does nothing.
    if (!ouverte_) return;
    if (emettre_) {
        emettre_ = false;
        if (test_.NbSorties() > 0) {
            test_.Emettre();
            // With "Inhiber les entrées" checked the next tick follows at once instead of after 50
            // ms.
            horloge_.start(inhiber_->isChecked() ? 0 : PauseEmission);
        } else {
            horloge_.start(PauseSansSortie);
        }
        return;
    }
    emettre_ = true;
    // Inputs are refreshed only when AvancerCycle returns true and they are not inhibited; the
    // next emission follows at once.
    if (test_.AvancerCycle() && !inhiber_->isChecked()) RafraichirEntrees();
    horloge_.start(0);
}

void TFicheTesterCarte::Quitter() {
    if (!ouverte_) return;
    // Cleared first, so that queued ticks and the destructor no longer act.
    ouverte_ = false;
    horloge_.stop();
    hide();
    test_.Fermer(travail_.Parametres().differentiel != 0);
    // The other windows are asked to update once the test is closed.
    travail_.DemanderMiseAJour(demande::ToutesFenetres | demande::ReglagesVoies | demande::Cadre |
                               demande::Courbes);
}

void TFicheTesterCarte::reject() {
    // Escape goes through Quitter, so the test is closed the same way as with the button.
    Quitter();
}

void TFicheTesterCarte::closeEvent(QCloseEvent* event) {
    // The close is accepted after Quitter has hidden the window and closed the test.
    Quitter();
    event->accept();
}

} // namespace pelavorine
