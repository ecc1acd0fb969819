/*
 * Lists every record that FichierCapteurs returns from the supplied and user files, one row per
 * sensor, with its number kept in the description cell's UserRole. Preparer settles the user file
 * and fills the grid. The menu opens another file, adds, edits or deletes records, and each
 * success sets modifie_ and refills the grid. Editing goes through DialogueDefinitionCapteur, and
 * demanderFichier and executerDefinition can replace the file chooser and the dialog run. The
 * selection is tracked by sensor number, so it survives each refill.
 */
#include "gui/capteurs/TFicheCapteurs.h"

#include "core/acquisition/AffectationCapteurs.h"
#include "core/acquisition/FichierCapteurs.h"
#include "core/configuration/Configuration.h"
#include "core/configuration/StockageConfiguration.h"
#include "core/store/Demandes.h"
#include "core/travail/Travail.h"
#include "gui/app/Aide.h"
#include "gui/capteurs/DialogueDefinitionCapteur.h"
#include "gui/ui/BoitesMessages.h"
#include "gui/ui/DialogueOuvert.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenuBar>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pelavorine {

namespace {

// Records numbered below this cannot be deleted; the Supprimer action is disabled for them and
// Supprimer returns at once.
constexpr std::uint32_t kPremierSupprimable = 256;

// Built again from the current paths on every call, so each step sees the user file in use now.
FichierCapteurs Fichiers(const Travail& t) {
    return {t.capteurs.fichierFourni, t.capteurs.fichierUtilisateur};
}

} // namespace

TFicheCapteurs::TFicheCapteurs(Travail& travail, Configuration& configuration,
                               BoiteIdentification* boite, QWidget* parent)
    : QDialog(parent), travail_(travail), configuration_(configuration), boite_(boite) {
    setObjectName(QStringLiteral("ficheCapteurs"));
    auto* colonne = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    menu->setNativeMenuBar(false);
    QAction* ouvrir = menu->addAction(tr("Ouvrir"));
    ouvrir->setObjectName(QStringLiteral("ouvrir"));
    QAction* ajouter = menu->addAction(tr("Ajouter"));
    ajouter->setObjectName(QStringLiteral("ajouter"));
    modifier_ = menu->addAction(tr("Modifier"));
    modifier_->setObjectName(QStringLiteral("modifier"));
    supprimer_ = menu->addAction(tr("Supprimer"));
    supprimer_->setObjectName(QStringLiteral("supprimer"));
    connect(ouvrir, &QAction::triggered, this, &TFicheCapteurs::Ouvrir);
    connect(ajouter, &QAction::triggered, this, &TFicheCapteurs::Ajouter);
    connect(modifier_, &QAction::triggered, this, &TFicheCapteurs::Modifier);
    connect(supprimer_, &QAction::triggered, this, &TFicheCapteurs::Supprimer);
    colonne->setMenuBar(menu);

    grille_ = new QTableWidget(0, 2, this);
    grille_->setObjectName(QStringLiteral("grille"));
    grille_->setAccessibleName(tr("Description des capteurs"));
    grille_->setHorizontalHeaderLabels({tr("Description des capteurs"), tr("IDF")});
    grille_->verticalHeader()->hide();
    grille_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grille_->setSelectionMode(QAbstractItemView::SingleSelection);
    grille_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grille_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grille_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    connect(grille_, &QTableWidget::cellDoubleClicked, this, &TFicheCapteurs::Modifier);
    connect(grille_, &QTableWidget::itemSelectionChanged, this, &TFicheCapteurs::MettreAJourMenu);
    colonne->addWidget(grille_);
    resize(560, 420);

    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [] { Aide::Ouvrir(DialogueDefinitionCapteur::PageAide); });
    // The chooser opens in the configuration's last folder, and a cancelled chooser gives an empty
    // path.
    demanderFichier = [this](const QString& titre, const QString& filtre) {
        return QFileDialog::getOpenFileName(this, titre, configuration_.dernierDossier, filtre);
    };
}

void TFicheCapteurs::Legender() {
    setWindowTitle(Legende + travail_.capteurs.fichierUtilisateur);
}

void TFicheCapteurs::Preparer() {
    QString chemin = travail_.capteurs.fichierUtilisateur;
    // A missing user file asks for one; a cancelled chooser takes the default path. A file that
    // cannot be created still becomes the file in use, after the error message.
    if (!QFileInfo::exists(chemin)) {
        // A name without a folder would land in whatever folder the program runs from: the
        // default file is the one taken.
        const QString choisi = demanderFichier(TitreRecherche, Filtre);
        chemin = choisi.isEmpty() ? configuration_.CapteursUserParDefaut() : choisi;
        if (!QFileInfo::exists(chemin) && !FichierCapteurs::CreerFichier(chemin))
            BoitesMessages::Erreur(this, FichierCapteurs::MessageInvalide);
        travail_.capteurs.fichierUtilisateur = chemin;
        configuration_.fichierCapteursUser = chemin;
    } else if (!FichierCapteurs::LireFichier(chemin)) {
        BoitesMessages::Erreur(this, FichierCapteurs::MessageInvalide);
    }
    Legender();
    Remplir();
}

