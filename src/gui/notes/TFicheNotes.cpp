/*
 * Implements the notes window, which edits the work's notes in place. Every text change is
 * re-encoded to RTF into travail_.notes.rtf, and every caret move or format change copies the
 * caret's font and the panel colour into travail_.notes.police. CurseurDeplace is the hub: it
 * refreshes the status bar, the toolbar, the colour panel and the ruler from the caret, then
 * records the font. chargement_ breaks the loops this would create. While a load or a toolbar
 * refresh is running, it stops TexteChange, FormatSelection and Marques from writing back. Every
 * owner callback in the public std::function members may be left empty.
 */
#include "gui/notes/TFicheNotes.h"

#include "gui/notes/IconesNotes.h"

#include "core/texte/LectureRtf.h"
#include "core/travail/Travail.h"
#include "core/windows/MiseEnPage.h"
#include "gui/app/Aide.h"
#include "gui/calc/DialogueRecherche.h"
#include "gui/notes/EditeurNotes.h"
#include "gui/notes/ImpressionNotes.h"
#include "gui/notes/PontNotes.h"
#include "gui/notes/RegleNotes.h"
#include "gui/ui/BoitesMessages.h"
#include "gui/ui/CadrePage.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>
#include <tuple>

namespace pelavorine {

namespace {

// Exporter picks the text type when the chosen filter starts with "Fichiers texte", so that prefix
// must stay in step with this string.
const QString kFiltres =
    QStringLiteral("Fichiers Rich Text (*.RTF *.rtf);;Fichiers texte (*.TXT *.txt)");

// The work file's colour: 0x00BBGGRR.
std::uint32_t CouleurFichier(const QColor& c) {
    // Red goes in the low byte and blue in bits 16 to 23: pure red gives 0x0000FF and pure blue
    // 0xFF0000. Alpha is dropped.
    return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
           static_cast<std::uint32_t>(c.blue()) << 16;
}
QColor CouleurDepuisFichier(std::uint32_t c) {
    // The inverse of CouleurFichier. The top byte is ignored, so the colour comes back opaque.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

} // namespace

TFicheNotes::TFicheNotes(Travail& travail, QWidget* parent)
    : QMainWindow(parent, Qt::Window), travail_(travail) {
    setWindowTitle(tr(" Feuille de notes"));
    setObjectName(QStringLiteral("TFicheNotes"));
    auto* centre = new QWidget(this);
    auto* disposition = new QVBoxLayout(centre);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    regle_ = new RegleNotes(centre);
    editeur_ = new EditeurNotes(centre);
    // When no owner callback is set, the Greek letters count as available.
    editeur_->grecDisponible = [this] { return !grecDisponible || grecDisponible(); };
    disposition->addWidget(regle_);
    disposition->addWidget(editeur_);
    setCentralWidget(centre);

    etatPosition_ = new QLabel(this);
    etatModifie_ = new QLabel(this);
    statusBar()->addWidget(etatPosition_);
    statusBar()->addWidget(etatModifie_);

    ConstruireMenus();
    ConstruireIcones();
    // The editor's own context menu is replaced by popUp_, shown at the click point mapped to
    // screen coordinates.
    editeur_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editeur_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popUp_->exec(editeur_->viewport()->mapToGlobal(p)); });
    // TexteChange does the writing into the work. The signal also fires for whole loads, which
    // chargement_ filters out.
    connect(editeur_->document(), &QTextDocument::contentsChanged, this, &TFicheNotes::TexteChange);
    connect(editeur_, &QTextEdit::cursorPositionChanged, this, &TFicheNotes::CurseurDeplace);
    // Format changes that do not move the caret still refresh the toolbar and record the font.
    connect(editeur_, &QTextEdit::currentCharFormatChanged, this, &TFicheNotes::CurseurDeplace);
    connect(editeur_->document(), &QTextDocument::modificationChanged, this,
            [this](bool m) { etatModifie_->setText(m ? tr("Modifié") : QString()); });
    resize(640, 440);
    // Runs last, after the connections, so the status bar and toolbar are filled from the loaded
    // text.
    Recharger();
}

QAction* TFicheNotes::Ajouter(QMenu* menu, const QString& libelle, const QKeySequence& touche,
                              std::function<void()> effet) {
    // Each action is also added to the window itself, so its shortcut works even when it sits only
    // on the toolbar or in no menu. actions_ keeps every action in creation order for Action.
    auto* a = new QAction(libelle, this);
    a->setShortcut(touche);
    a->setShortcutContext(Qt::WindowShortcut);
    if (effet) connect(a, &QAction::triggered, this, std::move(effet));
    if (menu) menu->addAction(a);
    addAction(a);
    actions_ << a;
    return a;
}

