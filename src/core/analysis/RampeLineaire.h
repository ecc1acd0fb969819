#pragma once

#include "core/analysis/Traitements.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace pelavorine {

class Hote;
class MotDemandes;
class TableVariables;
struct EnregistrementTraitement;

// The rules of "Rampe linéaire" without widgets: a variable of the time base's N points
// A, A + d, A + 2d…, its unit and its windows. "Valeur initiale" A, "Valeur finale" Z and
// "Incrément" d are linked through N: d = (Z − A)/(N − 1). The values live in the work's
// EnregistrementTraitement, so that the form reopens on them.
class RampeLineaire {
    Q_DECLARE_TR_FUNCTIONS(RampeLineaire)

public:
    static constexpr int NbFenetres = 8; // the check group " 1   2 … 8"

    RampeLineaire(TableVariables& table, Hote& hote, MotDemandes& demandes,
                  EnregistrementTraitement& enregistrement, bool& modifie);

    static QString Legende();             // " Créer une rampe linéaire"
    static QString MessageNomIncorrect(); // "Nom incorrect ou création impossible"
    // A first value, last value or step whose ramp leaves the finite numbers.
    static QString MessageDepassement(); // "Dépassement de capacité de calcul"
    // The "Unité" list: no unit, then the known units, each after a blank; " V" preselected.
    static QStringList Unites();
    static QString UniteParDefaut(); // " V"

    // Opening: the increment follows the values over the current point count.
    void Ouvrir();
    int NbPoints() const; // N, the time base's point count
    // Editing A or Z sets d := (Z − A)/(N − 1); editing d sets Z := (N − 1) d + A.
    void FixerInitiale(double a);
    void FixerFinale(double z);
    void FixerIncrement(double d);
    double Initiale() const;
    double Finale() const;
    double Increment() const;

    // Ok with the record's name, unit and windows: an existing variable of at least N points
    // of capacity is reused (never one of the fixed variables), otherwise a stored variable of
    // N points is made; its points, unit and windows are set. An empty name, or one that
    // cannot be made, shows MessageNomIncorrect() and the form comes back.
    IssueTraitement Ok();

private:
    void Relier(); // d from A and Z

    TableVariables& table_;
    Hote& hote_;
    MotDemandes& demandes_;
    EnregistrementTraitement& enregistrement_;
    bool& modifie_;
};

} // namespace pelavorine
