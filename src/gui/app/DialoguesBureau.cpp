/*
 * Provides the desk's file dialogs. DialogueFichier extends the toolkit's non-native file dialog
 * with a panel holding an optional description and, depending on the mode, either the parts to
 * read when opening or the reload options when saving. It previews a work file's description as
 * the selection moves, and on saving it adds the chosen type's extension to a bare name.
 * DialoguesBureau drives this dialog: DemanderNomFichier opens it on the last folder and type,
 * checks the name and turns the result into a Reponse. DemanderOuverture and
 * DemanderEnregistrement copy that Reponse into their own choices, and FichierUtilise records a
 * file's folder and type for the next dialog and adds the file to the history.
 */
#include "gui/app/DialoguesBureau.h"

#include "core/configuration/Configuration.h"
#include "core/files/ChoixDialoguesFichier.h"
#include "core/files/FichierTravail.h"
#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/travail/Travail.h"
#include "gui/app/Aide.h"
#include "gui/app/DialogueExportTexte.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace pelavorine {

namespace {

const char* const kPageOuvrir = "\\Fichiers\\FichierOuvrir.htm";
const char* const kPageEnregistrer = "\\Fichiers\\FichierEnregistrer.htm";

// Makes the text bold and blue. taille 0 keeps the inherited point size.
void TitreBleu(QWidget* w, int taille = 0) {
    QFont police = w->font();
    police.setBold(true);
    if (taille > 0) police.setPointSize(taille);
    w->setFont(police);
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    w->setPalette(p);
}

QCheckBox* Case(const QString& texte, QWidget* parent) {
    auto* c = new QCheckBox(texte, parent);
    // The accessible name drops the leading space that pads each box's text.
    c->setAccessibleName(texte.trimmed());
    return c;
}

} // namespace