// A linear search on the exact caption, ampersands included; the first match wins and an unknown
// caption gives nullptr. CurseurDeplace and the pop-up menu find their actions through the same tr
// strings, so a caption renamed here must be renamed there too.
QAction* TFicheNotes::Action(const QString& libelle) const {
    for (QAction* a : actions_)
        if (a->text() == libelle) return a;
    return nullptr;
}

void TFicheNotes::ConstruireMenus() {
    QMenu* fichier = menuBar()->addMenu(tr("&Fichier"));
    Ajouter(fichier, tr("&Nouveau"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] { Nouveau(); });
    Ajouter(fichier, tr("&Ouvrir..."), QKeySequence(Qt::CTRL | Qt::Key_O), [this] { Importer(); });
    // With no owner callback, Enregistrer does nothing: the notes are saved only as part of the
    // work.
    Ajouter(fichier, tr("&Enregistrer"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] {
        if (enregistrerTravail) enregistrerTravail();
    });
    Ajouter(fichier, tr("En&registrer sous..."), {}, [this] { Exporter(); });
    Ajouter(fichier, tr("&Imprimer"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Imprimer(); });
    fichier->addSeparator();
    Ajouter(fichier, tr("&Quitter"), QKeySequence(Qt::ALT | Qt::Key_X), [this] { close(); });

    QMenu* edition = menuBar()->addMenu(tr("&Edition"));
    Ajouter(edition, tr("&Annuler"), QKeySequence(Qt::CTRL | Qt::Key_Z),
            [this] { editeur_->undo(); });
    edition->addSeparator();
    Ajouter(edition, tr("&Couper"), QKeySequence(Qt::CTRL | Qt::Key_X),
            [this] { editeur_->cut(); });
    Ajouter(edition, tr("Copi&er"), QKeySequence(Qt::CTRL | Qt::Key_C),
            [this] { editeur_->copy(); });
    Ajouter(edition, tr("C&oller"), QKeySequence(Qt::CTRL | Qt::Key_V),
            [this] { editeur_->paste(); });
    Ajouter(edition, tr("Tout &sélectionner"), {}, [this] { editeur_->selectAll(); });
    edition->addSeparator();
    Ajouter(edition, tr("&Police..."), QKeySequence(Qt::CTRL | Qt::Key_F),
            [this] { ChoisirPolice(); });
    Ajouter(edition, tr("&Rechercher"), {}, [this] { Rechercher(); });
    Ajouter(edition, tr("&Continuer"), QKeySequence(Qt::CTRL | Qt::Key_L), [this] { Continuer(); });
    Ajouter(edition, tr("R&emplacer"), {}, [this] { Remplacer(); });
    Ajouter(edition, tr("Lettres grecques"), {}, [this] { LettresGrecques(); });
    Ajouter(menuBar()->addMenu(tr("&?")), tr("&Aide"), QKeySequence(Qt::Key_F1),
            [] { Aide::Ouvrir(QString::fromLatin1(PageAide)); });

    // The pop-up menu names the file commands as an exchange with other files.
    popUp_ = new QMenu(this);
    // The pop-up reuses the same QAction objects, so their shortcuts and checked state are shared.
    // Importer and Exporter appear only in the pop-up and call the same methods as Ouvrir and
    // Enregistrer sous.
    popUp_->addAction(Action(tr("&Couper")));
    popUp_->addAction(Action(tr("Copi&er")));
    popUp_->addAction(Action(tr("C&oller")));
    popUp_->addSeparator();
    Ajouter(popUp_, tr("&Importer..."), {}, [this] { Importer(); });
    Ajouter(popUp_, tr("E&xporter..."), {}, [this] { Exporter(); });
    popUp_->addAction(Action(tr("&Imprimer")));
    popUp_->addAction(Action(tr("&Police...")));
    popUp_->addAction(Action(tr("Lettres grecques")));
}

