/*
 * Builds and runs the function assistant window: an edit line holding the formula, a keypad,
 * tabbed template lists, a variable list and a read-only description box. Nearly every button and
 * list click goes through Appliquer, which copies the edit line's text and selection into the
 * ModeleAssistant, runs one model command, then writes the model's text and selection back and
 * returns focus to the line. The variable list is refilled from the work's variables whenever the
 * window is activated. The window is placed bottom-right the first time it is shown. Envoyer
 * inserts the model's result at the sheet editor's cursor.
 */
#include "gui/calc/TFicheAssistant.h"

#include "core/store/TableVariables.h"
#include "core/travail/Travail.h"
#include "gui/app/Aide.h"

#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace pelavorine {

namespace {

// Visible lines of the description box.
int LignesDescription(const QScreen* ecran) {
    // A screen wider than 699 pixels gets 6 lines, a narrower screen or no screen 5; the
    // constructor uses the same threshold to choose point size 9 or 8.
    return ecran && ecran->geometry().width() > 699 ? 6 : 5;
}

} // namespace

QString TFicheAssistant::CheminDescriptions() {
    // The file name is joined to "../" under the help folder, and cleanPath collapses the parent
    // step, so the path names a file beside the help folder.
    return QDir::cleanPath(
        QDir(Aide::Dossier())
            .filePath(QStringLiteral("../") + QLatin1String(DescriptionsFonctions::NomFichier)));
}

TFicheAssistant* TFicheAssistant::Ouvrir(Travail& travail, QPlainTextEdit* editeur,
                                         QWidget* parent) {
    // Only direct children are searched, so a parent has at most one assistant; a found one keeps
    // the work and editor it was built with. The parent is dereferenced, so it must not be null.
    auto* fiche = parent->findChild<TFicheAssistant*>(QString(), Qt::FindDirectChildrenOnly);
    if (!fiche) fiche = new TFicheAssistant(travail, editeur, CheminDescriptions(), parent);
    fiche->show();
    fiche->raise();
    fiche->activateWindow();
    return fiche;
}

TFicheAssistant::TFicheAssistant(Travail& travail, QPlainTextEdit* editeur,
                                 const QString& descriptions, QWidget* parent)
    : QWidget(parent, Qt::Tool), travail_(travail), editeur_(editeur),
      resultat_(new QLineEdit(this)), fonctions_(new QTabWidget(this)),
      variables_(new QListWidget(this)), description_(new QPlainTextEdit(this)) {
    // Closing destroys the window, so the next Ouvrir builds a new one and loads the descriptions
    // again.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Assistant de la feuille de calcul."));
    const QScreen* ecran = screen();
    QFont fonte = font();
    fonte.setPointSize(ecran && ecran->geometry().width() > 699 ? 9 : 8);
    setFont(fonte);

    auto* disposition = new QVBoxLayout(this);
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(new QLabel(tr("Résultat"), this));
    resultat_->setAccessibleName(tr("Résultat"));
    ligne->addWidget(resultat_);
    disposition->addLayout(ligne);

    auto* milieu = new QHBoxLayout;
    milieu->addWidget(CreerClavier());
    auto* groupeFonctions = new QGroupBox(tr("Fonctions"), this);
    auto* dispositionFonctions = new QVBoxLayout(groupeFonctions);
    dispositionFonctions->addWidget(fonctions_);
    // One tab per model tab: a single click selects the template and shows its description, a
    // double click also inserts it.
    for (const OngletModeles& onglet : ModeleAssistant::Onglets()) {
        auto* liste = new QListWidget(fonctions_);
        // Lists and buttons take no focus, so the edit line keeps its selection while the user
        // clicks them.
        liste->setFocusPolicy(Qt::NoFocus);
        liste->addItems(onglet.modeles);
        connect(liste, &QListWidget::itemClicked, this, &TFicheAssistant::SelectFonction);
        connect(liste, &QListWidget::itemDoubleClicked, this, &TFicheAssistant::AjouterFonction);
        fonctions_->addTab(liste, onglet.titre);
    }
    milieu->addWidget(groupeFonctions, 1);
    fonctions_->setFocusPolicy(Qt::NoFocus);
    fonctions_->tabBar()->setFocusPolicy(Qt::NoFocus);
    auto* groupeVariables = new QGroupBox(tr("Variables"), this);
    auto* dispositionVariables = new QVBoxLayout(groupeVariables);
    dispositionVariables->addWidget(variables_);
    variables_->setFocusPolicy(Qt::NoFocus);
    connect(variables_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The row is shifted by 3 before reaching the model, exactly as in AjouterVariable; the
        // two calls must stay in step.
        modele_.SelectionnerVariable(variables_->row(item) + 3, item->text());
    });
    connect(variables_, &QListWidget::itemDoubleClicked, this, &TFicheAssistant::AjouterVariable);
    milieu->addWidget(groupeVariables);
    disposition->addLayout(milieu, 1);

    description_->setReadOnly(true);
    description_->setFocusPolicy(Qt::NoFocus);
    description_->setLineWrapMode(QPlainTextEdit::NoWrap);
    description_->setFont(QFont(QStringLiteral("Courier New"), fonte.pointSize()));
    description_->setAccessibleName(tr("Description"));
    const int hauteurLigne = QFontMetrics(description_->font()).lineSpacing();
    // For example, with a line spacing of 14, a frame width of 1 and a wide screen, the height is
    // 14*6 + 2 + 8 = 94 pixels.
    description_->setFixedHeight(hauteurLigne * LignesDescription(ecran) +
                                 2 * description_->frameWidth() + 8);
    disposition->addWidget(description_);
    disposition->addWidget(CreerBoutons());

    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [] { Aide::Ouvrir(QString::fromLatin1(PageAide)); });

    // Without the description file the descriptions are hidden and the window shorter.
    if (!descriptions_.Charger(descriptions)) description_->hide();
    // Run after the description box may have been hidden, so a window without descriptions comes
    // out shorter.
    adjustSize();
    fonctions_->setCurrentIndex(0);
    RemplirVariables();
}

