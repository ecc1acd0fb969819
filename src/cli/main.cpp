/*
 * Entry point of the command-line tool. It creates the application object that plot needs and sets
 * the application and organization names. It then drops the program name from the arguments and
 * passes the rest, with stdout and stderr streams, to the tool, whose result becomes the exit
 * status.
 */
#include "cli/CommandePlot.h"
#include "cli/Outil.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

int main(int argc, char* argv[]) {
    // plot draws, and needs a QGuiApplication.
    const auto application = pelavorine::cli::CommandePlot::Application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Pelavorine 2003"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quandrel"));
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    QTextStream sortie(stdout);
    QTextStream erreurs(stderr);
    return pelavorine::cli::Outil().Lancer(arguments, sortie, erreurs);
}
