// "Coller comme nouvelles variables" of a block of 10000 rows × 5 columns as a spreadsheet
// program puts it on the clipboard (a names line, then tab-separated values), through the
// text-table reader into five variables shown as the sheet's columns, against cutting the same
// text into lines and fields and reading each field with std::from_chars into five arrays (the
// least any paste must do). Each is repeated, the repetitions of both interleaved in a random
// order so that a change of the machine's load falls on both alike; the ratio of the medians
// is printed after the runs.
#include "core/tableur/Tableur.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include "RapportTemps.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

using namespace pelavorine;

constexpr int kLignes = 10000;
constexpr int kColonnes = 5;

double Valeur(int i, int k) {
    return std::sin(i * 0.001 * (k + 1)) * std::pow(10.0, k - 2) + 0.125 * k;
}

// The block, with the value texts a spreadsheet program copies (up to 15 digits).
QString Bloc() {
    QString texte = QStringLiteral("A\tB\tC\tD\tE\n");
    for (int i = 1; i <= kLignes; ++i) {
        for (int k = 0; k < kColonnes; ++k) {
            if (k > 0) texte += QLatin1Char('\t');
            texte += QString::number(Valeur(i, k), 'g', 15);
        }
        texte += QLatin1Char('\n');
    }
    return texte;
}

const QString& LeBloc() {
    static const QString bloc = Bloc();
    return bloc;
}

void Programme(benchmark::State& state) {
    HoteScripte hote;
    Travail travail{hote};
    Tableur tableur{travail};
    const QString& bloc = LeBloc();
    for (auto _ : state)
        if (!tableur.CollerNouvellesVariables(bloc)) state.SkipWithError("rien n'a été collé");
    const TableVariables& table = travail.Variables();
    const TypeId* e = table.Variable(table.IndexVariable(QStringLiteral("E")));
    if (!e || e->NbPoints != kLignes || tableur.NbColonnes() != kColonnes ||
        std::fabs(e->LirePoint(kLignes) - Valeur(kLignes, 4)) > 1e-12)
        state.SkipWithError("les valeurs collées ne sont pas celles du bloc");
    state.SetItemsProcessed(state.iterations() * kLignes * kColonnes);
}

void Direct(benchmark::State& state) {
    const QString& bloc = LeBloc();
    std::vector<std::vector<double>> colonnes(kColonnes);
    for (auto _ : state) {
        const QByteArray octets = bloc.toUtf8();
        const std::string_view texte(octets.constData(), static_cast<std::size_t>(octets.size()));
        for (auto& c : colonnes) {
            c.clear();
            c.reserve(kLignes);
        }
        std::size_t debut = texte.find('\n') + 1; // the names line
        while (debut < texte.size()) {
            std::size_t fin = texte.find('\n', debut);
            if (fin == std::string_view::npos) fin = texte.size();
            const std::string_view ligne = texte.substr(debut, fin - debut);
            std::size_t champ = 0;
            for (int k = 0; k < kColonnes && champ <= ligne.size(); ++k) {
                std::size_t tab = ligne.find('\t', champ);
                if (tab == std::string_view::npos) tab = ligne.size();
                double x = 0;
                std::from_chars(ligne.data() + champ, ligne.data() + tab, x);
                colonnes[static_cast<std::size_t>(k)].push_back(x);
                champ = tab + 1;
            }
            debut = fin + 1;
        }
        benchmark::DoNotOptimize(colonnes.data());
    }
    if (colonnes[4].size() != kLignes || std::fabs(colonnes[4].back() - Valeur(kLignes, 4)) > 1e-12)
        state.SkipWithError("les valeurs lues ne sont pas celles du bloc");
    state.SetItemsProcessed(state.iterations() * kLignes * kColonnes);
}

} // namespace

constexpr int kRepetitions = 15;
BENCHMARK(Programme)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly();
BENCHMARK(Direct)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly();

int main(int argc, char** argv) {
    InitialiserEntrelace(argc, argv);
    RapportTemps rapport(true);
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();
    const double p = rapport.temps["Programme"], d = rapport.temps["Direct"];
    if (p <= 0 || d <= 0) return 0;
    std::printf("Médianes : coller comme nouvelles variables %.2f ms ; découpage et from_chars "
                "%.2f ms ; rapport %.2f (budget 3)\n",
                p, d, p / d);
    return 0;
}
