#include "TravailDeTest.h"

#include "core/calc/ErreursCalcul.h"
#include "core/calc/MoteurCalcul.h"

#include <cmath>
#include <cstring>

using namespace pelavorine;

// A line runs by blocks of points where it can; each run here is compared, bit for bit, with
// the same line run point by point: values, point count, error code and column, and where
// an interruption stops it.
class EvaluationBlocsTest : public TravailDeTest {
protected:
    static constexpr int N = 1000;
    MoteurCalcul moteur{table, hote};

    struct Issue {
        MoteurCalcul::Resultat resultat;
        int nbPoints = 0;
        std::vector<double> valeurs;
    };

    void SetUp() override {
        table.FixerNbPoint(N);
        table.CreerBaseDeTemps(0.0001);
        const int u = table.CreerVariable("U", N, genre::Acquise);
        const int v = table.CreerVariable("V", N, genre::Acquise);
        const int w = table.CreerVariable("W", N, genre::Acquise);
        for (int i = 1; i <= N; ++i) {
            Var(u).EcrirePoint(i, 50 * std::sin(i * 0.37) + (i % 7 == 0 ? 0.0 : 0.25));
            Var(v).EcrirePoint(i, 3 * std::cos(i * 0.11));
            Var(w).EcrirePoint(i, i);
        }
        // Values the arithmetic treats apart, past the first block.
        Var(u).EcrirePoint(500, 0.0);
        Var(u).EcrirePoint(600, 1e300);
        Var(u).EcrirePoint(601, -1e300);
        Var(u).EcrirePoint(700, -0.0);
        Var(w).EcrirePoint(800, 1e300);
        Var(w).EcrirePoint(850, 1.5e308); // a sum overflows the double
        Var(w).EcrirePoint(900, -100);
        for (const char* nom : {"U", "V", "W"})
            Var(nom).NbPoints = N;
        ASSERT_EQ(moteur.EvaluerFormule("R=1000").code, 0);
    }

    // The line's target starts afresh: made again by the line, or, when it is the short
    // table C, emptied.
    Issue Executer(const char* ligne, bool blocs) {
        const QString nom = QString::fromUtf8(ligne).section(QLatin1Char('='), 0, 0).trimmed();
        if (TypeId* c = table.Variable(table.IndexVariable(nom)); c && nom == "C") {
            for (int i = 0; i <= c->Capacite(); ++i)
                c->EcrirePoint(i, 0.0);
            c->NbPoints = 0;
        } else if (c) {
            table.SupprimerVariable(nom);
        }
        moteur.blocs = blocs;
        hote.appelsInterruption = 0;
        Issue issue;
        issue.resultat = moteur.EvaluerFormule(QString::fromUtf8(ligne));
        if (const TypeId* y = table.Variable(table.IndexVariable(nom))) {
            issue.nbPoints = y->NbPoints;
            for (int i = 0; i <= std::max(y->NbPoints, 1); ++i)
                issue.valeurs.push_back(y->LirePoint(i));
        }
        return issue;
    }

    void Comparer(const char* ligne) {
        const Issue blocs = Executer(ligne, true);
        const Issue points = Executer(ligne, false);
        EXPECT_EQ(blocs.resultat.code, points.resultat.code) << ligne;
        EXPECT_EQ(blocs.resultat.colonne, points.resultat.colonne) << ligne;
        EXPECT_EQ(blocs.resultat.cible == 1, points.resultat.cible == 1) << ligne;
        EXPECT_EQ(blocs.nbPoints, points.nbPoints) << ligne;
        ASSERT_EQ(blocs.valeurs.size(), points.valeurs.size()) << ligne;
        for (std::size_t i = 0; i < blocs.valeurs.size(); ++i)
            ASSERT_EQ(std::memcmp(&blocs.valeurs[i], &points.valeurs[i], sizeof(double)), 0)
                << ligne << " point " << i << ": " << blocs.valeurs[i] << " against "
                << points.valeurs[i];
    }
};

TEST_F(EvaluationBlocsTest, LinesGiveTheValuesOfThePointByPointRun) {
    for (const char* ligne : {"Y=U*R/(R+V)",
                              "Y=SQRT(ABS(U))+1",
                              "Y=SIN(2*PI*50*T)*U",
                              "Y=EXP(-T/0.01)*5",
                              "Y=LN(ABS(U)+1)-LOG(R)",
                              "Y=SI(U>0,U,-U)",
                              "Y=U^2+V^2",
                              "Y=(U-V)/(U+V+10)",
                              "Y=COS(T*100)+SIN(T*100)",
                              "Y=U^3",
                              "Y=ABS(U)^0.5",
                              "Y=-U",
                              "Y=1/U",
                              "Y=U/0",
                              "Y=U<V",
                              "Y=U>=V",
                              "Y=U<=V+1",
                              "Y=U>V",
                              "Y=SQR(U)",
                              "Y=U*1e300",
                              "Y=U-1e300",
                              "Y=2^-U",
                              "Y=W^-1",
                              "Y=W+W",
                              "Y=-W-W",
                              "Y=W*W",
                              "Y=EXP(-ABS(U))",
                              "Y=T*0+R",
                              "Y=U*(2*PI*50)",
                              "Y=EXP(LN(R))*U"})
        Comparer(ligne);
}

TEST_F(EvaluationBlocsTest, AnAngleInDegrees) {
    moteur.degres = true;
    Comparer("Y=SIN(U)*COS(V*10)");
}

TEST_F(EvaluationBlocsTest, ErrorsAndTheInfiniteFlagInALaterBlockGiveTheSameRun) {
    // Point 900 of W is negative: SQRT fails there, after three blocks stored. A divisor at
    // infinity, an overflowing exponential or square, a cube root of a negative base, a
    // condition that is not 0 or 1: each block that meets one is run point by point.
    for (const char* ligne : {"Y=SQRT(W)", "Y=LN(W)", "Y=LOG(W+50)", "Y=U/W", "Y=1/(W*1e299)",
                              "Y=EXP(W)", "Y=SQR(W*1e200)", "Y=(W-500)^(1/3)", "Y=(W-500)^0.7",
                              "Y=SI(W>500,1,2)", "Y=SI(W/1000,1,2)", "Y=U^(W*0)"}) {
        Comparer(ligne);
    }
    const Issue racine = Executer("Y=SQRT(W)", true);
    EXPECT_EQ(racine.resultat.code, erreur::ArgumentNegatif);
    EXPECT_EQ(racine.valeurs[899], std::sqrt(899.0));
    EXPECT_EQ(racine.valeurs[900], 0.0);
}

TEST_F(EvaluationBlocsTest, EscapeStopsAtThePointItIsPressed) {
    hote.interrompreApres = 300;
    const Issue blocs = Executer("Y=U*2", true);
    EXPECT_EQ(blocs.resultat.code, erreur::Interruption);
    // Stored up to the poll that saw Escape, not to the end of its block.
    EXPECT_NE(blocs.valeurs[290], 0.0);
    EXPECT_EQ(blocs.valeurs[310], 0.0);
    Comparer("Y=U*2");
}

TEST_F(EvaluationBlocsTest, TargetsAndLinesWithoutABlockFormRunAsBefore) {
    // A short target, indexed reads (of the target too), a function without a kernel.
    const int court = table.CreerVariable("C", 10, genre::Acquise);
    ASSERT_GT(court, 0);
    for (const char* ligne : {"C=U*2", "Y=U[3]*T", "Y=INT(U)+MOD(W,7)", "Y=U+RAMPE(5)"})
        Comparer(ligne);
}
