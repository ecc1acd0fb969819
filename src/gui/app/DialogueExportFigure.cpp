/*
 * Builds the export dialog over the desk's curve windows. The list holds each window number from 1
 * to NbFenetres that has both table data and a curve window, and stores the number as item data.
 * Picking an entry refills the two size fields from that window's size on screen. Fenetre, Taille
 * and Options read the choices back once the dialog is accepted, and OK stays disabled when no
 * window qualifies.
 */
#include "gui/app/DialogueExportFigure.h"

#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "dessin/ExportFigure.h"
#include "gui/app/ZoneFenetres.h"
#include "gui/ui/BoutonsDialogue.h"
#include "gui/windows/TFenCourbe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

namespace pelavorine {

namespace {
const char* const kPageAide = "\\Fichiers\\ExporterFigure.htm";
} // namespace

DialogueExportFigure::DialogueExportFigure(Travail& travail, const ZoneFenetres& fenetres,
                                           int active, QWidget* parent)
    : QDialog(parent), fenetres_(fenetres) {
    setObjectName(QStringLiteral("DialogueExportFigure"));
    setWindowTitle(tr("Exporter la figure"));

    fenetre_ = new QComboBox(this);
    fenetre_->setObjectName(QStringLiteral("ListeFenetres"));
    // Windows are numbered from 1. The one equal to `active` becomes the current entry; otherwise
    // the combo keeps the first entry it received.
    for (int n = 1; n <= TableFenetres::NbFenetres; ++n) {
        const DonneesFenetre* f = travail.TableDesFenetres().Donnees(n);
        // Only the windows that draw curves on the desk.
        if (!f || !fenetres_.Courbe(n)) continue;
        fenetre_->addItem(f->Legende(), n);
        if (n == active) fenetre_->setCurrentIndex(fenetre_->count() - 1);
    }
    // Both size fields carry the pixel suffix and are bounded by TailleFigureMinimale and
    // TailleFigureMaximale, so a value set outside those bounds is clamped by the spin box.
    const auto champ = [this](const char* nom, int mini, int maxi) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QLatin1String(nom));
        s->setRange(mini, maxi);
        s->setSuffix(tr(" pixels"));
        return s;
    };
    largeur_ = champ("ChiffreLargeur", TailleFigureMinimale.width(), TailleFigureMaximale.width());
    hauteur_ =
        champ("ChiffreHauteur", TailleFigureMinimale.height(), TailleFigureMaximale.height());
    auto* taille = new QHBoxLayout;
    taille->addWidget(largeur_);
    taille->addWidget(new QLabel(QStringLiteral("×"), this));
    taille->addWidget(hauteur_);
    noirEtBlanc_ = new QCheckBox(tr(" Noir et Blanc"), this);
    noirEtBlanc_->setObjectName(QStringLiteral("CaseNoirBlanc"));

    const BoutonsDialogue boutons =
        BoutonsDialogue::Creer(this, tr("OK"), QString::fromLatin1(kPageAide));
    connect(boutons.rangee, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // With no curve window the list is empty and OK starts disabled.
    boutons.ok->setEnabled(fenetre_->count() > 0);

    auto* forme = new QFormLayout(this);
    forme->addRow(tr("Fenêtre"), fenetre_);
    forme->addRow(tr("Taille"), taille);
    forme->addRow(noirEtBlanc_);
    forme->addRow(boutons.rangee);

    // The connection makes every later choice resize the fields; the direct call below fills them
    // for the entry already selected.
    connect(fenetre_, &QComboBox::currentIndexChanged, this,
            &DialogueExportFigure::TailleDeLaFenetre);
    TailleDeLaFenetre();
}

void DialogueExportFigure::TailleDeLaFenetre() {
    const TFenCourbe* courbe = fenetres_.Courbe(Fenetre());
    // An empty list gives window 0, which has no curve window. In that case the fields fall back
    // to 1600 × 900, clamped to their ranges.
    const QSize taille = courbe ? courbe->size() : QSize(1600, 900);
    largeur_->setValue(taille.width());
    hauteur_->setValue(taille.height());
}

int DialogueExportFigure::Fenetre() const {
    // The item data is the window number; with no current entry the invalid QVariant converts to
    // 0.
    return fenetre_->currentData().toInt();
}

QSize DialogueExportFigure::Taille() const {
    return QSize(largeur_->value(), hauteur_->value());
}

OptionsDessin DialogueExportFigure::Options() const {
    // Only the black-and-white flag and the screen size are set here; every other member keeps the
    // default that OptionsDessin gives it.
    OptionsDessin options;
    options.noirEtBlanc = noirEtBlanc_->isChecked();
    // The rules (large fonts, thick lines) are those the window has on this screen.
    if (const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen())
        options.ecran = ecran->size();
    return options;
}

} // namespace pelavorine