void TFicheNotes::ConstruireIcones() {
    QToolBar* barre = addToolBar(tr("Icônes"));
    barre->setMovable(false);
    polices_ = new QFontComboBox(barre);
    polices_->setToolTip(tr("Police"));
    barre->addWidget(polices_);
    connect(polices_, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
        // Only the family is merged, so size, weight and colour of each run are kept.
        FormatSelection([&](QTextCharFormat& c) { c.setFontFamilies({f.family()}); });
    });
    taille_ = new QSpinBox(barre);
    // Sizes are whole points. A run of 11.5 points shows as 12 here, and touching the box rewrites
    // it as a whole number.
    taille_->setRange(1, 1638);
    taille_->setToolTip(tr("Taille"));
    barre->addWidget(taille_);
    connect(taille_, &QSpinBox::valueChanged, this, [this](int points) {
        FormatSelection([&](QTextCharFormat& c) { c.setFontPointSize(points); });
    });
    panelCouleur_ = new QLabel(barre);
    panelCouleur_->setFixedSize(20, 20);
    panelCouleur_->setAutoFillBackground(true);
    barre->addWidget(panelCouleur_);
    // Added to no menu; the window still receives it through Ajouter.
    QAction* couleur = Ajouter(nullptr, tr("Changer la couleur"), {}, [this] { ChoisirCouleur(); });
    couleur->setIcon(IconeDesNotes(IconeNote::Couleur));
    barre->addAction(couleur);
    // Each toggle merges only the one property it changes, through FormatSelection. When
    // CurseurDeplace calls setChecked, toggled fires too, and chargement_ makes FormatSelection
    // ignore it.
    const auto bascule = [&](const QString& libelle, IconeNote icone, const QKeySequence& touche,
                             std::function<void(QTextCharFormat&, bool)> effet) {
        QAction* a = Ajouter(nullptr, libelle, touche, {});
        a->setIcon(IconeDesNotes(icone));
        a->setCheckable(true);
        connect(a, &QAction::toggled, this, [this, effet](bool oui) {
            FormatSelection([&](QTextCharFormat& c) { effet(c, oui); });
        });
        barre->addAction(a);
    };
    bascule(
        tr("Gras"), IconeNote::Gras, QKeySequence(Qt::CTRL | Qt::Key_B),
        [](QTextCharFormat& c, bool oui) { c.setFontWeight(oui ? QFont::Bold : QFont::Normal); });
    bascule(tr("Italique"), IconeNote::Italique, QKeySequence(Qt::CTRL | Qt::Key_I),
            [](QTextCharFormat& c, bool oui) { c.setFontItalic(oui); });
    bascule(tr("Souligné"), IconeNote::Souligne, QKeySequence(Qt::CTRL | Qt::Key_U),
            [](QTextCharFormat& c, bool oui) { c.setFontUnderline(oui); });
    barre->addSeparator();
    // These actions are checkable but not exclusive. Aligner calls CurseurDeplace, which rechecks
    // them from the block, so clicking the checked one leaves it checked.
    for (const auto& [libelle, alignement, icone] :
         {std::tuple{tr("Aligner à gauche"), Qt::AlignLeft, IconeNote::Gauche},
          std::tuple{tr("Centré"), Qt::AlignHCenter, IconeNote::Centre},
          std::tuple{tr("Aligner à droite"), Qt::AlignRight, IconeNote::Droite}}) {
        QAction* a = Ajouter(nullptr, libelle, {}, [this, al = alignement] { Aligner(al); });
        a->setIcon(IconeDesNotes(icone));
        a->setCheckable(true);
        barre->addAction(a);
    }
    // No effect is given to Ajouter; the list is switched through toggled, so setChecked in
    // CurseurDeplace reaches Marques, where chargement_ stops it.
    QAction* marques = Ajouter(nullptr, tr("Marques"), {}, {});
    marques->setIcon(IconeDesNotes(IconeNote::Marques));
    marques->setToolTip(tr("Passer en mode marques"));
    marques->setCheckable(true);
    connect(marques, &QAction::toggled, this, [this](bool oui) { Marques(oui); });
    barre->addAction(marques);
}

QString TFicheNotes::TexteEtat(int panneau) const {
    // Panel 0 is the position; any other number gives the modified indicator.
    return panneau == 0 ? etatPosition_->text() : etatModifie_->text();
}

