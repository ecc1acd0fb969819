/*
 * A dialog that edits a copy of one window comment on three tabs (text and presentation, font,
 * scalar value), with a live preview below. Ecrire loads copie_ into the controls with ecriture_
 * set, so their change signals do not write partial values back, then calls Lire once. Lire reads
 * every control back into copie_, shows the background controls only for boxed frames, lowers the
 * font size when the first line is wider than the window, and refreshes the font sample and the
 * preview. The preview refers to copie_ itself, so each repaint shows the latest edits. OK reads
 * the controls once more before accepting.
 */
#include "gui/windows/TFicheCommentaire.h"

#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/PlacementCommentaire.h"
#include "core/windows/TexteCommentaire.h"
#include "dessin/DessinCommentaire.h"
#include "gui/ui/BoutonsDialogue.h"
#include "gui/ui/CouleursWindows.h"
#include "gui/windows/CommentairesFenetre.h"
#include "gui/windows/TFenCourbe.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace pelavorine {

namespace {

// The preview: the comment centred on the default window colour.
class ApercuCommentaire : public QWidget {
public:
    // c_ is a reference to the dialog's copy, not a copy of it, so the preview follows each edit.
    ApercuCommentaire(CommentairesFenetre& commentaires, const CommentaireFenetre& c,
                      QWidget* parent)
        : QWidget(parent), commentaires_(commentaires), c_(c) {
        setObjectName(QStringLiteral("ApercuCommentaire"));
        setMinimumSize(260, 90);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The preview's white is also given to the drawing as the window background.
        p.fillRect(rect(), Qt::white);
        const QStringList lignes =
            commentaire::LignesAffichees(c_, commentaires_.TravailCourant().Variables());
        // An empty displayed text leaves a blank white preview.
        if (lignes.isEmpty()) return;
        RenduCommentaire r = commentaires_.Rendu(c_, c_.taille);
        r.fondFenetre = Qt::white;
        CommentaireFenetre c = c_;
        // A fixed position is measured so the box does not depend on the window's axes; only its
        // size is used, and the unchanged comment is what gets painted.
        c.ancrage = CommentaireFenetre::PositionFixe;
        const QRect boite =
            commentaire::FixerDimensions(c, commentaires_.Fenetre().Monde(), lignes, r.mesures);
        // The box is centred: in a 300x100 preview a 120x40 box starts at (90,30).
        p.translate((width() - boite.width()) / 2, (height() - boite.height()) / 2);
        PeindreCommentaire(p, c_, lignes, boite.size(), r);
    }

private:
    CommentairesFenetre& commentaires_;
    const CommentaireFenetre& c_;
};

// The group id is the enum value, so checkedId gives the value back and button(value) finds the
// button.
QRadioButton* Choix(QButtonGroup* groupe, QLayout* disposition, const char* nom,
                    const QString& texte, int valeur) {
    auto* b = new QRadioButton(texte);
    b->setObjectName(QString::fromLatin1(nom));
    groupe->addButton(b, valeur);
    disposition->addWidget(b);
    return b;
}

} // namespace

