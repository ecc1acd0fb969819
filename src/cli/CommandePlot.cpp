/*
 * Runs the plot subcommand through its own Executer. It prepares the work as run does, checks the
 * --curves names against the prepared work, then draws one window into a file and reports what was
 * drawn. Application gives a GUI application only to plot, and Agir refuses to draw without one.
 * The shown curves are changed in the work before the idle-time handling and the optional
 * calibration. The exported figure, the listed curves and the reported limits therefore all come
 * from the same window state.
 */
#include "cli/CommandePlot.h"

#include "core/windows/CommandesEchelles.h"

#include "cli/ContexteRun.h"
#include "cli/FinRun.h"
#include "cli/PreparationTravail.h"
#include "cli/SousCommandeTravail.h"
#include "cli/Verifications.h"
#include "cli/VuesConsole.h"
#include "core/calc/MoteurCalcul.h"
#include "core/store/Demandes.h"
#include "core/store/ListeVariables.h"
#include "core/store/TypeId.h"
#include "core/travail/Travail.h"
#include "core/windows/CommandesEchelles.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/Echelles.h"
#include "core/windows/Legende.h"
#include "dessin/ExportFigure.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace pelavorine::cli {

namespace {

// Used when --size is absent.
const QSize TailleParDefaut(1600, 900);

QSize Taille(const OptionsAnalysees& options) {
    const auto texte = options.Derniere(QStringLiteral("--size"));
    // --size has already passed LireTailleFigure in its check, so this parse gives a non-empty
    // size.
    return texte ? LireTailleFigure(*texte) : TailleParDefaut;
}

QString NomFormat(FormatFigure format) {
    switch (format) {
    case FormatFigure::Png:
        return QStringLiteral("png");
    case FormatFigure::Svg:
        return QStringLiteral("svg");
    case FormatFigure::Pdf:
        return QStringLiteral("pdf");
    case FormatFigure::Aucun:
        // Aucun, like any value not handled above, gives an empty name.
        break;
    }
    return {};
}

QStringList NomsDe(const QString& liste) {
    QStringList noms;
    // Spaces around names and empty entries are dropped, so " a, ,b " gives [a, b].
    for (const QString& n : liste.split(QLatin1Char(',')))
        if (!n.trimmed().isEmpty()) noms << n.trimmed();
    return noms;
}

// The slots of the curves named, as the curves page offers them (tables with a name, the
// time variable apart); the names that name none go to `inconnus`.
std::vector<int> CourbesNommees(const TableVariables& table, const QStringList& noms,
                                QStringList& inconnus) {
    std::vector<int> cases;
    for (const QString& nom : noms) {
        const int slot = table.IndexVariable(nom);
        // A slot of 0 or less means unknown. A variable the curves page would not offer is also
        // counted as unknown.
        if (slot > 0 && VariableAcceptee(table, slot, fenetreListe::SansCondition, 0))
            cases.push_back(slot);
        else
            inconnus << nom;
    }
    return cases;
}

// The window shows those curves and no other, each variable's window bit set as the curves
// page sets it; the page's validation asks for the axes and every window again.
void MontrerSeulement(Travail& travail, int fenetre, const std::vector<int>& courbes) {
    TableVariables& table = travail.Variables();
    // Every slot after the time variable up to the last is visited, so each unnamed variable loses
    // its bit for this window. The time slot itself is left unchanged.
    for (int slot = table.CaseTemps() + 1; slot <= table.DerniereCase(); ++slot)
        if (TypeId* v = table.Variable(slot))
            v->AfficherDans(fenetre,
                            std::find(courbes.begin(), courbes.end(), slot) != courbes.end());
    // The request stays pending until VuesConsole::Traiter handles it in Agir.
    travail.DemanderMiseAJour(demande::RedessinerAvecAxes);
}

} // namespace

QList<DefinitionOption> CommandePlot::OptionsDeRun() const {
    return SousCommandeTravail::OptionsRun();
}

QList<DefinitionOption> CommandePlot::Options() const {
    // Accepts only a value that LireTailleFigure turns into a non-empty size; the message gives
    // the minimum and maximum sizes.
    const Verification taille = [](const QString& valeur, QString& pourquoi) {
        if (!LireTailleFigure(valeur).isEmpty()) return true;
        pourquoi = tr("LARGEURxHAUTEUR, de %1x%2 à %3x%4")
                       .arg(TailleFigureMinimale.width())
                       .arg(TailleFigureMinimale.height())
                       .arg(TailleFigureMaximale.width())
                       .arg(TailleFigureMaximale.height());
        return false;
    };
    return {
        {QStringLiteral("--window"), tr("N"),
         verification::EntierEntre(1, TableFenetres::NbFenetres), false, tr("une seule fenêtre")},
        {QStringLiteral("--size"), tr("LxH"), taille, false, tr("une seule taille")},
        {QStringLiteral("--curves"), tr("NOM[,NOM...]"),
         [](const QString& valeur, QString& pourquoi) {
             if (!NomsDe(valeur).isEmpty()) return true;
             pourquoi = tr("au moins un nom de courbe");
             return false;
         },
         false, tr("une seule liste de courbes")},
        {QStringLiteral("--calibrate"), QString()},
        {QStringLiteral("--out"), tr("FIGURE"),
         verification::Extension(
             {QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("pdf")},
             tr("extension .png, .svg ou .pdf attendue")),
         false, tr("une seule figure"), true},
    };
}