void TFicheNotes::Recharger() {
    // Set for the whole load, so that contentsChanged neither writes the text straight back into
    // the work nor marks the work modified.
    chargement_ = true;
    pontnotes::Charger(*editeur_->document(), travail_.notes.rtf);
    const PoliceNotes& police = travail_.notes.police;
    couleur_ = CouleurDepuisFichier(police.couleur);
    // The stored font is the one the caret starts with.
    QTextCharFormat f;
    f.setFontFamilies({police.nom});
    f.setFontPointSize(police.taille);
    f.setFontWeight((police.style & PoliceNotes::Gras) ? QFont::Bold : QFont::Normal);
    f.setFontItalic(police.style & PoliceNotes::Italique);
    f.setFontUnderline(police.style & PoliceNotes::Souligne);
    // The stored font and colour apply only to an empty document; loaded text keeps the formats of
    // its own runs.
    if (editeur_->document()->isEmpty()) {
        f.setForeground(couleur_);
        editeur_->setCurrentCharFormat(f);
    }
    editeur_->moveCursor(QTextCursor::Start);
    // Cleared after the load, so Annuler cannot go back past the loaded text and "Modifié" starts
    // empty.
    editeur_->document()->setModified(false);
    editeur_->document()->clearUndoRedoStacks();
    chargement_ = false;
    // Called after chargement_ is cleared, so the toolbar is synchronised and NoterPolice writes
    // the caret's font back into the work.
    CurseurDeplace();
}

void TFicheNotes::Effacer() {
    travail_.notes.rtf.clear();
    // The default-constructed PoliceNotes gives Recharger the default font for the empty document.
    travail_.notes.police = PoliceNotes{};
    Recharger();
}

void TFicheNotes::TexteChange() {
    if (chargement_) return;
    // The whole document is re-encoded on each change; an empty document stores an empty array.
    travail_.notes.rtf = pontnotes::Rtf(*editeur_->document());
    travail_.modifie = true;
    if (travailModifie) travailModifie();
}

// Records the caret's font as the work's font without marking the work modified. The size is
// rounded to whole points, so 11.5 becomes 12. The colour stored is couleur_, the panel's colour,
// not necessarily the run's foreground.
void TFicheNotes::NoterPolice() {
    const QTextCharFormat f = editeur_->currentCharFormat();
    PoliceNotes& police = travail_.notes.police;
    const QStringList familles = f.fontFamilies().toStringList();
    police.nom =
        familles.isEmpty() ? QString::fromLatin1(PoliceNotes::NomParDefaut) : familles.front();
    police.taille =
        f.fontPointSize() > 0 ? qRound(f.fontPointSize()) : PoliceNotes::TailleParDefaut;
    police.style =
        static_cast<std::uint8_t>((f.fontWeight() >= QFont::Bold ? PoliceNotes::Gras : 0) |
                                  (f.fontItalic() ? PoliceNotes::Italique : 0) |
                                  (f.fontUnderline() ? PoliceNotes::Souligne : 0));
    police.couleur = CouleurFichier(couleur_);
}

void TFicheNotes::CurseurDeplace() {
    const QTextCursor c = editeur_->textCursor();
    etatPosition_->setText(
        tr("Ligne: %1   Col: %2").arg(c.blockNumber() + 1, 3).arg(c.positionInBlock() + 1, 3));
    etatModifie_->setText(editeur_->document()->isModified() ? tr("Modifié") : QString());
    // During a load only the status bar is updated.
    if (chargement_) return;
    // The icons show the selection; their signals would change it back.
    const QTextCharFormat f = editeur_->currentCharFormat();
    // Setting the combo box, spin box and checks emits their change signals, and this flag makes
    // the handlers return at once.
    chargement_ = true;
    const QStringList familles = f.fontFamilies().toStringList();
    polices_->setCurrentFont(QFont(
        familles.isEmpty() ? QString::fromLatin1(PoliceNotes::NomParDefaut) : familles.front()));
    taille_->setValue(f.fontPointSize() > 0 ? qRound(f.fontPointSize())
                                            : PoliceNotes::TailleParDefaut);
    Action(tr("Gras"))->setChecked(f.fontWeight() >= QFont::Bold);
    Action(tr("Italique"))->setChecked(f.fontItalic());
    Action(tr("Souligné"))->setChecked(f.fontUnderline());
    const Qt::Alignment a = c.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    // Checked when neither centre nor right is set, so a justified block shows as left-aligned.
    Action(tr("Aligner à gauche"))->setChecked(!(a & (Qt::AlignHCenter | Qt::AlignRight)));
    Action(tr("Centré"))->setChecked(a & Qt::AlignHCenter);
    Action(tr("Aligner à droite"))->setChecked(a & Qt::AlignRight);
    Action(tr("Marques"))->setChecked(c.currentList() != nullptr);
    // The panel keeps the last explicit colour: a run with no foreground leaves couleur_
    // unchanged.
    if (f.foreground().style() != Qt::NoBrush) couleur_ = f.foreground().color();
    QPalette palette = panelCouleur_->palette();
    palette.setColor(QPalette::Window, couleur_);
    panelCouleur_->setPalette(palette);
    const QTextBlockFormat b = c.blockFormat();
    // Block indents are in pixels, and 0.75 turns them back into points for the ruler: 48 pixels
    // gives 36 points.
    regle_->FixerRetraits(b.textIndent() * 0.75, b.leftMargin() * 0.75, b.rightMargin() * 0.75);
    chargement_ = false;
    NoterPolice();
}

