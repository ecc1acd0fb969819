/*
 * Builds the acquisition-system dialog as a view over its DefinitionSysteme member, which it reads
 * through Decrire() and feeds with every edit. The constructor lays out the system list, the
 * refused-libraries label, the version label, the parameter fields and three read-only memos,
 * wires the signals, then calls Rafraichir, Verrouiller and shows the info memo. Rafraichir copies
 * a whole description into the widgets under the miseAJour_ flag, so these programmatic changes
 * are not taken for typing. Address and delay edits reach the definition only when their field is
 * left. accept and reject each close the definition once, guarded by termine_.
 */
#include "gui/materiel/TFicheMenuMateriel.h"

#include "gui/ui/BoutonsDialogue.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace pelavorine {

namespace {

// Builds a read-only memo from the given lines joined by newlines; the same name serves as object
// name and accessible name, so tests and screen readers find it by it.
QPlainTextEdit* Memo(QWidget* parent, const char* nom, const QStringList& lignes) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(nom));
    memo->setReadOnly(true);
    memo->setPlainText(lignes.join(u'\n'));
    memo->setAccessibleName(QString::fromLatin1(nom));
    return memo;
}

} // namespace

// The definition is built in the initializer list, before any widget, because the body reads the
// system list, the chosen system and the refused libraries from it.
TFicheMenuMateriel::TFicheMenuMateriel(Travail& travail, Configuration& configuration,
                                       StockageConfiguration& stockage, bool premierDemarrage,
                                       std::function<void()> reinitialiser, QWidget* parent)
    : QDialog(parent),
      definition_(travail, configuration, stockage, premierDemarrage, std::move(reinitialiser)) {
    setWindowTitle(tr("DEFINITION DU SYSTEME D'ACQUISITION"));
    auto* colonne = new QVBoxLayout(this);

    auto* ligneSysteme = new QHBoxLayout;
    auto* libelleSysteme = new QLabel(tr("Système d'acquisition :"), this);
    systemes_ = new QComboBox(this);
    systemes_->setObjectName(QStringLiteral("ComboBoxNomSysteme"));
    systemes_->addItems(definition_.Systemes());
    // choix_ keeps the index shown, so ChoisirSysteme can ignore a reselection of the same system.
    choix_ = definition_.SystemeChoisi();
    systemes_->setCurrentIndex(choix_);
    libelleSysteme->setBuddy(systemes_);
    ligneSysteme->addWidget(libelleSysteme);
    ligneSysteme->addWidget(systemes_, 1);
    colonne->addLayout(ligneSysteme);

    refusees_ = new QLabel(this);
    refusees_->setObjectName(QStringLiteral("LabelRefusees"));
    refusees_->setWordWrap(true);
    const QStringList refusees = definition_.Refusees();
    refusees_->setText(tr("Bibliothèques refusées :") + u'\n' + refusees.join(u'\n'));
    // The label, heading included, stays hidden when no library was refused.
    refusees_->setVisible(!refusees.isEmpty());
    colonne->addWidget(refusees_);

    version_ = new QLabel(this);
    version_->setObjectName(QStringLiteral("LabelVersion"));
    colonne->addWidget(version_);

    parametres_ = new QGroupBox(tr("Paramètres"), this);
    parametres_->setObjectName(QStringLiteral("GroupeParametres"));
    auto* grille = new QGridLayout(parametres_);
    libelleAdresse_ = new QLabel(tr("Adresse :"), parametres_);
    adresse_ = new QLineEdit(parametres_);
    adresse_->setObjectName(QStringLiteral("intEditAdresse"));
    libelleAdresse2_ = new QLabel(tr("Adresse 2 :"), parametres_);
    adresse2_ = new QLineEdit(parametres_);
    adresse2_->setObjectName(QStringLiteral("intEditAdresse2"));
    libelleTempo_ = new QLabel(tr("Temporisation :"), parametres_);
    tempo_ = new QSpinBox(parametres_);
    tempo_->setObjectName(QStringLiteral("EditTempo"));
    uniteTempo_ = new QLabel(parametres_);
    uniteTempo_->setObjectName(QStringLiteral("LabelUniteTempo"));
    libelleAdresse_->setBuddy(adresse_);
    libelleAdresse2_->setBuddy(adresse2_);
    libelleTempo_->setBuddy(tempo_);
    grille->addWidget(libelleAdresse_, 0, 0);
    grille->addWidget(adresse_, 0, 1);
    grille->addWidget(libelleAdresse2_, 1, 0);
    grille->addWidget(adresse2_, 1, 1);
    grille->addWidget(libelleTempo_, 2, 0);
    grille->addWidget(tempo_, 2, 1);
    grille->addWidget(uniteTempo_, 2, 2);
    colonne->addWidget(parametres_);

    info_ = new QGroupBox(tr("Description du système"), this);
    info_->setObjectName(QStringLiteral("GroupeInfoSysteme"));
    auto* colonneInfo = new QVBoxLayout(info_);
    memoInfo_ = Memo(info_, "MemoInfo", {});
    memoTexte_ = Memo(info_, "MemoTexte",
                      {tr("ATTENTION : les adresses  doivent être en"),
                       tr("  conformité avec les réglages sur la carte")});
    memoTempo_ = Memo(info_, "MemoTempo",
                      {tr(" Chaque unité de ce coefficent introduit une"),
                       tr(" temporisation d'environ 1µs par entrée active "), QString(),
                       tr("  En cas de problème lors des commutations "),
                       tr("  de voies, de calibres ou de gains, augmenter"),
                       tr("  la valeur (voir l'aide). ")});
    for (QPlainTextEdit* memo : {memoInfo_, memoTexte_, memoTempo_})
        colonneInfo->addWidget(memo);
    // One tab stop past the longest label, so that every value of the memo lines up.
    int tabulation = 0;
    // The tab stop is the widest of the four labels in the memo's font: labels measuring 140, 150,
    // 160 and 155 pixels give a stop at 160.
    for (const QString& libelle :
         {QStringLiteral("Entrées analogiques      "), QStringLiteral("Sorties analogiques      "),
          QStringLiteral("Nb de ports logiques      "), QStringLiteral("Durée minimale 2 voies  ")})
        tabulation = std::max(tabulation, memoInfo_->fontMetrics().horizontalAdvance(libelle));
    memoInfo_->setTabStopDistance(tabulation);
    colonne->addWidget(info_);

    auto* boutons = BoutonsDialogue::Creer(this, tr("OK"), QString::fromLatin1(PageAide)).rangee;
    modifier_ = boutons->addButton(tr("Modifier"), QDialogButtonBox::ActionRole);
    modifier_->setObjectName(QStringLiteral("BoutonModifier"));
    tester_ = boutons->addButton(tr("Tester"), QDialogButtonBox::ActionRole);
    tester_->setObjectName(QStringLiteral("BoutonTester"));
    // OK and Annuler are found by their role to get the stable object names; the two buttons added
    // above have ActionRole and are skipped.
    for (QAbstractButton* b : boutons->buttons()) {
        if (boutons->buttonRole(b) == QDialogButtonBox::AcceptRole)
            b->setObjectName(QStringLiteral("BoutonOk"));
        else if (boutons->buttonRole(b) == QDialogButtonBox::RejectRole)
            b->setObjectName(QStringLiteral("BoutonAnnuler"));
    }
    connect(boutons, &QDialogButtonBox::accepted, this, &TFicheMenuMateriel::accept);
    colonne->addWidget(boutons);

    // activated is emitted only for a choice made by the user, so the setCurrentIndex of the
    // constructor does not reach ChoisirSysteme.
    connect(systemes_, &QComboBox::activated, this, &TFicheMenuMateriel::ChoisirSysteme);
    // textEdited, unlike textChanged, fires only on typing, so the setText calls of Rafraichir
    // never notify the definition.
    connect(adresse_, &QLineEdit::textEdited, this, [this] { definition_.AdresseTapee(); });
    connect(adresse2_, &QLineEdit::textEdited, this, [this] { definition_.AdresseTapee(); });
    // editingFinished comes on Return or when focus leaves; QuitterAdresse then hands the text
    // over only if the field was modified.
    connect(adresse_, &QLineEdit::editingFinished, this, [this] { QuitterAdresse(1); });
    connect(adresse2_, &QLineEdit::editingFinished, this, [this] { QuitterAdresse(2); });
    // valueChanged also fires for setRange and setValue inside Rafraichir, which miseAJour_
    // filters out; tempoEnCours_ marks a change for QuitterTempo to commit once.
    connect(tempo_, &QSpinBox::valueChanged, this, [this](int valeur) {
        if (miseAJour_) return;
        definition_.ChangerTempo(valeur);
        tempoEnCours_ = true;
    });
    connect(tempo_, &QSpinBox::editingFinished, this, &TFicheMenuMateriel::QuitterTempo);
    // The definition is unlocked first, so that Verrouiller reads the new Modifiable state to open
    // the fields and disable this button.
    connect(modifier_, &QPushButton::clicked, this, [this] {
        definition_.Deverrouiller();
        Verrouiller();
    });
    connect(tester_, &QPushButton::clicked, this, &TFicheMenuMateriel::Tester);
    // The filter only watches focus, to choose which memo describes the field being entered.
    for (QWidget* champ : {static_cast<QWidget*>(systemes_), static_cast<QWidget*>(adresse_),
                           static_cast<QWidget*>(adresse2_), static_cast<QWidget*>(tempo_)})
        champ->installEventFilter(this);

    // Fill first, then lock according to Modifiable (open at once at first start), then show the
    // system description.
    Rafraichir();
    Verrouiller();
    MontrerMemo(memoInfo_);
}

