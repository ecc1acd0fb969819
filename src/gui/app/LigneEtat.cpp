/*
 * Builds the status bar. On the left, a stacked widget holds three pages: an information line with
 * the current point, the window tabs, and the synthesis tabs with their info label. On the right
 * sits a system label, with the two sides sharing the width 3:2. AfficherInfo shows a message on
 * the information page and keeps in pageRetenue_ the page it covered; an empty message brings that
 * page back. FixerCouleur and Colorer paint the backgrounds, but the information label keeps a
 * message's own colour while it is shown.
 */
#include "gui/app/LigneEtat.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <algorithm>

namespace pelavorine {

LigneEtat::LigneEtat(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LigneEtat"));
    classeur_ = new QStackedWidget(this);
    classeur_->setObjectName(QStringLiteral("ClasseurOnglets"));

    auto* pageInfo = new QWidget(classeur_);
    pageInfo->setObjectName(QStringLiteral("LigneInfo"));
    info_ = new QLabel(pageInfo);
    info_->setObjectName(QStringLiteral("LigneInfo"));
    info_->setAccessibleName(tr("Ligne d'information"));
    pointCourant_ = new QLabel(QStringLiteral("1/20"), pageInfo);
    pointCourant_->setObjectName(QStringLiteral("LabelPointCourant"));
    pointCourant_->setAccessibleName(tr("Point courant"));
    auto* l = new QHBoxLayout(pageInfo);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(info_, 1);
    l->addWidget(pointCourant_);

    auto* pageFenetres = new QWidget(classeur_);
    pageFenetres->setObjectName(QStringLiteral("Fenetres"));
    ongletsFenetres_ = new QTabBar(pageFenetres);
    ongletsFenetres_->setObjectName(QStringLiteral("OngletsFenetres"));
    ongletsFenetres_->setAccessibleName(tr("Fenêtres"));
    ongletsFenetres_->setDrawBase(false);
    ongletsFenetres_->setExpanding(false);
    auto* lf = new QHBoxLayout(pageFenetres);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->addWidget(ongletsFenetres_);
    lf->addStretch(1);

    auto* pageSynthese = new QWidget(classeur_);
    pageSynthese->setObjectName(QStringLiteral("Synthese"));
    ongletsSynthese_ = new QTabBar(pageSynthese);
    ongletsSynthese_->setObjectName(QStringLiteral("OngletsSynthese"));
    ongletsSynthese_->setAccessibleName(tr("Synthèse"));
    ongletsSynthese_->setDrawBase(false);
    infoSynthese_ = new QLabel(pageSynthese);
    infoSynthese_->setObjectName(QStringLiteral("PanelInfoSynthese"));
    infoSynthese_->setAccessibleName(tr("Information de synthèse"));
    auto* ls = new QHBoxLayout(pageSynthese);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->addWidget(ongletsSynthese_);
    ls->addWidget(infoSynthese_, 1);

    classeur_->addWidget(pageInfo);
    classeur_->addWidget(pageFenetres);
    classeur_->addWidget(pageSynthese);
    // The pages are indexed 0, 1, 2 in the order they were added, and PageInfo and PageFenetres
    // are used as those indices here and in AfficherInfo.
    classeur_->setCurrentIndex(PageFenetres);
    // The bar keeps its height whatever page or text it shows: a change would resize the
    // window area, and with it the windows and their tools.
    {
        // A throwaway tab bar with a sample title and a sample text in the label measure the
        // tallest page; the label is cleared afterwards so the bar starts empty.
        QTabBar essai;
        essai.addTab(QStringLiteral("Fenêtre n° 1"));
        info_->setText(QStringLiteral("Xy"));
        classeur_->setMinimumHeight(
            std::max(essai.sizeHint().height(), pageInfo->sizeHint().height()));
        info_->clear();
    }

    systeme_ = new QLabel(this);
    systeme_->setObjectName(QStringLiteral("PanelLigneSysteme"));
    systeme_->setAccessibleName(tr("Ligne système"));
    systeme_->setMinimumWidth(200);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Spare width goes three parts to the pages and two to the system line, which never shrinks
    // under its 200-pixel minimum.
    layout->addWidget(classeur_, 3);
    layout->addWidget(systeme_, 2);
    FixerCouleur(couleur_);
}

void LigneEtat::Colorer(QWidget* w, const QColor& fond) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, fond);
    // A text the colour of its background would not be seen.
    if (p.color(QPalette::WindowText) == fond) p.setColor(QPalette::WindowText, Qt::black);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void LigneEtat::FixerCouleur(const QColor& couleur) {
    couleur_ = couleur;
    Colorer(this, couleur);
    Colorer(classeur_, couleur);
    // While a message is shown (pageRetenue_ >= 0), the information label keeps the message's
    // colour; it gets the bar's colour back when AfficherInfo clears the message.
    if (pageRetenue_ < 0) Colorer(info_, couleur);
    Colorer(systeme_, couleur);
}

void LigneEtat::AfficherInfo(const QString& texte, const QColor& couleur) {
    if (texte.isEmpty()) {
        info_->clear();
        Colorer(info_, couleur_);
        // An empty text ends the message and returns to the page that was current before it, if
        // one was kept; otherwise the current page stays.
        if (pageRetenue_ >= 0) classeur_->setCurrentIndex(pageRetenue_);
        pageRetenue_ = -1;
        return;
    }
    info_->setText(texte);
    Colorer(info_, couleur);
    // Only the first of successive messages records the page. For example, two messages shown over
    // the window tabs keep PageFenetres, not PageInfo, so clearing returns to the tabs.
    if (pageRetenue_ < 0) pageRetenue_ = classeur_->currentIndex();
    classeur_->setCurrentIndex(PageInfo);
}

void LigneEtat::AfficherSysteme(const QString& texte, const QColor& couleur) {
    systeme_->setText(texte);
    Colorer(systeme_, couleur);
}

} // namespace pelavorine
