// One screen of the spreadsheet's grid painted: 40 rows × 20 columns of a work of 65535
// points, scrolled far down, headers included, each value formatted with its unit when the
// view asks for it. The baseline is a plain QTableView of the same size, font and column
// widths over a model that only hands back the same texts, formatted beforehand. Both are
// repeated, their repetitions interleaved so that a change of the machine's load falls on both
// alike; the ratio of the medians is printed after the runs.
#include "core/store/Genres.h"
#include "core/store/TableVariables.h"
#include "core/tableur/ModeleTableur.h"
#include "core/tableur/Tableur.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"
#include "gui/tableur/GrilleTableur.h"

#include "RapportTemps.h"

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTableView>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace pelavorine;

constexpr int kPoints = 65535;
constexpr int kColonnes = 20;
constexpr int kLignes = 40;
constexpr int kPremierPoint = 60001; // the first point shown

// The grid's texts, formatted once for the rows shown; nothing else is asked for.
class ModeleTextes : public QAbstractTableModel {
public:
    ModeleTextes(const QAbstractItemModel& source, int premiere, int nombre) : premiere_(premiere) {
        for (int c = 0; c < kColonnes; ++c)
            entetes_ << source.headerData(c, Qt::Horizontal).toString();
        textes_.resize(static_cast<std::size_t>(nombre) * kColonnes);
        for (int r = 0; r < nombre; ++r)
            for (int c = 0; c < kColonnes; ++c)
                textes_[static_cast<std::size_t>(r * kColonnes + c)] =
                    source.index(premiere + r, c).data().toString();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : kPoints;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : kColonnes;
    }
    QVariant data(const QModelIndex& i, int role) const override {
        if (role != Qt::DisplayRole) return {};
        const int r = i.row() - premiere_;
        if (r < 0 || r * kColonnes >= static_cast<int>(textes_.size())) return QString();
        return textes_[static_cast<std::size_t>(r * kColonnes + i.column())];
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return o == Qt::Horizontal ? QVariant(entetes_.value(section)) : QVariant(section + 1);
    }

private:
    int premiere_;
    QStringList entetes_;
    std::vector<QString> textes_;
};

struct Banc {
    HoteScripte hote;
    Travail travail{hote};
    Tableur tableur{travail};
    std::unique_ptr<GrilleTableur> grille;
    std::unique_ptr<ModeleTextes> textes;
    std::unique_ptr<QTableView> reference;
    QImage image;

    Banc() {
        TableVariables& table = travail.Variables();
        table.ChangerNbPoints(kPoints, true);
        // Values of every magnitude, some of them with units and prefixes.
        const char* unites[] = {"V", "A", "s", "", "m"};
        for (int c = 0; c < kColonnes; ++c) {
            const int slot =
                table.CreerVariable(QStringLiteral("V%1").arg(c), kPoints, genre::Acquise);
            TypeId& v = *table.Variable(slot);
            v.Unite = QString::fromLatin1(unites[c % 5]);
            const double echelle = std::pow(10.0, c % 7 - 3);
            for (int i = 1; i <= kPoints; ++i)
                v.EcrirePoint(i, echelle * std::sin(0.001 * i * (c + 1)) * (1 + 0.37 * c));
            v.CalculerStatistiques();
            tableur.Ajouter(v.Nom);
        }
        grille = std::make_unique<GrilleTableur>(tableur);
        textes = std::make_unique<ModeleTextes>(grille->Modele(), kPremierPoint - 1, kLignes + 2);
        reference = std::make_unique<QTableView>();
        reference->setModel(textes.get());
        reference->setFont(grille->font());
        reference->setWordWrap(false);
        reference->horizontalHeader()->setDefaultSectionSize(grille->LargeurColonne());
        reference->horizontalHeader()->setMinimumHeight(
            grille->horizontalHeader()->minimumHeight());
        reference->verticalHeader()->setFixedWidth(grille->verticalHeader()->width());
        reference->verticalHeader()->setDefaultSectionSize(
            grille->verticalHeader()->defaultSectionSize());
        reference->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

        // One screen: 40 rows and 20 columns, both views the same size.
        grille->resize(100, 100);
        grille->show();
        QApplication::processEvents();
        const int largeur = grille->verticalHeader()->width() +
                            kColonnes * grille->LargeurColonne() + 2 * grille->frameWidth();
        const int hauteur = grille->horizontalHeader()->height() +
                            kLignes * grille->verticalHeader()->defaultSectionSize() +
                            2 * grille->frameWidth();
        for (QTableView* vue : {static_cast<QTableView*>(grille.get()), reference.get()}) {
            vue->resize(largeur, hauteur);
            vue->show();
        }
        QApplication::processEvents();
        for (QTableView* vue : {static_cast<QTableView*>(grille.get()), reference.get()})
            vue->scrollTo(vue->model()->index(kPremierPoint - 1, 0),
                          QAbstractItemView::PositionAtTop);
        QApplication::processEvents();
        image = QImage(grille->size(), QImage::Format_ARGB32_Premultiplied);
    }

    void Peindre(QTableView& vue) {
        image.fill(Qt::white);
        vue.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
};

// Made by main and gone before the application.
Banc* leBanc = nullptr;

Banc& LeBanc() {
    return *leBanc;
}

void Grille(benchmark::State& state) {
    Banc& b = LeBanc();
    for (auto _ : state)
        b.Peindre(*b.grille);
}

void Reference(benchmark::State& state) {
    Banc& b = LeBanc();
    for (auto _ : state)
        b.Peindre(*b.reference);
}

constexpr int kRepetitions = 15;
BENCHMARK(Grille)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly();
BENCHMARK(Reference)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    InitialiserEntrelace(argc, argv);
    auto banc = std::make_unique<Banc>();
    leBanc = banc.get();
    // The views show what they should before anything is measured.
    Banc& b = *banc;
    for (QTableView* vue : {static_cast<QTableView*>(b.grille.get()), b.reference.get()}) {
        const QModelIndex haut = vue->indexAt(QPoint(1, 1));
        const QModelIndex bas = vue->indexAt(vue->viewport()->rect().bottomRight());
        std::printf("%s : points %d à %d, %d colonnes, premier texte « %s »\n",
                    vue == b.grille.get() ? "Grille" : "Référence", haut.row() + 1, bas.row() + 1,
                    bas.column() + 1, qPrintable(haut.data().toString()));
    }
    RapportTemps rapport(true);
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();
    const double g = rapport.temps["Grille"], r = rapport.temps["Reference"];
    if (g <= 0 || r <= 0) return 0;
    std::printf("Médianes : grille du tableur %.3f ms ; vue de textes préparés %.3f ms ; rapport "
                "%.2f (budget 1.5)\n",
                g, r, g / r);
    return 0;
}
