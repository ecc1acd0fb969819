#pragma once

#include <pelavorine/interface.h>

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace pelavorine {

class CoucheInterface;

// The interface test without its window: the ports it shows, the test waveforms sent to the
// analog outputs and their emission, the inputs read live, and what closing puts back (port
// directions, differential mode, outputs at 0 V).
class TestCarte {
public:
    enum Forme : int { Sinusoide, Creneau, Rampe };
    enum Frequence : int { Hz100, Hz10, Hz1 };
    // The three lists of the window; they outlive a closing, not a reset of the work.
    struct Choix {
        int forme1 = Sinusoide;
        int forme2 = Creneau;
        int frequence = Hz100;
    };
    // A logic port of the window (numero 0: none).
    struct Port {
        int numero = 0;
        QString nom;
        bool programmable = false; // its direction can be chosen
    };
    struct Lecture {
        int entree = 0;
        int brut = 0;
        double volts = 0;
    };
    using Limites = std::pair<double, double>; // minimum, maximum (V)

    static QStringList Formes();
    static QStringList Frequences();
    // The waveform period (µs) and the refresh divider of the inputs.
    static double PeriodeSignal(int frequence);
    static int Diviseur(int frequence);
    // One waveform period of 100 samples per output, spread over the outputs.
    static double PeriodeEchantillon(int frequence, int nbSorties);
    // The scan ring of the outputs alone.
    static std::array<std::uint8_t, PELAVORINE_TAILLE_ANNEAU> Anneau(int nbSorties);
    // The 100 × nbSorties sample voltages, outputs interleaved (output 2 on the even
    // samples); each output on its own range.
    static std::vector<double> Tensions(const Choix& choix, int nbSorties,
                                        const std::array<Limites, 2>& limites);
    // "#0.###": three decimals at most, no trailing zero.
    static QString TexteVolts(double volts);
    static QString TexteHexa(int octet); // "$" and two hexadecimal digits
    // A port value as typed: decimal or "$" hexadecimal, 0..255.
    static std::optional<int> LireOctet(const QString& texte);
    // "Test de la carte : " and the system name, 39 characters in all.
    static QString Titre(const QString& nomSysteme);
    // The window's scale on that screen, between 0.8 and 1.2.
    static double Echelle(int largeur, int hauteur);

    explicit TestCarte(CoucheInterface& couche);

    int NbSorties() const;
    // The analog inputs from the descriptor's first to its last (they follow the differential
    // mode).
    int PremiereEntree() const;
    int DerniereEntree() const;
    QString NomEntree(int entree) const;
    QString NomSortie(int sortie) const; // sortie from 1
    // The calibre labels of input 1.
    QStringList Calibres() const;
    void ChoisirCalibre(int calibre);
    int Calibre() const { return calibre_; }
    bool DifferentielPossible() const;
    void FixerDifferentiel(bool differentiel);
    std::vector<Lecture> LireEntrees() const;

    // The first two usable ports the library names; only one while the sensor identification
    // holds the other.
    std::array<Port, 2> ChoisirPorts(bool identificationEnCours) const;
    // The directions of the window's ports as found, put back by Fermer.
    void NoterSens(const std::array<Port, 2>& ports);
    void ProgrammerSens(int port, bool sortie);
    int LirePort(int port) const;
    void EcrirePort(int port, int octet);

    const Choix& Choisi() const { return choix_; }
    void FixerChoix(const Choix& choix);
    const std::vector<std::int16_t>& Tampon() const { return tampon_; }
    double PeriodeEchantillonCourante() const { return periodeEchantillon_; }
    // One waveform period on every output (blocks while the library emits).
    void Emettre();
    // Advances the cycle counter; true when the inputs are due for a refresh.
    bool AvancerCycle();

    // Port directions and differential mode as they were, every output at 0 V.
    void Fermer(bool differentielParametres);

private:
    void CalculerSignaux();

    CoucheInterface& couche_;
    Choix choix_;
    int calibre_ = 1;
    double periodeEchantillon_ = 0;
    int diviseur_ = 1;
    int compteur_ = 0;
    std::array<std::uint8_t, PELAVORINE_TAILLE_ANNEAU> anneau_{};
    std::vector<std::int16_t> tampon_;
    std::vector<std::pair<int, int>> sensInitial_; // port, direction found
};

} // namespace pelavorine