void TFicheNotes::FormatSelection(const std::function<void(QTextCharFormat&)>& changer) {
    // Starts from an empty format, so only the properties that changer sets are merged. The rest
    // of each run's format stays as it is.
    if (chargement_) return;
    QTextCharFormat f;
    changer(f);
    editeur_->mergeCurrentCharFormat(f);
    NoterPolice();
}

void TFicheNotes::ChoisirPolice() {
    bool ok = false;
    const QFont police = QFontDialog::getFont(&ok, editeur_->currentFont(), this, tr("Police"));
    if (!ok) return;
    QTextCharFormat f;
    // Copies only the properties the dialog's font has explicitly set.
    f.setFont(police, QTextCharFormat::FontPropertiesSpecifiedOnly);
    editeur_->mergeCurrentCharFormat(f);
    CurseurDeplace();
}

void TFicheNotes::ChoisirCouleur() {
    const QColor c = QColorDialog::getColor(couleur_, this, tr("Changer la couleur"));
    // A cancelled dialog returns an invalid colour, which changes nothing.
    if (!c.isValid()) return;
    // Set before FormatSelection, so the NoterPolice call inside it stores the new colour in the
    // work.
    couleur_ = c;
    FormatSelection([&](QTextCharFormat& f) { f.setForeground(c); });
    CurseurDeplace();
}

void TFicheNotes::Aligner(Qt::Alignment alignement) {
    editeur_->setAlignment(alignement);
    CurseurDeplace();
}

void TFicheNotes::Marques(bool avec) {
    // Toolbar synchronisation sets the check through setChecked; chargement_ keeps that from
    // editing the list.
    if (chargement_) return;
    QTextCursor c = editeur_->textCursor();
    // Turning the bullets on does nothing when the caret is already in a list. Turning them off
    // takes only the caret's block out of its list and resets its indent level to 0.
    if (avec && !c.currentList()) {
        c.createList(QTextListFormat::ListDisc);
    } else if (!avec) {
        if (QTextList* liste = c.currentList()) {
            liste->remove(c.block());
            QTextBlockFormat b = c.blockFormat();
            b.setIndent(0);
            c.setBlockFormat(b);
        }
    }
}

void TFicheNotes::LettresGrecques() {
    editeur_->FixerSaisieGrecque(true);
    editeur_->setFocus();
    if (ouvrirSelecteurGrec) ouvrirSelecteurGrec(editeur_);
}

void TFicheNotes::Nouveau() {
    // Only an answer of 1 clears the text. The cleared text reaches the work through
    // contentsChanged, and the work is marked modified even though the window's flag is reset.
    if (BoitesMessages::QuestionAnnulable(this, tr("Tout supprimer")) != 1) return;
    editeur_->clear();
    editeur_->document()->setModified(false);
}

void TFicheNotes::Importer() {
    const auto [nom, type] =
        demanderFichier
            ? demanderFichier(false)
            : std::pair{QFileDialog::getOpenFileName(this, tr("Ouvrir"), QString(), kFiltres), 0};
    (void)type;
    if (!nom.isEmpty()) ImporterFichier(nom);
}

bool TFicheNotes::ImporterFichier(const QString& nom) {
    QByteArray rtf;
    if (!fichiernotes::Importer(nom, rtf)) {
        BoitesMessages::Erreur(this, tr("Impossible de lire le fichier %1").arg(nom));
        return false;
    }
    // Charger clears the document's modified flag, so "Modifié" stays empty even though
    // TexteChange marks the work modified.
    pontnotes::Charger(*editeur_->document(), rtf);
    // The text read is the notes' now: the work keeps it.
    TexteChange();
    // Read-only by its permissions, whoever the user is (the administrator could write it).
    const QFileInfo info(nom);
    editeur_->setReadOnly(!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner));
    return true;
}

