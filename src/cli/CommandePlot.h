#pragma once

#include "cli/AjoutsDocument.h"
#include "cli/SousCommande.h"

#include <QCoreApplication>
#include <memory>

namespace pelavorine::cli {

struct ContexteRun;

// "pelavorine-cli plot": after run's steps, draws curve window --window N (1 by default) of
// the work as the desk shows it — frame, curves, legend, arrows and comments — at --size
// (1600x900 by default) into --out, a PNG, SVG or PDF file chosen by its extension. --curves
// first makes the variables named the window's curves, as the curves page of the parameters
// form does; the change requests pending are then handled as the desk does when idle, so the
// window's axes are resolved as on the desk. Adds the file, its format, its size, the
// curves drawn and the limits drawn to run's document.
class CommandePlot : public SousCommande {
    Q_DECLARE_TR_FUNCTIONS(CommandePlot)

public:
    QString Nom() const override { return QStringLiteral("plot"); }
    Fichier PlaceFichier() const override { return Fichier::Facultatif; }
    QList<DefinitionOption> Options() const override;
    QList<DefinitionOption> OptionsDeRun() const override;
    // run's steps, then the figure; a --curves name that names no curve once the work is
    // prepared is a usage error (status 2, nothing saved, no document).
    int Executer(const OptionsAnalysees& options, QTextStream& sortie) override;

    // The application the tool runs in: drawing needs fonts, so plot gets a QGuiApplication
    // (on the offscreen platform unless QT_QPA_PLATFORM says otherwise); every other
    // subcommand a QCoreApplication.
    static std::unique_ptr<QCoreApplication> Application(int& argc, char** argv);

private:
    void Agir(ContexteRun& contexte, const OptionsAnalysees& options, AjoutsDocument& ajouts);
};

} // namespace pelavorine::cli