TFicheCommentaire::TFicheCommentaire(CommentairesFenetre& commentaires,
                                     const CommentaireFenetre& copie, QWidget* parent)
    : QDialog(parent), commentaires_(commentaires), copie_(copie) {
    setObjectName(QStringLiteral("FicheCommentaire"));
    setWindowTitle(tr("Définition d'un commentaire"));
    pages_ = new QTabWidget(this);

    // First page: text and presentation.
    auto* premiere = new QWidget;
    auto* vPremiere = new QVBoxLayout(premiere);
    auto* groupeTexte = new QGroupBox(tr("Texte"));
    auto* vTexte = new QVBoxLayout(groupeTexte);
    memo_ = new QPlainTextEdit;
    memo_->setObjectName(QStringLiteral("MemoCommentaire"));
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    vTexte->addWidget(memo_);
    vPremiere->addWidget(groupeTexte);

    auto* presentation = new QGroupBox(tr("Présentation"));
    auto* hPresentation = new QHBoxLayout(presentation);
    auto* groupeCadre = new QGroupBox(tr("Cadre"));
    auto* vCadre = new QVBoxLayout(groupeCadre);
    cadre_ = new QButtonGroup(this);
    Choix(cadre_, vCadre, "NoCadreBouton", tr("Aucun"), CommentaireFenetre::SansCadre);
    Choix(cadre_, vCadre, "SouligneBouton", tr("Souligné"), CommentaireFenetre::Soulignement);
    Choix(cadre_, vCadre, "SimpleBouton", tr("Simple"), CommentaireFenetre::Simple);
    Choix(cadre_, vCadre, "DoubleBouton", tr("Double"), CommentaireFenetre::Double);
    Choix(cadre_, vCadre, "ReliefBouton", tr("Relief"), CommentaireFenetre::Relief);
    hPresentation->addWidget(groupeCadre);

    auto* groupeFond = new QWidget;
    auto* vFond = new QVBoxLayout(groupeFond);
    couleur_ = new QPushButton(tr("Couleur"));
    couleur_->setObjectName(QStringLiteral("BoutonCouleur"));
    duFond_ = new QLabel(tr("du fond"));
    transparent_ = new QCheckBox(tr("TRANSPARENT"));
    transparent_->setObjectName(QStringLiteral("CaseTransparent"));
    vFond->addWidget(couleur_);
    vFond->addWidget(duFond_);
    vFond->addWidget(transparent_);
    vFond->addStretch();
    hPresentation->addWidget(groupeFond);

    auto* groupeAncrage = new QGroupBox(tr(" Ancrage "));
    auto* vAncrage = new QVBoxLayout(groupeAncrage);
    ancrage_ = new QButtonGroup(this);
    Choix(ancrage_, vAncrage, "FixeBouton", tr(" Fixe"), CommentaireFenetre::PositionFixe);
    Choix(ancrage_, vAncrage, "LieBouton", tr("Liée aux axes"), CommentaireFenetre::LieAuxAxes);
    hPresentation->addWidget(groupeAncrage);

    auto* groupeAlignement = new QGroupBox(tr(" Alignement "));
    auto* vAlignement = new QVBoxLayout(groupeAlignement);
    alignement_ = new QButtonGroup(this);
    Choix(alignement_, vAlignement, "GaucheBouton", tr("Gauche  "), CommentaireFenetre::AGauche);
    Choix(alignement_, vAlignement, "CentreBouton", tr("Centré  "), CommentaireFenetre::Centre);
    Choix(alignement_, vAlignement, "DroiteBouton", tr("Droite"), CommentaireFenetre::ADroite);
    hPresentation->addWidget(groupeAlignement);
    vPremiere->addWidget(presentation);
    pages_->addTab(premiere, tr("Commentaire"));

    // Font page.
    auto* police = new QWidget;
    auto* vPolice = new QVBoxLayout(police);
    auto* boutonPolice = new QPushButton(tr("Police"));
    boutonPolice->setObjectName(QStringLiteral("BoutonPolice"));
    echantillon_ = new QLabel;
    echantillon_->setObjectName(QStringLiteral("EchantillonPolice"));
    echantillon_->setFrameShape(QFrame::Panel);
    // The font sample is at least an eighth of the screen width, or 128 pixels when no screen is
    // found.
    const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    echantillon_->setMinimumWidth(ecran ? ecran->size().width() / 8 : 128);
    vPolice->addWidget(boutonPolice);
    vPolice->addWidget(echantillon_);
    auto* groupeValeur = new QGroupBox(tr("Valeur numérique scalaire"));
    auto* vValeur = new QVBoxLayout(groupeValeur);
    auto* versScalaire = new QPushButton(tr("Ajouter"));
    versScalaire->setObjectName(QStringLiteral("BoutonVersScalaire"));
    vValeur->addWidget(versScalaire);
    vPolice->addWidget(groupeValeur);
    vPolice->addStretch();
    pages_->addTab(police, tr("Police"));

    // Scalar page.
    auto* scalaire = new QWidget;
    auto* vScalaire = new QVBoxLayout(scalaire);
    auto* groupeScalaire = new QGroupBox(tr("Valeur scalaire"));
    auto* grille = new QGridLayout(groupeScalaire);
    nomScalaire_ = new QComboBox;
    nomScalaire_->setObjectName(QStringLiteral("ComboBoxNomScalaire"));
    const TableVariables& variables = commentaires_.TravailCourant().Variables();
    // Only scalar variables among table entries 1..NbCases are offered, by name.
    for (int i = 1; i <= TableVariables::NbCases; ++i)
        if (const TypeId* v = variables.Variable(i); v && v->EstScalaire())
            nomScalaire_->addItem(v->Nom);
    decimales_ = new QSpinBox;
    decimales_->setObjectName(QStringLiteral("NbDecimales"));
    // From 0 to 6 decimals.
    decimales_->setRange(0, 6);
    multiplicateur_ = new QLineEdit;
    multiplicateur_->setObjectName(QStringLiteral("Multiplicateur"));
    auto* ajouter = new QPushButton(tr("Ajouter"));
    ajouter->setObjectName(QStringLiteral("BoutonAjouterScalaire"));
    auto* renoncer = new QPushButton(tr("Annuler"));
    renoncer->setObjectName(QStringLiteral("BoutonAnnulerScalaire"));
    grille->addWidget(new QLabel(tr("Nom")), 0, 0);
    grille->addWidget(nomScalaire_, 0, 1);
    grille->addWidget(new QLabel(tr("Nb décimales")), 1, 0);
    grille->addWidget(decimales_, 1, 1);
    grille->addWidget(new QLabel(tr("Multiplicateur")), 2, 0);
    grille->addWidget(multiplicateur_, 2, 1);
    grille->addWidget(ajouter, 3, 0);
    grille->addWidget(renoncer, 3, 1);
    vScalaire->addWidget(groupeScalaire);
    vScalaire->addStretch();
    pages_->addTab(scalaire, tr("Scalaire"));

    auto* resultats = new QGroupBox(tr("Résultats"));
    auto* vResultats = new QVBoxLayout(resultats);
    // The preview is built on copie_, the same member Lire updates.
    apercu_ = new ApercuCommentaire(commentaires_, copie_, resultats);
    vResultats->addWidget(apercu_);

    BoutonsDialogue boutons = BoutonsDialogue::Creer(this, tr("OK"), QString::fromLatin1(PageAide));
    QPushButton* coller = boutons.rangee->addButton(tr("Coller"), QDialogButtonBox::ActionRole);
    coller->setObjectName(QStringLiteral("BoutonColler"));
    QPushButton* copier = boutons.rangee->addButton(tr("Copier"), QDialogButtonBox::ActionRole);
    copier->setObjectName(QStringLiteral("BoutonCopier"));
    boutons.ok->setObjectName(QStringLiteral("BoutonOK"));
    // The controls are read once more so the copy matches what is shown when the dialog is
    // accepted.
    connect(boutons.rangee, &QDialogButtonBox::accepted, this, [this] {
        Lire();
        accept();
    });

    auto* v = new QVBoxLayout(this);
    v->addWidget(pages_);
    v->addWidget(resultats);
    v->addWidget(boutons.rangee);

    // The controls are filled before the signals are connected, so loading them does not call Lire
    // for each one.
    Ecrire();
    connect(memo_, &QPlainTextEdit::textChanged, this, &TFicheCommentaire::Lire);
    for (QButtonGroup* g : {cadre_, ancrage_, alignement_})
        connect(g, &QButtonGroup::idClicked, this, &TFicheCommentaire::Lire);
    connect(transparent_, &QCheckBox::toggled, this, &TFicheCommentaire::Lire);
    connect(decimales_, &QSpinBox::valueChanged, this, &TFicheCommentaire::Lire);
    connect(multiplicateur_, &QLineEdit::textEdited, this, &TFicheCommentaire::Lire);
    connect(couleur_, &QPushButton::clicked, this, &TFicheCommentaire::ChoisirCouleur);
    connect(boutonPolice, &QPushButton::clicked, this, &TFicheCommentaire::ChoisirPolice);
    // The font page's Ajouter opens the scalar tab; the scalar tab's Annuler goes back to the
    // first tab.
    connect(versScalaire, &QPushButton::clicked, this, [this] { pages_->setCurrentIndex(2); });
    connect(ajouter, &QPushButton::clicked, this, &TFicheCommentaire::AjouterScalaire);
    connect(renoncer, &QPushButton::clicked, this, [this] { pages_->setCurrentIndex(0); });
    connect(coller, &QPushButton::clicked, this, &TFicheCommentaire::Coller);
    connect(copier, &QPushButton::clicked, this, &TFicheCommentaire::Copier);
    memo_->setFocus();
}

