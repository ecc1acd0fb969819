/*
 * Builds the fill dialog for one kind of fill and turns its fields back into fill parameters. The
 * constructor creates only the widgets that kind needs: an expression line for Fonction, otherwise
 * a start value, plus the final-value or step choice and the end value for Rampe. Widgets of other
 * kinds stay null, and Valider and Parametres test each pointer, so both work for every kind. OK
 * accepts only after the shown number fields validate, and Parametres is read afterwards.
 */
#include "gui/tableur/DialogueRemplissage.h"

#include "gui/tableur/AideTableur.h"
#include "gui/ui/BoutonsDialogue.h"
#include "gui/ui/ChampReel.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelavorine {

namespace {

// Makes a number field in scientific notation with the given initial value and an object name by
// which it can be found.
ChampReel* ChampValeur(QWidget* parent, const char* nom, double valeur) {
    auto* champ = new ChampReel(parent);
    champ->setObjectName(QLatin1String(nom));
    champ->FixerGenre(GenreReel::fiScientific);
    champ->FixerValeur(valeur);
    return champ;
}

} // namespace

DialogueRemplissage::DialogueRemplissage(Remplissage genre, const ParametresRemplissage& p,
                                         QWidget* parent)
    : QDialog(parent), genre_(genre), precedents_(p) {
    setWindowTitle(Tableur::TitreRemplissage(genre));
    auto* disposition = new QVBoxLayout(this);
    auto* forme = new QFormLayout;
    if (genre == Remplissage::Fonction) {
        expression_ = new QLineEdit(p.expression, this);
        expression_->setObjectName(QStringLiteral("expression"));
        auto* etiquette = new QLabel(tr("Expression de calcul"), this);
        etiquette->setBuddy(expression_);
        expression_->setAccessibleName(etiquette->text());
        forme->addRow(etiquette, expression_);
    } else {
        // The start value shown is the sheet's proposal for this kind, given the last fill's start
        // value, rather than that value itself.
        debut_ = ChampValeur(this, "debut", Tableur::DebutPropose(genre, p.debut));
        auto* etiquette = new QLabel(Tableur::LibelleDebut(genre), this);
        etiquette->setBuddy(debut_);
        debut_->setAccessibleName(etiquette->text().trimmed());
        forme->addRow(etiquette, debut_);
    }
    disposition->addLayout(forme);

    if (genre == Remplissage::Rampe) {
        auto* rampe = new QGroupBox(this);
        auto* l = new QVBoxLayout(rampe);
        finale_ = new QRadioButton(tr("Valeur finale"), rampe);
        increment_ = new QRadioButton(tr("Incrément"), rampe);
        increment_->setObjectName(QStringLiteral("increment"));
        (p.increment ? increment_ : finale_)->setChecked(true);
        fin_ = ChampValeur(rampe, "fin", p.fin);
        fin_->setAccessibleName(tr("Valeur finale"));
        auto* choix = new QHBoxLayout;
        choix->addWidget(finale_);
        choix->addWidget(increment_);
        l->addLayout(choix);
        l->addWidget(fin_);
        disposition->addWidget(rampe);
    }

    auto* partie = new QGroupBox(this);
    auto* l = new QVBoxLayout(partie);
    totalite_ = new QRadioButton(tr(" Traiter la totalité"), partie);
    totalite_->setObjectName(QStringLiteral("totalite"));
    partie_ = new QRadioButton(tr(" Partie sélectionnée seulement"), partie);
    // The selected part is checked at first whatever the last fill chose.
    partie_->setChecked(true);
    for (QRadioButton* r : {totalite_, partie_}) {
        r->setAccessibleName(r->text().trimmed());
        l->addWidget(r);
    }
    disposition->addWidget(partie);
    disposition->addWidget(new QLabel(tr("Ne concerne que les variables modifiables"), this));

    const BoutonsDialogue boutons =
        BoutonsDialogue::Creer(this, tr("OK"), QString::fromLatin1(kPageAideTableur));
    connect(boutons.rangee, &QDialogButtonBox::accepted, this, [this] {
        if (Valider()) accept();
    });
    disposition->addWidget(boutons.rangee);
}

bool DialogueRemplissage::Valider() {
    // Only the number fields this kind created are checked; a null pointer is skipped, and the
    // expression is not checked here.
    for (ChampReel* champ : {debut_, fin_})
        if (champ && !champ->Valider()) return false;
    return true;
}

ParametresRemplissage DialogueRemplissage::Parametres() const {
    // The fields this kind of fill does not show keep their last values.
    ParametresRemplissage p = precedents_;
    p.genre = genre_;
    if (debut_) p.debut = debut_->Valeur();
    if (fin_) p.fin = fin_->Valeur();
    if (increment_) p.increment = increment_->isChecked();
    if (expression_) p.expression = expression_->text();
    // totalite_ exists for every kind, so it is read without a test.
    p.totalite = totalite_->isChecked();
    return p;
}

} // namespace pelavorine