void TFicheNotes::Exporter() {
    QString nom;
    int type = 0;
    if (demanderFichier) {
        // true asks for a name to save under.
        std::tie(nom, type) = demanderFichier(true);
    } else {
        QString filtre;
        nom = QFileDialog::getSaveFileName(this, tr("Enregistrer sous"), QString(), kFiltres,
                                           &filtre, QFileDialog::DontConfirmOverwrite);
        type = filtre.startsWith(QStringLiteral("Fichiers texte")) ? 1 : 0;
    }
    if (nom.isEmpty()) return;
    const auto t = type == 1 ? fichiernotes::Type::Texte : fichiernotes::Type::Rtf;
    nom = fichiernotes::NomExport(nom, t);
    if (QFileInfo::exists(nom) &&
        !BoitesMessages::Question(this, tr("Remplacer %1").arg(nom), false))
        return;
    ExporterFichier(nom, t);
}

bool TFicheNotes::ExporterFichier(const QString& nom, fichiernotes::Type type) {
    // Exports the editor's current document, re-encoded from scratch.
    if (!fichiernotes::Exporter(pontnotes::Rtf(*editeur_->document()), nom, type)) {
        BoitesMessages::Erreur(this, tr("Impossible d'écrire le fichier %1").arg(nom));
        return false;
    }
    editeur_->document()->setModified(false);
    return true;
}

void TFicheNotes::Imprimer() {
    // With no owner callback or no printer, the user hears a beep and sees the printer error.
    QPrinter* p = imprimante ? imprimante() : nullptr;
    if (!p) {
        QApplication::beep();
        BoitesMessages::Erreur(this, MiseEnPage::MessageErreur());
        return;
    }
    ImprimerSur(*p);
}

bool TFicheNotes::ImprimerSur(QPrinter& imprimante) {
    if (!BoitesMessages::Question(this, tr("Imprimer la feuille de notes"), true)) return false;
    imprimante.setDocName(QStringLiteral("PELAVORINE 5.11 - ") + travail_.fichierCourant);
    QPainter peintre;
    if (!peintre.begin(&imprimante)) {
        QApplication::beep();
        BoitesMessages::Erreur(this, MiseEnPage::MessageErreur());
        return false;
    }
    MiseEnPage page = CadrePage::PageDe(imprimante);
    // false is passed as the last argument of CadrePage::Preparer here.
    CadrePage::Preparer(page, peintre, false);
    bool ok = true;
    // A failed newPage is remembered and printing goes on; the failure is reported once, together
    // with the result of end().
    ImprimerNotes(peintre, page, travail_, [&] {
        if (!imprimante.newPage()) ok = false;
        page.PageSuivante();
    });
    // Work with no notes prints nothing, still ends the job and returns true.
    if (!peintre.end() || !ok) {
        QApplication::beep();
        BoitesMessages::Erreur(this, MiseEnPage::MessageErreur());
        return false;
    }
    return true;
}

void TFicheNotes::Rechercher() {
    DialogueRecherche d(false, motif_, remplacement_, this);
    // A cancelled dialog or an empty pattern keeps the previous motif_.
    if (d.exec() != QDialog::Accepted || d.Motif().isEmpty()) return;
    motif_ = d.Motif();
    Trouver(true);
}

void TFicheNotes::Continuer() {
    // With no pattern yet, Continuer asks for one first.
    if (motif_.isEmpty())
        Rechercher();
    else
        Trouver(true);
}

bool TFicheNotes::Trouver(bool signaler) {
    // QTextEdit::find searches forward from the caret and selects the match without wrapping, so
    // past the last match Continuer reports the string as absent.
    if (editeur_->find(motif_)) return true;
    if (signaler) BoitesMessages::Information(this, tr("Chaîne non trouvée"));
    return false;
}

void TFicheNotes::Remplacer() {
    DialogueRecherche d(true, motif_, remplacement_, this);
    if (d.exec() != QDialog::Accepted || d.Motif().isEmpty()) return;
    motif_ = d.Motif();
    remplacement_ = d.Remplacement();
    if (!Trouver(true)) return;
    // Each match is selected before the question. An answer of 1 replaces the selection, a
    // negative answer stops the loop, and any other answer skips the match. Later searches are
    // silent, so the loop ends without a message after the last match.
    do {
        const int reponse =
            BoitesMessages::QuestionAnnulable(this, tr("Confirmer le remplacement"));
        if (reponse < 0) return;
        if (reponse == 1) editeur_->textCursor().insertText(remplacement_);
    } while (Trouver(false));
}

} // namespace pelavorine
