/*
 * Builds and runs the image window's four small dialogs from the same pieces. NouveauDialogue
 * makes a named modal dialog, and AjouterBoutons adds the OK/help row, whose OK goes through an
 * optional validator. Executer runs the dialog, calls a reader that copies the fields into the
 * caller's variables only on OK, and then deletes it. Validators parse the fields into locals with
 * the saisiesimage readers, which return an error text or an empty one; Accepter shows that text
 * and gives the field the focus back. The caller's references are written only after an OK whose
 * validator passed.
 */
#include "gui/video/DialoguesImage.h"

#include "core/store/ListeVariables.h"
#include "core/store/Nombres.h"
#include "core/store/TableVariables.h"
#include "core/windows/ImageFenetre.h"
#include "core/windows/SaisiesImage.h"
#include "gui/tableur/ListeUnites.h"
#include "gui/ui/BoitesMessages.h"
#include "gui/ui/BoutonsDialogue.h"
#include "gui/ui/CouleursWindows.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

namespace pelavorine {

namespace {

// Every dialog of the window opens the window's own help page.
const QString PageAide = QStringLiteral("\\Outils\\OutilImagesVideo.htm");

// Translates in the "DialoguesImage" context, which all strings of these dialogs share.
QString Tr(const char* texte) {
    return QCoreApplication::translate("DialoguesImage", texte);
}

QDialog* NouveauDialogue(QWidget* parent, const char* nom, const QString& titre) {
    auto* d = new QDialog(parent);
    d->setObjectName(QString::fromLatin1(nom));
    d->setWindowTitle(titre);
    d->setModal(true);
    return d;
}

// The row of buttons; OK accepts only when `valider` lets it (it shows its own message).
void AjouterBoutons(QDialog* d, QVBoxLayout* layout, std::function<bool()> valider) {
    const BoutonsDialogue boutons = BoutonsDialogue::Creer(d, Tr("OK"), PageAide);
    // valider is copied into the slot, but it may capture the calling function's locals by
    // reference. That holds because exec runs before those functions return.
    QObject::connect(boutons.rangee, &QDialogButtonBox::accepted, d, [d, valider] {
        if (!valider || valider()) d->accept();
    });
    layout->addWidget(boutons.rangee);
}

// Shows the message of a refused field and gives it the focus back; true when accepted.
bool Accepter(QDialog* d, QWidget* champ, const QString& message) {
    // An empty message means the reader accepted the text.
    if (message.isEmpty()) return true;
    BoitesMessages::Erreur(d, message);
    champ->setFocus();
    return false;
}

QString TexteNombre(double x) {
    return FormeGenerale(x, 10, 0);
}

// A button showing a colour (Windows value in its "couleur" property) that opens the colour
// dialog when pressed.
QPushButton* BoutonCouleur(QWidget* parent, const char* nom, const QString& texte,
                           std::int32_t couleur) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(nom));
    b->setAccessibleName(texte);
    b->setAutoDefault(false);
    // The colour lives in the button's "couleur" property as a Windows value. The icon is a 24x14
    // swatch of it, redrawn each time the value changes.
    const auto montrer = [b](std::int32_t c) {
        b->setProperty("couleur", c);
        QPixmap carre(24, 14);
        carre.fill(DepuisWindows(c));
        b->setIcon(QIcon(carre));
    };
    montrer(couleur);
    QObject::connect(b, &QPushButton::clicked, b, [b, texte, montrer] {
        const QColor c = QColorDialog::getColor(DepuisWindows(b->property("couleur").toInt()),
                                                b->window(), texte);
        // A cancelled colour dialog returns an invalid QColor, so the stored value stays as it
        // was.
        if (c.isValid()) montrer(VersWindows(c));
    });
    return b;
}

