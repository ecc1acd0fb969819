#pragma once

#include "core/tableur/Tableur.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPaintDevice;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace pelavorine {

// "Impression des variables": the part of the spreadsheet to print (" Totalité" or
// " Sélection"), the number of copies, the page count that part takes; "Imprimer" prints it
// on the printer and closes the dialog.
class DialogueImpressionTableur : public QDialog {
    Q_OBJECT
public:
    DialogueImpressionTableur(Tableur& tableur, const PlageTableur& selection,
                              QWidget* parent = nullptr);
    ~DialogueImpressionTableur() override;

    // The pages the part takes on the printer (on that surface), 0 when it holds nothing.
    static int NbPages(Tableur& tableur, const PlageTableur& plage, bool totalite);
    static int NbPages(Tableur& tableur, const PlageTableur& plage, bool totalite,
                       const QPaintDevice& surface);

    QRadioButton* Totalite() const { return totalite_; }
    QRadioButton* Selection() const { return selection_; }
    QSpinBox* Copies() const { return copies_; }
    QLabel* LibellePages() const { return pages_; }
    QPushButton* BoutonImprimer() const { return imprimer_; }

    // Prints the part chosen on that printer, the copies asked for; false after the error
    // box when the printer fails.
    bool Imprimer(QPrinter& imprimante);

private:
    void Actualiser();

    Tableur& tableur_;
    PlageTableur selection_plage_;
    std::unique_ptr<QPrinter> imprimante_; // the program's printer
    QRadioButton* totalite_;
    QRadioButton* selection_;
    QSpinBox* copies_;
    QLabel* pages_;
    QPushButton* imprimer_;
};

} // namespace pelavorine