void TFicheCommentaire::Ecrire() {
    ecriture_ = true;
    memo_->setPlainText(commentaire::Texte(copie_.lignes));
    if (QAbstractButton* b = cadre_->button(copie_.cadre)) b->setChecked(true);
    if (QAbstractButton* b = ancrage_->button(copie_.ancrage)) b->setChecked(true);
    if (QAbstractButton* b = alignement_->button(copie_.alignement)) b->setChecked(true);
    const DonneesFenetre* f = commentaires_.Fenetre().Donnees();
    // Transparent is checked when the comment's background equals the window's colour.
    transparent_->setChecked(f && copie_.fond == f->couleur);
    decimales_->setValue(copie_.decimales);
    // 15 significant digits keep nearly every multiplier exact when it is read back.
    multiplicateur_->setText(QString::number(copie_.multiplicateur, 'g', 15));
    // An empty name keeps the combo's current choice.
    if (!copie_.nomVariable.isEmpty()) nomScalaire_->setCurrentText(copie_.nomVariable);
    ecriture_ = false;
    Lire();
}

void TFicheCommentaire::Lire() {
    // Skipped while Ecrire or ChoisirCouleur fill the controls.
    if (ecriture_) return;
    copie_.lignes = commentaire::Lignes(memo_->toPlainText());
    // No button checked gives -1, stored as 0.
    copie_.cadre = static_cast<std::uint8_t>(std::max(0, cadre_->checkedId()));
    copie_.ancrage = static_cast<std::uint8_t>(std::max(0, ancrage_->checkedId()));
    copie_.alignement = static_cast<std::uint8_t>(std::max(0, alignement_->checkedId()));
    const DonneesFenetre* f = commentaires_.Fenetre().Donnees();
    // Checking transparent copies the window colour; unchecking leaves the last background as it
    // is.
    if (transparent_->isChecked() && f) copie_.fond = f->couleur;
    copie_.decimales = static_cast<std::uint8_t>(decimales_->value());
    bool ok = false;
    // A comma is taken as the decimal point, so "1,5" reads as 1.5; text that does not parse, or
    // an infinite value, keeps the previous multiplier.
    const double m =
        multiplicateur_->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (ok && std::isfinite(m)) copie_.multiplicateur = m;
    // The background colour only counts for the boxed frames.
    const bool encadre = copie_.cadre >= CommentaireFenetre::Simple;
    couleur_->setVisible(encadre);
    duFond_->setVisible(encadre);
    transparent_->setVisible(encadre);
    // A first line wider than the window lowers the font.
    if (!copie_.lignes.isEmpty()) {
        const QStringList lignes =
            commentaire::LignesAffichees(copie_, commentaires_.TravailCourant().Variables());
        const CommentaireFenetre c = copie_;
        // TailleQuiTient starts from the current size and measures the first displayed line at
        // each trial size t against the window width less 5 pixels.
        const int taille = commentaire::TailleQuiTient(
            copie_.taille,
            [&c, &lignes](int t) {
                return QFontMetrics(PoliceCommentaire(c, t)).horizontalAdvance(lignes.first());
            },
            commentaires_.Fenetre().width() - 5);
        copie_.taille = static_cast<std::uint8_t>(taille);
    }
    MontrerEchantillon();
    apercu_->update();
}

