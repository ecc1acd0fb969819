#pragma once

#include "core/windows/ImpressionFenetres.h"

#include <QDialog>
#include <QImage>
#include <QSize>

class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace pelavorine {

class Configuration;
class Travail;

// The print dialog: the options (" Noir et Blanc", the grids, the titles, the numbers), the
// parts to print, the windows, the copies and the orientation; "Imprimer" prints on the
// desk's printer, "Aperçu" shows the pages, "Configurer" chooses the printer or the PDF file,
// "Défaut" keeps the options as the settings' defaults.
class TDialogueImpressionGraphique : public QDialog {
    Q_OBJECT
public:
    // `ecran`: the desk's client area; `imprimante`: the desk's printer (kept by the caller).
    TDialogueImpressionGraphique(Travail& travail, Configuration& configuration,
                                 QPrinter& imprimante, const OptionsImpression& options,
                                 QSize ecran, QWidget* parent = nullptr);
    ~TDialogueImpressionGraphique() override;

    // " IMPRIMANTE : " and the printer's name, or the PDF file's name when it prints to a file.
    static QString Legende(const QPrinter& imprimante);

    OptionsImpression Options() const;

    // Prints the document with the options shown; false after the error box.
    bool Imprimer();
    // The preview: on (page 1 rendered) or off; another page.
    void MontrerApercu(bool oui);
    void AllerPage(int page);
    int PageApercu() const { return pageApercu_; }
    int TotalApercu() const { return totalApercu_; }
    const QImage& ImageApercu() const { return image_; }
    // "Configurer" chose another PDF file: the desk keeps it rather than its default name.
    bool FichierChoisi() const { return fichierChoisi_; }
    // "Défaut" without its question: the five option bits go to the settings.
    void EnregistrerDefauts();

    QCheckBox* CaseNoirBlanc() const { return noirBlanc_; }
    QCheckBox* CaseGrille() const { return grille_; }
    QCheckBox* CaseTitreGeneral() const { return titreGeneral_; }
    QCheckBox* CaseTitreFenetre() const { return titreFenetre_; }
    QCheckBox* CaseNumeroFenetre() const { return numeroFenetre_; }
    QCheckBox* CaseCourbes() const { return courbes_; }
    QCheckBox* CaseCalculs() const { return calculs_; }
    QCheckBox* CaseParametrage() const { return parametrage_; }
    QCheckBox* CaseNotes() const { return notes_; }
    QComboBox* FenetresListe() const { return fenetres_; }
    QSpinBox* Copies() const { return copies_; }
    QRadioButton* Paysage() const { return paysage_; }
    QLabel* LibellePage() const { return libellePage_; }

protected:
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    void Configurer();
    void AfficherPage();

    Travail& travail_;
    Configuration& configuration_;
    QPrinter& imprimante_;
    QSize ecran_;
    QWidget* reglages_;
    QWidget* panneauApercu_;
    QCheckBox* noirBlanc_;
    QCheckBox* grille_;
    QCheckBox* titreGeneral_;
    QCheckBox* titreFenetre_;
    QCheckBox* numeroFenetre_;
    QCheckBox* courbes_;
    QCheckBox* calculs_;
    QCheckBox* parametrage_;
    QCheckBox* notes_;
    QComboBox* fenetres_;
    QSpinBox* copies_;
    QRadioButton* portrait_;
    QRadioButton* paysage_;
    QLabel* vue_;
    QLabel* libellePage_;
    QImage image_;
    int pageApercu_ = 0;
    int totalApercu_ = 0;
    bool fichierChoisi_ = false;
};

} // namespace pelavorine
