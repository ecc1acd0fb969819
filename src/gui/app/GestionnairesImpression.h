#pragma once

#include "core/windows/ImpressionFenetres.h"
#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"

#include <QObject>
#include <QPrinter>
#include <optional>

class QWidget;

namespace pelavorine {

class Configuration;
class Travail;

// The desk's printer and the print options of the run, kept by the desk. Without any printer
// queue the printer writes a PDF file: a PDF file counts as a printer.
class ImprimanteBureau : public QObject {
    Q_OBJECT
public:
    explicit ImprimanteBureau(QObject* parent) : QObject(parent) {}

    // The desk's one (made at the first call).
    static ImprimanteBureau& De(QWidget& bureau);

    // With no queue, or a PDF printer whose file is not chosen yet: a PDF file in the work's
    // folder, named as the work with ".pdf" (or "pelavorine.pdf" in the working folder), or
    // "-2", "-3"… after the name when that file exists.
    void Preparer(const Travail& travail);
    // The working folder of the settings, once the desk has given them.
    const Configuration* configuration = nullptr;

    QPrinter imprimante{QPrinter::HighResolution};
    // The options of the run; empty until the first opening after a new work.
    std::optional<OptionsImpression> options;
    bool fichierChoisi = false; // the user chose the PDF file
};

// "&Imprimer": the print dialog over the desk's printer; after it the windows are redrawn.
// "&Configurer Imprimante" chooses the printer or the PDF file.
class GestionnairesImpression : public GroupeCommandes {
public:
    explicit GestionnairesImpression(const ContexteCommandes& contexte) : contexte_(contexte) {}
    void Installer(TableCommandes& table) override;

    // The printer set-up dialog on the desk's printer.
    static void ConfigurerImprimante(QWidget& bureau, const Travail& travail);

private:
    void Imprimer();
    ContexteCommandes contexte_;
};

} // namespace pelavorine