// The dialog lives on the stack for one modal run; the result comes from the definition's
// ChangementSignale, and the code returned by exec is ignored.
bool TFicheMenuMateriel::Executer(Travail& travail, Configuration& configuration,
                                  StockageConfiguration& stockage, bool premierDemarrage,
                                  std::function<void()> reinitialiser, QWidget* parent) {
    TFicheMenuMateriel fiche(travail, configuration, stockage, premierDemarrage,
                             std::move(reinitialiser), parent);
    fiche.exec();
    return fiche.definition_.ChangementSignale();
}

void TFicheMenuMateriel::showEvent(QShowEvent* event) {
    // Narrow screens get a smaller dialog, wide ones a larger one, once.
    if (!echelle_) {
        echelle_ = true;
        const QScreen* ecran = screen();
        // Without a screen the factor is 1.0 and the font is left alone; a factor of 1.25 turns a
        // 10-point font into 12.5 points, then adjustSize fits the dialog to it.
        const double facteur = ecran ? DefinitionSysteme::Echelle(ecran->size().width()) : 1.0;
        if (facteur != 1.0) {
            QFont police = font();
            police.setPointSizeF(police.pointSizeF() * facteur);
            setFont(police);
            adjustSize();
        }
    }
    QDialog::showEvent(event);
}