std::unique_ptr<QCoreApplication> CommandePlot::Application(int& argc, char** argv) {
    // Only an argv[1] of exactly "plot" gets a GUI application; any other subcommand, or no
    // argument, gets a QCoreApplication.
    if (argc < 2 || std::strcmp(argv[1], "plot") != 0)
        return std::make_unique<QCoreApplication>(argc, argv);
    // No display is needed to draw into a file.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    return std::make_unique<QGuiApplication>(argc, argv);
}

int CommandePlot::Executer(const OptionsAnalysees& options, QTextStream& sortie) {
    const FinRun fin(options);
    ContexteRun contexte(fin.NomEnregistrement(), fin.Montrees());
    // Preparation records any error in contexte rather than returning it. In that case nothing is
    // drawn, but Terminer still runs.
    PreparationTravail(contexte).Preparer(options);
    AjoutsDocument ajouts;
    if (!contexte.erreur) {
        // The calculated curves exist only now: their names are checked once run's steps
        // are done.
        if (const auto liste = options.Derniere(QStringLiteral("--curves"))) {
            QStringList inconnus;
            CourbesNommees(contexte.travail.Variables(), NomsDe(*liste), inconnus);
            // Unknown names return status 2 before Agir and before Terminer, so nothing is saved
            // and no document is written.
            if (!inconnus.isEmpty()) {
                QTextStream(stderr)
                    << "pelavorine-cli : "
                    << tr("Courbe inconnue : %1").arg(inconnus.join(QStringLiteral(", "))) << "\n";
                return 2;
            }
        }
        Agir(contexte, options, ajouts);
    }
    return fin.Terminer(contexte, ajouts, sortie);
}

void CommandePlot::Agir(ContexteRun& contexte, const OptionsAnalysees& options,
                        AjoutsDocument& ajouts) {
    Travail& travail = contexte.travail;
    // Window 1 when --window is absent.
    const int numero =
        options.Derniere(QStringLiteral("--window")).value_or(QStringLiteral("1")).toInt();
    const QString chemin = *options.Derniere(QStringLiteral("--out"));
    const QSize taille = Taille(options);
    const auto echec = [&](const QString& message) {
        contexte.erreur = ErreurRun{0, 0, 0, message};
    };
    // Fails under a QCoreApplication, which Application gives for every argv[1] other than "plot".
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return echec(
            tr("plot demande l'application graphique (sans écran : plateforme offscreen)"));
    // A window number within range is still refused when that window has no data.
    if (!travail.TableDesFenetres().Donnees(numero))
        return echec(tr("La fenêtre n° %1 n'est pas ouverte").arg(numero));
    if (const auto liste = options.Derniere(QStringLiteral("--curves"))) {
        QStringList inconnus;
        // The names were already checked in Executer against the same work, so inconnus stays
        // empty here.
        MontrerSeulement(travail, numero,
                         CourbesNommees(travail.Variables(), NomsDe(*liste), inconnus));
    }
    // What the desk does when idle after the same steps: the axes follow their variables.
    VuesConsole::Traiter(travail);
    // "Calibrage global": both scales on the curves shown, as the desk's command sets them.
    if (options.Presente(QStringLiteral("--calibrate")))
        if (DonneesFenetre* f = travail.TableDesFenetres().Donnees(numero))
            echelles::CalibrageGlobal(*f, travail.Variables(),
                                      travail.TableDesFenetres().variableCourante, taille.width(),
                                      travail.Moteur().degres, travail.analyse.facteur);
    QString erreur;
    // ExporterFigure fills erreur on failure; the figure is drawn with default OptionsDessin.
    if (!ExporterFigure(travail, numero, taille, chemin, OptionsDessin{}, &erreur))
        return echec(erreur);

    QJsonArray courbes;
    QStringList noms;
    // The curves are read after the window was changed and drawn, so they are the ones in the
    // figure.
    for (int v : CourbesAffichees(numero, travail.Variables()))
        if (const TypeId* var = travail.Variables().Variable(v)) {
            courbes.append(var->Nom);
            noms << var->Nom;
        }
    const QString format = NomFormat(FormatDeFichier(chemin));
    QJsonObject& c = ajouts.champs;
    c.insert(QStringLiteral("path"), QFileInfo(chemin).absoluteFilePath());
    c.insert(QStringLiteral("format"), format);
    c.insert(QStringLiteral("window"), numero);
    c.insert(QStringLiteral("width"), taille.width());
    c.insert(QStringLiteral("height"), taille.height());
    c.insert(QStringLiteral("curves"), courbes);
    // The limits drawn: the scales' as the frame takes them.
    if (const DonneesFenetre* f = travail.TableDesFenetres().Donnees(numero)) {
        double xmin = f->echelleX.minimum, xmax = f->echelleX.maximum;
        double ymin = f->echelleY.minimum, ymax = f->echelleY.maximum;
        // BornerLimites works on local copies, so the window's scales keep their own limits while
        // the document reports the limits drawn.
        BornerLimites(xmin, xmax);
        BornerLimites(ymin, ymax);
        c.insert(QStringLiteral("xmin"), xmin);
        c.insert(QStringLiteral("xmax"), xmax);
        c.insert(QStringLiteral("ymin"), ymin);
        c.insert(QStringLiteral("ymax"), ymax);
    }
    // The format is shown in upper case, and "aucune" replaces an empty curve list.
    ajouts.texte = tr("Figure de la fenêtre n° %1 (%2 × %3, %4) : %5\n  Courbes : %6\n")
                       .arg(numero)
                       .arg(taille.width())
                       .arg(taille.height())
                       .arg(format.toUpper(), QFileInfo(chemin).absoluteFilePath(),
                            noms.isEmpty() ? tr("aucune") : noms.join(QStringLiteral(", ")));
}

} // namespace pelavorine::cli