void TFicheCommentaire::MontrerEchantillon() {
    // The sample shows the font family and size in the comment's colour.
    const QFont police = PoliceCommentaire(copie_, copie_.taille);
    echantillon_->setFont(police);
    echantillon_->setText(police.family() + QStringLiteral("  ") + QString::number(copie_.taille));
    QPalette palette = echantillon_->palette();
    palette.setColor(QPalette::WindowText, DepuisWindows(copie_.couleur));
    echantillon_->setPalette(palette);
}

void TFicheCommentaire::ChoisirPolice() {
    bool ok = false;
    const QFont police =
        QFontDialog::getFont(&ok, PoliceCommentaire(copie_, copie_.taille), this, tr("Police"));
    if (!ok) return;
    // The family is cut to 31 characters and the size kept in 1..255 to fit its byte; a font sized
    // in pixels reports -1 and becomes 1.
    copie_.police = police.family().left(31);
    copie_.taille = static_cast<std::uint8_t>(std::clamp(police.pointSize(), 1, 255));
    // Each font attribute sets its own style bit.
    copie_.style =
        static_cast<std::uint8_t>((police.bold() ? CommentaireFenetre::Gras : 0) |
                                  (police.italic() ? CommentaireFenetre::Italique : 0) |
                                  (police.underline() ? CommentaireFenetre::Souligne : 0) |
                                  (police.strikeOut() ? CommentaireFenetre::Barre : 0));
    // The colour dialog follows the font one; cancelling it keeps the chosen font and the old
    // colour.
    const QColor couleur =
        QColorDialog::getColor(DepuisWindows(copie_.couleur), this, tr("Police"));
    if (couleur.isValid()) copie_.couleur = VersWindows(couleur);
    Lire();
}

