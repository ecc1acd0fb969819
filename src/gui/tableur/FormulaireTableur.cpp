/*
 * Fills a dialog with a form of labelled fields and the shared OK and help row. Each label is its
 * field's buddy and, with colons removed and spaces trimmed, its accessible name. OK runs the
 * given function and then accepts, with no check between the two.
 */
#include "gui/tableur/FormulaireTableur.h"

#include "gui/tableur/AideTableur.h"
#include "gui/ui/BoutonsDialogue.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pelavorine {

void DisposerFormulaire(QDialog& dialogue,
                        std::initializer_list<std::pair<QString, QWidget*>> lignes,
                        std::function<void()> appliquer) {
    auto* forme = new QFormLayout;
    for (const auto& [texte, champ] : lignes) {
        auto* etiquette = new QLabel(texte, &dialogue);
        etiquette->setBuddy(champ);
        // Example: "Nom   :" becomes "Nom".
        champ->setAccessibleName(QString(texte).remove(QLatin1Char(':')).trimmed());
        forme->addRow(etiquette, champ);
    }
    const BoutonsDialogue boutons =
        BoutonsDialogue::Creer(&dialogue, QDialog::tr("OK"), QString::fromLatin1(kPageAideTableur));
    QObject::connect(boutons.rangee, &QDialogButtonBox::accepted, &dialogue,
                     [&dialogue, appliquer = std::move(appliquer)] {
                         appliquer();
                         dialogue.accept();
                     });
    auto* disposition = new QVBoxLayout(&dialogue);
    disposition->addLayout(forme);
    disposition->addWidget(boutons.rangee);
}

} // namespace pelavorine