void TFicheMenuMateriel::keyPressEvent(QKeyEvent* event) {
    // Alt+F3 shows the parameters group even for a system without I/O address.
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::AltModifier) {
        // The description is read again since AfficherParametres changes what it shows; returning
        // consumes the key so the base class never sees it.
        definition_.AfficherParametres();
        Rafraichir();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFicheMenuMateriel::eventFilter(QObject* objet, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (objet == systemes_)
            MontrerMemo(memoInfo_);
        else if (objet == adresse_ || objet == adresse2_)
            MontrerMemo(memoTexte_);
        else if (objet == tempo_)
            MontrerMemo(memoTempo_);
    }
    // The base result is returned, so focus events are never swallowed here; both address fields
    // share the same memo.
    return QDialog::eventFilter(objet, event);
}

void TFicheMenuMateriel::Rafraichir() {
    const DefinitionSysteme::Description d = definition_.Decrire();
    // Raised for the whole fill so that the delay and address handlers ignore the changes made
    // below.
    miseAJour_ = true;
    version_->setText(d.version);
    version_->setVisible(!d.version.isEmpty());
    parametres_->setVisible(d.parametres);
    for (auto [libelle, champ, texte] : {std::tuple{libelleAdresse_, adresse_, d.adresse},
                                         std::tuple{libelleAdresse2_, adresse2_, d.adresse2}}) {
        // An address without value hides its label and field and empties the field;
        // setModified(false) keeps the refill from counting as a pending edit.
        libelle->setVisible(texte.has_value());
        champ->setVisible(texte.has_value());
        champ->setText(texte.value_or(QString()));
        champ->setModified(false);
    }
    const DefinitionSysteme::ChampTempo& t = d.tempo;
    for (QWidget* w : {static_cast<QWidget*>(libelleTempo_), static_cast<QWidget*>(tempo_),
                       static_cast<QWidget*>(uniteTempo_)})
        w->setVisible(t.visible);
    // The range is set before the value: with an old range 0–10, a new range 0–100 and a value of
    // 50, setting the value first would clamp it to 10.
    tempo_->setRange(t.minimum, t.maximum);
    tempo_->setSingleStep(t.pas);
    tempo_->setValue(t.valeur);
    uniteTempo_->setText(t.unite);
    // A delay change not yet committed is dropped, since the field now shows the description's
    // value.
    tempoEnCours_ = false;
    info_->setVisible(d.info);
    memoInfo_->setPlainText(d.memoInfo.join(u'\n'));
    miseAJour_ = false;
}