QWidget* TFicheAssistant::CreerClavier() {
    auto* clavier = new QGroupBox(this);
    auto* grille = new QGridLayout(clavier);
    grille->setSpacing(2);
    // Caption, then what the key does: a character appended to the selection, or a text
    // that replaces it.
    struct Touche {
        const char* texte;
        const char* commande; // null: the caption's character is appended
    };
    // Six rows of four keys; a null caption leaves the last cell empty. Keys with a command send
    // it to GererBoutonCalc, and the others append their caption's first character.
    static constexpr Touche kTouches[6][4] = {
        {{"7", nullptr}, {"8", nullptr}, {"9", nullptr}, {"/", nullptr}},
        {{"4", nullptr}, {"5", nullptr}, {"6", nullptr}, {"X", "X"}},
        {{"1", nullptr}, {"2", nullptr}, {"3", nullptr}, {"-", nullptr}},
        {{"0", nullptr}, {".", nullptr}, {"E", nullptr}, {"+", nullptr}},
        {{"(", nullptr}, {")", nullptr}, {"^", "^"}, {",", ","}},
        {{"π", "PI"}, {"√", "SQRT"}, {"x²", "SQR"}, {nullptr, nullptr}},
    };
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c) {
            const Touche& t = kTouches[r][c];
            if (!t.texte) continue;
            auto* bouton = new QPushButton(QString::fromUtf8(t.texte), clavier);
            bouton->setFocusPolicy(Qt::NoFocus);
            // Every key gets the width of "WWW" in its own font, so the grid columns line up.
            bouton->setFixedWidth(bouton->fontMetrics().horizontalAdvance(QStringLiteral("WWW")));
            const QString texte = QString::fromUtf8(t.texte);
            const QString commande = t.commande ? QString::fromLatin1(t.commande) : QString();
            // The caption and command are captured by value because the table entry is only read
            // during construction; the inner lambda can capture by reference since Appliquer runs
            // it at once.
            connect(bouton, &QPushButton::clicked, this, [this, texte, commande] {
                Appliquer([&](ModeleAssistant& m) {
                    if (commande.isEmpty())
                        m.AjouterValeurBouton(texte[0]);
                    else
                        m.GererBoutonCalc(commande);
                });
            });
            grille->addWidget(bouton, r, c);
        }
    return clavier;
}

QWidget* TFicheAssistant::CreerBoutons() {
    auto* rangee = new QWidget(this);
    auto* disposition = new QHBoxLayout(rangee);
    disposition->setContentsMargins(0, 0, 0, 0);
    // Adds one no-focus button to the row and connects its click to the given effect.
    const auto bouton = [&](const QString& texte, auto&& effet) {
        auto* b = new QPushButton(texte, rangee);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, effet);
        disposition->addWidget(b);
    };
    bouton(tr("Ajouter"), [this] { Appliquer([](ModeleAssistant& m) { m.Ajouter(); }); });
    bouton(tr("Argument suivant"),
           [this] { Appliquer([](ModeleAssistant& m) { m.RechercherEmplacement(); }); });
    bouton(QStringLiteral("C"), [this] { Appliquer([](ModeleAssistant& m) { m.BCClick(); }); });
    bouton(QStringLiteral("CE"), [this] { Appliquer([](ModeleAssistant& m) { m.BCEClick(); }); });
    // Envoyer goes outside Appliquer because it also writes into the sheet editor.
    bouton(tr("Envoyer"), [this] { BoutonEnvoyerClick(); });
    disposition->addStretch();
    bouton(tr("Aide"), [] { Aide::Ouvrir(QString::fromLatin1(PageAide)); });
    bouton(tr("Fermer"), [this] { close(); });
    return rangee;
}

QListWidget* TFicheAssistant::ListeOnglet(int onglet) const {
    return qobject_cast<QListWidget*>(fonctions_->widget(onglet));
}

