// Writes a video of the tests' kind or the example's ball, e.g. the example of data/examples:
//   pelavorine-generer-video --balle --taille 640x360 --images 50 balle.mp4
#include "generateur/GenerateurVideo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCommandLineParser ligne;
    ligne.setApplicationDescription(
        QStringLiteral("Écrit une vidéo dont chaque image porte son numéro, ou une balle lancée."));
    ligne.addHelpOption();
    ligne.addOptions({
        {QStringLiteral("balle"), QStringLiteral("Une balle lancée, avec une règle de 1 m.")},
        {QStringLiteral("taille"), QStringLiteral("Largeur x hauteur (paires)."),
         QStringLiteral("LxH"), QStringLiteral("320x240")},
        {QStringLiteral("images"), QStringLiteral("Nombre d'images."), QStringLiteral("n"),
         QStringLiteral("50")},
        {QStringLiteral("ips"), QStringLiteral("Images par seconde."), QStringLiteral("n"),
         QStringLiteral("25")},
        {QStringLiteral("cles"), QStringLiteral("Une image clé toutes les n images."),
         QStringLiteral("n"), QStringLiteral("25")},
        {QStringLiteral("codec"), QStringLiteral("Encodeur de libavcodec (libx264 par défaut)."),
         QStringLiteral("nom")},
    });
    ligne.addPositionalArgument(QStringLiteral("fichier"),
                                QStringLiteral("La vidéo à écrire (.mp4, .mkv, .avi...)."));
    // Handles --help and malformed options itself, exiting the program.
    ligne.process(application);
    QTextStream erreur(stderr);
    // Exit codes: 2 for usage, 1 when generation fails, 0 on success.
    if (ligne.positionalArguments().size() != 1) {
        erreur << "Un seul fichier de sortie attendu\n";
        return 2;
    }
    pelavorine::ParametresVideo v;
    // "640x360" gives two parts; a missing or non-numeric part becomes 0, which GenererVideo
    // rejects as too small.
    const QStringList taille = ligne.value(QStringLiteral("taille")).split(QLatin1Char('x'));
    v.largeur = taille.value(0).toInt();
    v.hauteur = taille.value(1).toInt();
    // A non-numeric count becomes 0 and is rejected as below 1.
    v.nbImages = ligne.value(QStringLiteral("images")).toInt();
    v.imagesParSeconde = ligne.value(QStringLiteral("ips")).toInt();
    v.intervalleCles = ligne.value(QStringLiteral("cles")).toInt();
    // Without --codec the value is empty, selecting libx264 or else MPEG-4.
    v.codec = ligne.value(QStringLiteral("codec"));
    if (ligne.isSet(QStringLiteral("balle"))) v.contenu = pelavorine::ContenuVideo::Balle;
    const QString probleme = pelavorine::GenererVideo(ligne.positionalArguments().first(), v);
    if (!probleme.isEmpty()) {
        erreur << probleme << '\n';
        return 1;
    }
    // EncodeurVideo looks the encoder up again from the same parameters, so it names the one
    // GenererVideo used.
    QTextStream(stdout) << "Encodeur : " << pelavorine::EncodeurVideo(v) << '\n';
    return 0;
}