// Runs the dialog; true on OK. A dialog destroyed meanwhile (its window closed under it)
// counts as cancelled, and `lire` is then not called.
bool Executer(QDialog* d, const std::function<void()>& lire) {
    // QPointer becomes null if the dialog is destroyed during exec, as happens when the parent
    // that owns it is destroyed. Reading fields or deleting it then would touch freed memory.
    QPointer<QDialog> garde(d);
    const bool ok = d->exec() == QDialog::Accepted;
    if (!garde) return false;
    // The fields are read before delete d, because deleting the dialog also destroys them.
    if (ok) lire();
    delete d;
    return ok;
}

} // namespace

bool DemanderVariableTemporelle(QWidget* parent, const TableVariables& table, QString& nom,
                                double& incrementMs) {
    QDialog* d = NouveauDialogue(parent, "DialogueVariableTemporelle", Tr("Variable temporelle"));
    auto* layout = new QVBoxLayout(d);
    auto* pages = new QTabWidget(d);
    auto* page = new QWidget;
    auto* lp = new QVBoxLayout(page);
    auto* groupe = new QGroupBox(Tr("Abscisse temporelle"), page);
    auto* forme = new QFormLayout(groupe);

    auto* noms = new QComboBox(groupe);
    noms->setObjectName(QStringLiteral("ComboNomTemps"));
    noms->setEditable(true);
    noms->setInsertPolicy(QComboBox::NoInsert);
    noms->setAccessibleName(Tr("Nom"));
    // The current name first, then every time variable of the work.
    QStringList entrees{QLatin1Char(' ') + nom.trimmed()};
    for (const EntreeListe& e : ListerVariables(table, fenetreListe::SansCondition,
                                                filtre::TempsSeulement | filtre::AccepterScalaires))
        if (e.texte.trimmed() != nom.trimmed()) entrees << e.texte;
    noms->addItems(entrees);
    noms->setCurrentIndex(0);
    // Shows the bare name in the edit field instead of entry 0's blank-prefixed text.
    noms->setEditText(nom.trimmed());
    // The field accepts one character more than LongueurNomTemps; the window later cuts the name
    // to that length.
    noms->lineEdit()->setMaxLength(ImageFenetre::LongueurNomTemps + 1);
    forme->addRow(Tr("Nom"), noms);

    auto* rangee = new QWidget(groupe);
    auto* lr = new QHBoxLayout(rangee);
    lr->setContentsMargins(0, 0, 0, 0);
    auto* increment = new QLineEdit(TexteNombre(incrementMs), rangee);
    increment->setObjectName(QStringLiteral("EditIncrement"));
    increment->setAccessibleName(Tr("Incrément"));
    lr->addWidget(increment);
    lr->addWidget(new QLabel(Tr("ms"), rangee));
    forme->addRow(Tr("Incrément"), rangee);
    lp->addWidget(groupe);
    lp->addStretch();
    pages->addTab(page, Tr("Echelles"));
    layout->addWidget(pages);

    QString nomLu;
    double incrementLu = 0;
    // The && short-circuits. A refused name stops the check there, so the increment is not read
    // and the name field gets the focus.
    AjouterBoutons(d, layout, [&] {
        return Accepter(d, noms, saisiesimage::LireNomTemps(table, noms->currentText(), nomLu)) &&
               Accepter(d, increment, saisiesimage::LireIncrement(increment->text(), incrementLu));
    });
    // nomLu and incrementLu hold the values that passed the checks, so OK copies exactly those.
    return Executer(d, [&] {
        nom = nomLu;
        incrementMs = incrementLu;
    });
}

