/*
 * Shows a tool-tip-style frame under the caret of a QPlainTextEdit, holding the description lines
 * of the word at the caret, read through DescriptionsFonctions. Montrer closes any pop-up already
 * on that editor, then builds a new one. The constructor sizes the frame to its text, places it
 * inside the screen, and installs it as an event filter on the editor. eventFilter then closes it
 * on Escape, loss of focus or hiding of the editor.
 */
#include "gui/calc/PopupDefinition.h"

#include "core/calc/DescriptionsFonctions.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QVBoxLayout>

namespace pelavorine {

PopupDefinition* PopupDefinition::Montrer(QPlainTextEdit* editeur, const QString& descriptions) {
    Fermer(editeur);
    DescriptionsFonctions d;
    // A description file that cannot be loaded gives null, as an unknown word does, so the caller
    // cannot tell the two apart.
    if (!d.Charger(descriptions)) return nullptr;
    const QTextCursor curseur = editeur->textCursor();
    // The word is taken from the caret's own block and its position within it, so only the current
    // line is searched.
    const QStringList lignes = d.Definition(
        DescriptionsFonctions::MotA(curseur.block().text(), curseur.positionInBlock()));
    if (lignes.isEmpty()) return nullptr;
    auto* popup = new PopupDefinition(editeur, lignes);
    popup->show();
    return popup;
}

void PopupDefinition::Fermer(QPlainTextEdit* editeur) {
    for (PopupDefinition* p :
         editeur->findChildren<PopupDefinition*>(QString(), Qt::FindDirectChildrenOnly))
        p->close();
}

PopupDefinition::PopupDefinition(QPlainTextEdit* editeur, const QStringList& lignes)
    : QFrame(editeur, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      editeur_(editeur), texte_(new QPlainTextEdit(this)) {
    // Every close (Escape, focus loss, Fermer) also deletes the frame, and deleting it takes it
    // off the editor's filters.
    setAttribute(Qt::WA_DeleteOnClose);
    // With no activation and no focus policy, the editor keeps the keyboard, so typing goes on and
    // no FocusOut closes the pop-up at once.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(tr(" Définition de fonction"));
    setFrameShape(QFrame::Box);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(1, 1, 1, 1);
    disposition->addWidget(texte_);

    QPalette couleurs = texte_->palette();
    couleurs.setColor(QPalette::Base, QColor(255, 255, 206));
    texte_->setPalette(couleurs);
    texte_->setFont(QFont(QStringLiteral("Courier New"), 10));
    texte_->setReadOnly(true);
    texte_->setFocusPolicy(Qt::NoFocus);
    texte_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    texte_->setPlainText(lignes.join(u'\n'));

    // As wide as the longest line, as high as its lines, within the screen.
    const QFontMetrics mesure(texte_->font());
    int largeur = 0;
    for (const QString& l : lignes)
        largeur = std::max(largeur, DescriptionsFonctions::Largeur(l));
    const QScreen* ecran = editeur->screen();
    // A fixed 1024x768 area stands in when the editor has no screen.
    const QRect zone = ecran ? ecran->availableGeometry() : QRect(0, 0, 1024, 768);
    const int w = std::min(zone.width(), largeur * mesure.horizontalAdvance(u'A') + 10 +
                                             2 * texte_->frameWidth() + 4);
    // For example, 3 lines with an 'H' box 13 pixels high and 1-pixel frames give 3 * 19 + 2 + 2 =
    // 61.
    const int h = std::min(zone.height(), static_cast<int>(lignes.size()) *
                                                  (mesure.boundingRect(u'H').height() + 6) +
                                              2 * texte_->frameWidth() + 2);
    resize(w, h);
    // Bottom right of the screen, brought left to the caret and up to 20 pixels below it.
    const QPoint caret = editeur->viewport()->mapToGlobal(editeur->cursorRect().bottomLeft());
    // With a screen 1920 wide, w 336 and the caret at x 1800, x = min(1584, 1800) = 1584, so the
    // frame stays inside the right edge.
    move(std::min(zone.right() + 1 - w, caret.x()),
         std::min(zone.bottom() + 1 - h, caret.y() + 20));

    editeur->installEventFilter(this);
}

bool PopupDefinition::eventFilter(QObject* objet, QEvent* e) {
    if (objet == editeur_) {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
            close();
        else if (e->type() == QEvent::FocusOut || e->type() == QEvent::Hide)
            close();
    }
    // The event always goes on, so the editor still receives the Escape that closed the pop-up.
    return QFrame::eventFilter(objet, e);
}

} // namespace pelavorine