void TFicheCommentaire::ChoisirCouleur() {
    const QColor couleur = QColorDialog::getColor(DepuisWindows(copie_.fond), this, tr("du fond"));
    if (!couleur.isValid()) return;
    copie_.fond = VersWindows(couleur);
    // The guard stops the toggled signal from calling Lire before the colour is final; Lire runs
    // once afterwards.
    ecriture_ = true;
    const DonneesFenetre* f = commentaires_.Fenetre().Donnees();
    transparent_->setChecked(f && copie_.fond == f->couleur);
    ecriture_ = false;
    Lire();
}

void TFicheCommentaire::AjouterScalaire() {
    const QString nom = nomScalaire_->currentText().trimmed();
    if (!nom.isEmpty()) {
        // The name goes in braces at the cursor; the insertion already triggers Lire through
        // textChanged.
        memo_->insertPlainText(commentaire::Accolades(nom));
        copie_.nomVariable = nom;
    }
    Lire();
    // Back to the first tab with focus in the text.
    pages_->setCurrentIndex(0);
    memo_->setFocus();
}

void TFicheCommentaire::Coller() {
    QTextCursor curseur = memo_->textCursor();
    int position = curseur.position();
    const QString texte =
        commentaire::Coller(memo_->toPlainText(), position, QGuiApplication::clipboard()->text());
    memo_->setPlainText(texte);
    curseur = memo_->textCursor();
    // setPlainText moves the cursor, so the old position is restored, clamped to the new text
    // length.
    curseur.setPosition(std::min(position, static_cast<int>(texte.size())));
    memo_->setTextCursor(curseur);
}

void TFicheCommentaire::Copier() {
    // Copies the text selected in the editor to the clipboard.
    memo_->copy();
}

} // namespace pelavorine