bool DemanderValeurEtalon(QWidget* parent, double& valeur, QString& unite) {
    QDialog* d = NouveauDialogue(parent, "DialogueValeurEtalon", Tr("Valeur étalon"));
    auto* layout = new QVBoxLayout(d);
    auto* grille = new QFormLayout;
    auto* libelle = new QWidget(d);
    auto* ll = new QVBoxLayout(libelle);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->setSpacing(0);
    ll->addWidget(new QLabel(Tr("Valeur de"), libelle));
    ll->addWidget(new QLabel(Tr("l'étalon"), libelle));
    // A NaN, infinite, zero or negative value shows "1" instead; for example, valeur 0 opens with
    // 1.
    const bool connue = std::isfinite(valeur) && valeur > 0;
    auto* champ = new QLineEdit(connue ? TexteNombre(valeur) : QStringLiteral("1"), d);
    champ->setObjectName(QStringLiteral("EditValeurEtalon"));
    champ->setAccessibleName(Tr("Valeur de l'étalon"));
    grille->addRow(libelle, champ);
    QComboBox* unites = ListeUnites(d, unite.trimmed());
    unites->setObjectName(QStringLiteral("ListeUnites"));
    unites->setAccessibleName(Tr("Unité"));
    grille->addRow(Tr("Unité"), unites);
    layout->addLayout(grille);

    double lue = 0;
    AjouterBoutons(d, layout, [&] {
        return Accepter(d, champ, saisiesimage::LireValeurEtalon(champ->text(), lue));
    });
    return Executer(d, [&] {
        valeur = lue;
        // The unit gets no validation: it is only trimmed and cut to LongueurUnite characters.
        unite = unites->currentText().trimmed().left(ImageFenetre::LongueurUnite);
    });
}

bool DemanderMouvementRelatif(QWidget* parent, bool& relatif) {
    QDialog* d = NouveauDialogue(parent, "DialogueMouvementRelatif", Tr("Mouvement relatif"));
    auto* layout = new QVBoxLayout(d);
    auto* caseRelatif = new QCheckBox(Tr("Mouvement relatif"), d);
    caseRelatif->setObjectName(QStringLiteral("CaseMouvementRelatif"));
    caseRelatif->setChecked(relatif);
    layout->addWidget(caseRelatif);
    auto* explication = new QLabel(
        Tr("Chaque point demande alors deux clics : d'abord un point de référence (par "
           "exemple un repère qui se déplace lui aussi), puis le point étudié. En plus des "
           "positions mesurées, le pointeur enregistre la position du point par rapport à la "
           "référence dans des variables dont le nom se termine par « _R »."),
        d);
    explication->setObjectName(QStringLiteral("ExplicationRelatif"));
    explication->setWordWrap(true);
    layout->addWidget(explication);
    // With no validator, OK always accepts.
    AjouterBoutons(d, layout, {});
    return Executer(d, [&] { relatif = caseRelatif->isChecked(); });
}

bool DemanderPreferencesImage(QWidget* parent, std::int32_t& couleurEtalon,
                              std::int32_t& couleurOrigine, bool& axesVisibles) {
    QDialog* d = NouveauDialogue(parent, "DialoguePreferencesImage", Tr("Préférences d'affichage"));
    auto* layout = new QVBoxLayout(d);
    auto* couleurs = new QFormLayout;
    QPushButton* etalon = BoutonCouleur(d, "BoutonCouleurEtalon", Tr("Etalon"), couleurEtalon);
    couleurs->addRow(Tr("Etalon"), etalon);
    QPushButton* origine = BoutonCouleur(d, "BoutonCouleurOrigine", Tr("Origine"), couleurOrigine);
    couleurs->addRow(Tr("Origine"), origine);
    layout->addLayout(couleurs);
    auto* axes = new QCheckBox(Tr(" Axes visibles"), d);
    axes->setObjectName(QStringLiteral("CaseAxesVisibles"));
    axes->setChecked(axesVisibles);
    layout->addWidget(axes);
    AjouterBoutons(d, layout, {});
    return Executer(d, [&] {
        // The colours are read from the buttons' properties, which hold the last colour picked, or
        // the one passed in if none was picked.
        couleurEtalon = etalon->property("couleur").toInt();
        couleurOrigine = origine->property("couleur").toInt();
        axesVisibles = axes->isChecked();
    });
}

} // namespace pelavorine