QPushButton* TFicheAssistant::Bouton(const QString& texte) const {
    // Returns the first descendant button whose caption matches exactly, keypad keys included, or
    // null when none does.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == texte) return b;
    return nullptr;
}

bool TFicheAssistant::event(QEvent* e) {
    // Refilling on every activation lets variables created while the window was in the background
    // appear.
    if (e->type() == QEvent::WindowActivate) RemplirVariables();
    // Placed once shown, when its size is the one the screen will see.
    if (e->type() == QEvent::Show && !place_) {
        place_ = true;
        PlacerSurEcran();
    }
    return QWidget::event(e);
}

void TFicheAssistant::PlacerSurEcran() {
    const QScreen* ecran = screen();
    if (!ecran) return;
    const QRect zone = ecran->availableGeometry();
    // On a screen shorter (or narrower) than the window's natural size, the lists give up room
    // so that the buttons stay on the screen.
    const QSize cadre = frameGeometry().size() - size();
    const QSize place = zone.size() - cadre - QSize(10, 6);
    if (width() > place.width() || height() > place.height())
        resize(std::max(minimumSizeHint().width(), std::min(width(), place.width())),
               std::max(minimumSizeHint().height(), std::min(height(), place.height())));
    // QRect's right and bottom are inclusive, hence the +1. This leaves 5 pixels at the right and
    // 3 at the bottom, and max keeps the top-left corner on screen when the window is larger than
    // the area.
    move(std::max(zone.left(), zone.right() - frameGeometry().width() - 5 + 1),
         std::max(zone.top(), zone.bottom() - frameGeometry().height() - 3 + 1));
}

void TFicheAssistant::RemplirVariables() {
    variables_->clear();
    variables_->addItems(ModeleAssistant::ListeVariables(travail_.Variables()));
}

void TFicheAssistant::LireLigne() {
    // With a selection, the model receives its start and length; otherwise it receives the cursor
    // position and a length of 0.
    const bool selection = resultat_->hasSelectedText();
    modele_.FixerTexte(resultat_->text(),
                       selection ? resultat_->selectionStart() : resultat_->cursorPosition(),
                       selection ? resultat_->selectionLength() : 0);
}

// The line is read before every command, so edits typed by hand are never lost to the model's
// older text.
template <typename Commande> void TFicheAssistant::Appliquer(Commande&& commande) {
    LireLigne();
    commande(modele_);
    Afficher();
}

void TFicheAssistant::Afficher() {
    resultat_->setText(modele_.Texte());
    // The model's selection is restored as a selection when it has a length, and as a bare cursor
    // position otherwise.
    if (modele_.LongueurSelection() > 0)
        resultat_->setSelection(modele_.DebutSelection(), modele_.LongueurSelection());
    else
        resultat_->setCursorPosition(modele_.DebutSelection());
    resultat_->setFocus();
}

void TFicheAssistant::SelectFonction(QListWidgetItem* item) {
    modele_.SelectionnerModele(item->text());
    // Without a loaded description file, only the model's selection changes.
    if (!descriptions_.Ouvert()) return;
    // The description is looked up by the current tab's title and a key derived from the
    // template's text.
    const QStringList lignes = descriptions_.Description(
        fonctions_->tabText(fonctions_->currentIndex()), DescriptionsFonctions::Cle(item->text()));
    description_->setPlainText(lignes.join(u'\n'));
    description_->moveCursor(QTextCursor::Start);
}

void TFicheAssistant::AjouterFonction(QListWidgetItem* item) {
    // Selecting first sets the model's template and shows its description before the insertion.
    SelectFonction(item);
    Appliquer([&](ModeleAssistant& m) { m.AjouterFonction(item->text()); });
}

void TFicheAssistant::AjouterVariable(QListWidgetItem* item) {
    // The variable is selected in the model before it is inserted, as a single click would do.
    modele_.SelectionnerVariable(variables_->row(item) + 3, item->text());
    Appliquer([&](ModeleAssistant& m) { m.AjouterVariable(item->text()); });
}

void TFicheAssistant::BoutonEnvoyerClick() {
    LireLigne();
    // The model turns the line into the text to send, using the work's variables, and the edit
    // line then shows what the model left.
    const EnvoiAssistant envoi = modele_.BoutonEnvoyerClick(travail_.Variables());
    Afficher();
    // Without an editor, the send only updates the edit line.
    if (!editeur_) return;
    QTextCursor curseur = editeur_->textCursor();
    // The selection is dropped so the text is inserted at the cursor rather than replacing
    // selected text.
    curseur.clearSelection();
    curseur.insertText(envoi.texte);
    editeur_->setTextCursor(curseur);
    // The editor's document is marked modified.
    editeur_->document()->setModified(true);
    editeur_->activateWindow();
    editeur_->setFocus();
    // A variable created by the send is appended at once rather than waiting for the next
    // activation's refill.
    if (!envoi.variableCreee.isEmpty()) variables_->addItem(envoi.variableCreee);
}

} // namespace pelavorine