void TFicheMenuMateriel::Verrouiller() {
    // When not modifiable the list is disabled and the fields are read-only, while the Modifier
    // button stays usable to unlock them.
    const bool ouvert = definition_.Modifiable();
    systemes_->setEnabled(ouvert);
    adresse_->setReadOnly(!ouvert);
    adresse2_->setReadOnly(!ouvert);
    tempo_->setReadOnly(!ouvert);
    // The list turns white when it can be changed, the delay's digits blue.
    QPalette liste = systemes_->palette();
    if (ouvert) liste.setColor(QPalette::Base, Qt::white);
    systemes_->setPalette(liste);
    QPalette chiffres = tempo_->palette();
    chiffres.setColor(QPalette::Text, ouvert ? Qt::blue : Qt::black);
    tempo_->setPalette(chiffres);
    modifier_->setEnabled(!ouvert);
}

void TFicheMenuMateriel::MontrerMemo(QPlainTextEdit* memo) {
    // Exactly one of the three memos stays visible: the one passed.
    for (QPlainTextEdit* m : {memoInfo_, memoTexte_, memoTempo_})
        m->setVisible(m == memo);
}

void TFicheMenuMateriel::ChoisirSysteme(int index) {
    // Choosing the system already shown does nothing; otherwise the definition switches, the
    // fields are refilled and the description memo comes back.
    if (index == choix_) return;
    choix_ = index;
    definition_.ChoisirSysteme(index);
    Rafraichir();
    MontrerMemo(memoInfo_);
}

bool TFicheMenuMateriel::QuitterAdresse(int champ) {
    // Field 2 is the second address; any other value means the first.
    QLineEdit* edit = champ == 2 ? adresse2_ : adresse_;
    // Nothing is handed over while filling or when the text was not changed since it was last set,
    // which also makes this a no-op for accept.
    if (miseAJour_ || !edit->isModified()) return true;
    // The flag is cleared before handing over, so a second editingFinished (Return, then focus
    // leaving) does not submit the same text again.
    edit->setModified(false);
    if (definition_.QuitterAdresse(champ, edit->text())) return true;
    // The descriptor keeps its address: the field shows it again.
    const DefinitionSysteme::Description d = definition_.Decrire();
    edit->setText((champ == 2 ? d.adresse2 : d.adresse).value_or(QString()));
    return false;
}

void TFicheMenuMateriel::QuitterTempo() {
    // Only a pending delay change is committed; afterwards the info memo alone is rewritten from a
    // fresh description, leaving the other fields as they are.
    if (!tempoEnCours_) return;
    tempoEnCours_ = false;
    definition_.QuitterTempo();
    memoInfo_->setPlainText(definition_.Decrire().memoInfo.join(u'\n'));
}

void TFicheMenuMateriel::Tester() {
    MontrerMemo(memoInfo_);
    // A pending delay is committed before the test runs, and Rafraichir afterwards shows whatever
    // the test changed.
    QuitterTempo();
    definition_.Tester();
    Rafraichir();
}

void TFicheMenuMateriel::accept() {
    // termine_ turns any accept or reject after the first closing into a no-op.
    if (termine_) return;
    // A field still being typed in is left first, as a click elsewhere would.
    if (!QuitterAdresse(1) || !QuitterAdresse(2)) return;
    QuitterTempo();
    termine_ = true;
    definition_.Fermer(true);
    QDialog::accept();
}

// Nothing pending is committed here; the definition is closed with false.
void TFicheMenuMateriel::reject() {
    if (termine_) return;
    termine_ = true;
    definition_.Fermer(false);
    QDialog::reject();
}

} // namespace pelavorine