void TFicheCapteurs::Remplir() {
    // The number selected is kept before the rows are rebuilt, so Selectionner can find the same
    // sensor again.
    const std::uint32_t garde = Selection();
    const auto capteurs = Fichiers(travail_).Capteurs();
    grille_->setRowCount(static_cast<int>(capteurs.size()));
    int ligne = 0;
    for (const EnregistrementCapteur& e : capteurs) {
        auto* description = new QTableWidgetItem(e.description);
        description->setData(Qt::UserRole, static_cast<qulonglong>(e.numero));
        grille_->setItem(ligne, 0, description);
        grille_->setItem(ligne, 1, new QTableWidgetItem(FichierCapteurs::TexteNumero(e.numero)));
        ++ligne;
    }
    Selectionner(garde);
    MettreAJourMenu();
}

std::uint32_t TFicheCapteurs::Selection() const {
    const int ligne = grille_->currentRow();
    const QTableWidgetItem* item = ligne >= 0 ? grille_->item(ligne, 0) : nullptr;
    // 0 means no row is selected.
    return item && item->isSelected() ? item->data(Qt::UserRole).toUInt() : 0;
}

void TFicheCapteurs::Selectionner(std::uint32_t numero) {
    for (int ligne = 0; ligne < grille_->rowCount(); ++ligne)
        if (grille_->item(ligne, 0)->data(Qt::UserRole).toUInt() == numero) {
            grille_->selectRow(ligne);
            return;
        }
    // When no row carries the number, the selection is cleared, as after a deletion.
    grille_->clearSelection();
}

void TFicheCapteurs::MettreAJourMenu() {
    const std::uint32_t n = Selection();
    modifier_->setEnabled(n != 0);
    // For example, number 255 can be modified but not deleted, while 256 allows both.
    supprimer_->setEnabled(n >= kPremierSupprimable);
}

void TFicheCapteurs::Ouvrir() {
    const QString chemin = demanderFichier(TitreRecherche, Filtre);
    if (chemin.isEmpty()) return;
    // A file that cannot be read is not adopted.
    if (!FichierCapteurs::LireFichier(chemin)) {
        // The file in use stays.
        BoitesMessages::Erreur(this, FichierCapteurs::MessageInvalide);
        return;
    }
    travail_.capteurs.fichierUtilisateur = chemin;
    modifie_ = true;
    Legender();
    Remplir();
    // The file is used for this session whatever the answer; only a yes makes it the default.
    if (!BoitesMessages::Question(this, QuestionParDefaut, true)) return;
    configuration_.fichierCapteursUser = chemin;
    StockageConfiguration stockage;
    // Only the file name is stored, without its folder.
    stockage.EcrireTexte(QStringLiteral("Fichiers"), QStringLiteral("CapteursUser"),
                         QFileInfo(chemin).fileName());
    stockage.Synchroniser();
}

void TFicheCapteurs::Editer(const EnregistrementCapteur& e) {
    DialogueDefinitionCapteur dialogue(travail_, e, boite_, this);
    // The executerDefinition hook, when set, replaces the dialog run and reports acceptance
    // itself.
    const bool accepte = executerDefinition ? executerDefinition(dialogue)
                                            : ExecuterSansBloquer(dialogue) == QDialog::Accepted;
    if (!accepte) return;
    modifie_ = true;
    Remplir();
    // The edited number is selected again, which for Ajouter is the new record.
    Selectionner(e.numero);
}

void TFicheCapteurs::Ajouter() {
    // A new record takes the first free number in the files.
    Editer(EnregistrementCapteur::Nouveau(Fichiers(travail_).PremierNumeroLibre()));
}

void TFicheCapteurs::Modifier() {
    const std::uint32_t n = Selection();
    if (n == 0) return;
    if (const auto e = Fichiers(travail_).Trouver(n)) Editer(*e);
}

void TFicheCapteurs::Supprimer() {
    const std::uint32_t n = Selection();
    if (n < kPremierSupprimable) return;
    auto e = Fichiers(travail_).Trouver(n);
    // The question defaults to no.
    if (!e || !BoitesMessages::Question(this, QuestionSupprimer, false)) return;
    // The record is marked as deleted and rewritten in place rather than removed.
    e->marque = EnregistrementCapteur::MarqueSupprime;
    if (!Fichiers(travail_).Reecrire(*e)) {
        BoitesMessages::Erreur(this, FichierCapteurs::MessageInvalide);
        return;
    }
    // The inputs keep the values they took, but no longer name a sensor that is gone.
    for (int entree = 0; entree <= PELAVORINE_DERNIERE_ENTREE; ++entree)
        if (AffectationCapteurs::CapteurDe(travail_, entree) == n)
            AffectationCapteurs::FixerCapteur(travail_, entree, 0);
    modifie_ = true;
    Remplir();
}

} // namespace pelavorine
