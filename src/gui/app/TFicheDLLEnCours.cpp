/*
 * A small always-on-top tool window tied to one slot number. Its two buttons, and Enter, hide the
 * window and emit the slot with where the window stood. "Restaurer" only hides it, so it can be
 * shown again. "Fermer" also schedules its deletion.
 */
#include "gui/app/TFicheDLLEnCours.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace pelavorine {

TFicheDLLEnCours::TFicheDLLEnCours(int slot, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      slot_(slot) {
    setObjectName(QStringLiteral("FicheDLLEnCours"));
    // Closing through the system does not delete the window; only Fermer does, through
    // deleteLater.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* disposition = new QHBoxLayout(this);
    restaurer_ = new QPushButton(tr("Restaurer"), this);
    restaurer_->setObjectName(QStringLiteral("Restaurer"));
    restaurer_->setDefault(true);
    restaurer_->setAutoDefault(true);
    fermer_ = new QPushButton(tr("Fermer"), this);
    fermer_->setObjectName(QStringLiteral("Fermer"));
    disposition->addWidget(restaurer_);
    disposition->addWidget(fermer_);
    connect(restaurer_, &QPushButton::clicked, this, &TFicheDLLEnCours::Restaurer);
    connect(fermer_, &QPushButton::clicked, this, &TFicheDLLEnCours::Fermer);
}

void TFicheDLLEnCours::keyPressEvent(QKeyEvent* event) {
    // A plain window has no default button of its own: Enter means "Restaurer".
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Restaurer();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFicheDLLEnCours::Restaurer() {
    // The position is taken while the window is still shown, before hide.
    const QPoint position = pos();
    hide();
    emit restaurationDemandee(slot_, position);
}

void TFicheDLLEnCours::Fermer() {
    const QPoint position = pos();
    hide();
    emit fermee(slot_, position);
    // Deletion waits for the event loop, so the receivers of fermee still run with a live window.
    deleteLater();
}

} // namespace pelavorine