DialogueFichier::DialogueFichier(QWidget* parent, bool ouvrir, const QString& dossier,
                                 const QString& nom, int type, const QString& description,
                                 std::uint16_t options)
    : QFileDialog(parent), ouvrir_(ouvrir) {
    // Uses the toolkit's own widget dialog, whose layout is what the panel is appended to at the
    // end of the constructor.
    setOption(QFileDialog::DontUseNativeDialog, true);
    // Filters show their labels only, which is why TypeChoisi also compares against the type
    // labels.
    setOption(QFileDialog::HideNameFilterDetails, true);
    setAcceptMode(ouvrir ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(ouvrir ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The titles of the system's own open and save dialogs.
    setWindowTitle(ouvrir ? tr("Ouvrir") : tr("Enregistrer sous"));
    const QStringList filtres = choixfichier::Filtres(ouvrir);
    setNameFilters(filtres);
    // type indexes the filter list; a type out of range leaves the toolkit's default filter
    // selected.
    if (type >= 0 && type < filtres.size()) selectNameFilter(filtres[type]);
    // ExtensionDuType returns the extension with its dot, and mid(1) drops the dot for
    // setDefaultSuffix. Type -1 gives the starting suffix, which accept replaces with the chosen
    // type's when saving.
    setDefaultSuffix(choixfichier::ExtensionDuType(-1).mid(1));
    if (!dossier.isEmpty() && QFileInfo(dossier).isDir()) setDirectory(dossier);
    if (!nom.isEmpty()) selectFile(nom);

    panneau_ = new QFrame(this);
    panneau_->setObjectName(QStringLiteral("OptPanel"));
    panneau_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panneau_->setLineWidth(2);
    panneau_->setAutoFillBackground(true);
    QPalette fond = panneau_->palette();
    fond.setColor(QPalette::Window, QColor(224, 224, 224));
    panneau_->setPalette(fond);

    auto* label = new QLabel(tr("Description facultative"), panneau_);
    TitreBleu(label);
    aide_ = new QPushButton(tr("Aide"), panneau_);
    aide_->setAccessibleName(tr("Aide"));
    aide_->setAutoDefault(false);
    const QString page = QLatin1String(ouvrir ? kPageOuvrir : kPageEnregistrer);
    connect(aide_, &QPushButton::clicked, this, [page] { Aide::Ouvrir(page); });

    description_ = new QPlainTextEdit(panneau_);
    description_->setAccessibleName(tr("Description facultative"));
    description_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // When opening, the field is read-only and starts empty, filled only by Apercu. When saving,
    // it starts from the given description cut to the allowed length.
    description_->setReadOnly(ouvrir);
    description_->setPlainText(ouvrir ? QString() : choixfichier::DescriptionLimitee(description));
    // Makes the field four text lines high: u is half a line, so with a 16-pixel line u is 8 and
    // the height is 64 pixels plus the frame on both sides.
    const int u = fontMetrics().height() / 2;
    description_->setFixedHeight(8 * u + 2 * description_->frameWidth());
    connect(description_, &QPlainTextEdit::textChanged, this, &DialogueFichier::LimiterDescription);
    description_->installEventFilter(this);

    auto* haut = new QHBoxLayout;
    haut->addWidget(label);
    haut->addStretch();
    haut->addWidget(aide_);
    auto* colonne = new QVBoxLayout(panneau_);
    colonne->addLayout(haut);
    colonne->addWidget(description_);

    auto* groupe = new QGroupBox(
        ouvrir ? tr("Parties à lire") : tr("Options pour la relecture du fichier"), panneau_);
    TitreBleu(groupe, 11);
    auto* grille = new QGridLayout(groupe);
    // All four parts start checked. Unchecking every box makes Parties return 0, which
    // DemanderNomFichier answers with no name.
    if (ouvrir) {
        valeurs_ = Case(tr(" Valeurs numériques"), groupe);
        calculs_ = Case(tr(" Lignes de calcul"), groupe);
        environnement_ = Case(tr(" Environnement"), groupe);
        notes_ = Case(tr(" Feuille de notes"), groupe);
        for (QCheckBox* c : {valeurs_, calculs_, environnement_, notes_})
            c->setChecked(true);
        grille->addWidget(valeurs_, 0, 0);
        grille->addWidget(calculs_, 1, 0);
        grille->addWidget(environnement_, 0, 1);
        grille->addWidget(notes_, 1, 1);
    } else {
        sansCalcul_ = Case(tr(" Ne pas lancer les calculs après lecture du fichier"), groupe);
        afficherNotes_ = Case(tr(" Afficher initialement la feuille de notes"), groupe);
        // The reload options start from the option bits passed in.
        sansCalcul_->setChecked(options & option::SansCalculApresLecture);
        afficherNotes_->setChecked(options & option::NotesApresLecture);
        grille->addWidget(sansCalcul_, 0, 0);
        grille->addWidget(afficherNotes_, 1, 0);
    }
    colonne->addWidget(groupe);

    // Adds the panel as a new full-width row under the dialog's grid. If the layout is not a grid,
    // the panel is not placed.
    if (auto* disposition = qobject_cast<QGridLayout*>(layout()))
        disposition->addWidget(panneau_, disposition->rowCount(), 0, 1, disposition->columnCount());

    // currentChanged fires as the user moves through the list, before any choice is confirmed, so
    // the preview follows the selection.
    connect(this, &QFileDialog::currentChanged, this, &DialogueFichier::Apercu);
    // Changing the type clears the description, whether it was previewed or typed.
    connect(this, &QFileDialog::filterSelected, description_, &QPlainTextEdit::clear);
}

int DialogueFichier::TypeChoisi() const {
    // The dialog answers with the label alone, since the patterns are hidden.
    const QString choisi = selectedNameFilter();
    // Filter i and type i share the same index, so the index of the first match is returned as the
    // type, or -1 when nothing matches.
    const std::vector<TypeFichier> types = choixfichier::Types(ouvrir_);
    const QStringList filtres = nameFilters();
    for (qsizetype i = 0; i < filtres.size(); ++i)
        if (filtres[i] == choisi ||
            (static_cast<std::size_t>(i) < types.size() && types[i].libelle == choisi))
            return static_cast<int>(i);
    return -1;
}

int DialogueFichier::Parties() const {
    // Only an open dialog has the part boxes; a save dialog answers 0.
    if (!ouvrir_) return 0;
    return choixfichier::Parties(valeurs_->isChecked(), calculs_->isChecked(),
                                 environnement_->isChecked(), notes_->isChecked());
}

std::uint16_t DialogueFichier::Options(std::uint16_t options) const {
    // An open dialog has no option boxes, so the options come back unchanged.
    if (ouvrir_) return options;
    return choixfichier::OptionsEnregistrement(options, sansCalcul_->isChecked(),
                                               afficherNotes_->isChecked());
}

QString DialogueFichier::Description() const {
    return description_->toPlainText();
}

void DialogueFichier::Apercu(const QString& chemin) {
    // Only an existing work file offers its description; any failure leaves the field.
    QString lue;
    if (QFileInfo(chemin).isFile() && FichierTravail::LireEnTete(chemin, lue))
        description_->setPlainText(choixfichier::DescriptionLimitee(lue));
}

bool DialogueFichier::eventFilter(QObject* objet, QEvent* event) {
    // Enter in the description is a new line, never the dialog's confirmation, even when the
    // field is read-only (it then does nothing).
    if (objet == description_ && event->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(event)->key();
        if ((touche == Qt::Key_Return || touche == Qt::Key_Enter) && description_->isReadOnly())
            return true;
    }
    return QFileDialog::eventFilter(objet, event);
}

void DialogueFichier::accept() {
    if (!ouvrir_) {
        // The extension is recomputed at confirmation because the type may have changed since the
        // dialog opened.
        const QString extension = choixfichier::ExtensionDuType(TypeChoisi());
        setDefaultSuffix(extension.mid(1));
        // A name typed without extension is of the chosen type. The list may still hold a
        // file of another type that the name matched before the type changed: that file
        // would answer instead of the name, and be overwritten.
        const auto* champ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString tape = champ ? champ->text().trimmed() : QString();
        // Only a name whose file part has no dot gets the extension. For example, "mesure" becomes
        // "mesure" plus the type's extension in the current folder, while "mesure.old" is kept as
        // typed.
        if (!tape.isEmpty() && !QFileInfo(tape).fileName().contains(QLatin1Char('.')))
            selectFile(directory().filePath(tape + extension));
    }
    QFileDialog::accept();
}

void DialogueFichier::LimiterDescription() {
    const QString texte = description_->toPlainText();
    // Setting the shortened text fires textChanged again. That second pass returns here, because
    // the text is now within the limit.
    if (texte.size() <= choixfichier::LongueurDescription) return;
    description_->setPlainText(choixfichier::DescriptionLimitee(texte));
    // Puts the cursor back at the end so the user can keep typing there.
    description_->moveCursor(QTextCursor::End);
}

DialoguesBureau::DialoguesBureau(QWidget* parent, Travail& travail, Configuration& configuration)
    : QObject(parent), parent_(parent), travail_(travail), configuration_(configuration) {}

DialoguesBureau::Reponse DialoguesBureau::DemanderNomFichier(bool ouvrir, const QString& nom,
                                                             const QString& description) {
    Reponse reponse;
    // Saving offers types 0 to NbTypesEnregistrement - 1, so a remembered type beyond them falls
    // back to 0.
    const int type = ouvrir ? type_ : (type_ < choixfichier::NbTypesEnregistrement ? type_ : 0);
    DialogueFichier dialogue(parent_, ouvrir, configuration_.dernierDossier,
                             choixfichier::NomPropose(nom), type, description, travail_.options);
    const bool confirme = dialogue.exec() == QDialog::Accepted;
    // The redraw request is made before the answer is checked, so a cancelled dialog also redraws
    // the windows, frame and curves.
    travail_.DemanderMiseAJour(demande::ToutesFenetres | demande::Cadre | demande::Courbes);
    if (!confirme || dialogue.selectedFiles().isEmpty()) return reponse;

    // An unmatched filter (-1) counts as type 0 and becomes the remembered type.
    type_ = std::max(0, dialogue.TypeChoisi());
    const choixfichier::NomConstruit construit = choixfichier::ConstruireNom(
        dialogue.selectedFiles().front(), dialogue.directory().absolutePath(),
        choixfichier::ExtensionDuType(ouvrir ? -1 : type_));
    // The compatible flag is set on every confirmed dialog, even when the name is refused just
    // below.
    travail_.fichierCompatible = type_ == choixfichier::TypeCompatible;
    int code = construit.code;
    // A code of 0 means ConstruireNom accepted the name. Opening also requires the file to exist.
    if (code == 0 && ouvrir && !QFileInfo(construit.nom).isFile())
        code = FichierTravail::ErreurFichierAbsent;
    if (code != 0) {
        // Opening passes the code as it is, while saving passes it negated.
        travail_.hote().Erreur(FichierTravail::MessageErreur(ouvrir ? code : -code));
        return reponse;
    }
    if (ouvrir) {
        reponse.parties = dialogue.Parties();
        // No part chosen: the reply keeps an empty name, the same as a cancel.
        if (reponse.parties == 0) return reponse;
    } else {
        travail_.options = dialogue.Options(travail_.options);
        // The description is cut to the allowed length again, whatever the field holds.
        reponse.description = choixfichier::DescriptionLimitee(dialogue.Description());
    }
    // Every earlier return leaves nom empty; only this path fills it.
    reponse.nom = construit.nom;
    return reponse;
}

ChoixOuverture DialoguesBureau::DemanderOuverture() {
    // The dialog proposes the current work file's name.
    const Reponse r = DemanderNomFichier(true, travail_.fichierCourant, QString());
    ChoixOuverture choix;
    choix.nom = r.nom;
    choix.parties = r.parties;
    return choix;
}

ChoixEnregistrement DialoguesBureau::DemanderEnregistrement(const QString& nomPropose,
                                                            const QString& description) {
    const Reponse r = DemanderNomFichier(false, nomPropose, description);
    ChoixEnregistrement choix;
    choix.nom = r.nom;
    choix.description = r.description;
    // Read from the work, where DemanderNomFichier sets it on a confirmed dialog.
    choix.compatible = travail_.fichierCompatible;
    return choix;
}

bool DialoguesBureau::ReglerExportTexte(ReglagesExportTexte& reglages) {
    DialogueExportTexte dialogue(parent_, travail_, reglages);
    return dialogue.exec() == QDialog::Accepted;
}

void DialoguesBureau::FichierUtilise(const QString& nom) {
    const QFileInfo fichier(nom);
    configuration_.dernierDossier = fichier.absolutePath();
    // The next dialog starts on the type of this file.
    const int type = choixfichier::TypePourExtension(QLatin1Char('.') + fichier.suffix());
    if (type >= 0) type_ = type;
    // Without a history list, only the folder and type are kept, and no signal is emitted.
    if (configuration_.historique) {
        // AjouterHistorique keeps the list within TailleHistorique entries and uses the absolute
        // path.
        choixfichier::AjouterHistorique(*configuration_.historique, fichier.absoluteFilePath(),
                                        Configuration::TailleHistorique);
        emit historiqueChange();
    }
}

} // namespace pelavorine
