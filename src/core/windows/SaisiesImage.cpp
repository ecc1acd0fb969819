/*
 * Checks the image window's dialog fields. The two numeric fields share one parser that trims the
 * text, accepts a comma as the decimal separator, and rejects zero, negative and non-finite
 * values. The time-name check tests length and syntax first, then whether an existing variable of
 * that name is a time variable. Each check returns an empty text on success and a translated
 * message otherwise.
 */
#include "core/windows/SaisiesImage.h"

#include "core/store/Genres.h"
#include "core/store/Nombres.h"
#include "core/store/TableVariables.h"
#include "core/windows/ImageFenetre.h"

#include <QCoreApplication>
#include <cmath>

namespace pelavorine::saisiesimage {

namespace {

QString Tr(const char* texte) {
    return QCoreApplication::translate("SaisiesImage", texte);
}

// A finite number above zero, or nothing.
bool LirePositif(const QString& texte, double& valeur) {
    QString t = texte.trimmed();
    // Replacing ',' with '.' lets "2,5" read as 2.5.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const Lecture l = LireNombreSimple(t);
    if (!l.correct || !std::isfinite(l.valeur) || l.valeur <= 0) return false;
    // valeur is written only on success, so a rejected entry leaves the caller's value untouched.
    valeur = l.valeur;
    return true;
}

} // namespace

QString LireValeurEtalon(const QString& texte, double& valeur) {
    if (LirePositif(texte, valeur)) return {};
    return Tr("La valeur de l'étalon doit être un nombre supérieur à zéro.");
}

QString LireIncrement(const QString& texte, double& incrementMs) {
    if (LirePositif(texte, incrementMs)) return {};
    return Tr("L'incrément doit être un nombre de millisecondes supérieur à zéro.");
}

QString LireNomTemps(const TableVariables& table, const QString& texte, QString& nom) {
    const QString brut = texte.trimmed();
    if (brut.size() > ImageFenetre::LongueurNomTemps || !table.NomValide(brut))
        return Tr("Nom de variable incorrect : 12 caractères au plus, commençant par une "
                  "lettre.");
    const TypeId* v = table.Variable(table.IndexVariable(brut));
    if (v && !(v->Genre & genre::Temps))
        return Tr("%1 n'est pas une variable temporelle : choisir un autre nom.").arg(v->Nom);
    nom = v ? v->Nom : brut; // the spelling typed, as the store keeps it
    return {};
}

} // namespace pelavorine::saisiesimage
