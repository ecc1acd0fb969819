/*
 * Tests the item model that shows a sheet's columns of variables in a Qt view. It checks cells and
 * headers read from the variables, editing limited to modifiable columns, writes that store a
 * point and signal only their own column, and model resets on structural changes. The fixture
 * builds a sheet over the test work and a model over that sheet. It counts modelReset signals and
 * records the column range of each dataChanged, checking that every such signal spans all rows.
 * The last test shows the sheet still works, and still calls its own listener, after a model over
 * it has been destroyed.
 */
#include "TravailDeTest.h"

#include "core/tableur/ModeleTableur.h"
#include "core/tableur/Tableur.h"

#include <memory>
#include <vector>

using namespace pelavorine;

class ModeleTableurTest : public TravailDeTest {
protected:
    // This member is declared before the model, so by member order the sheet is built first and
    // destroyed last.
    Tableur tableur{travail};
    ModeleTableur modele{tableur};
    int remises = 0;
    // Columns reported changed (left, right) by dataChanged.
    std::vector<std::pair<int, int>> changees;

    void SetUp() override {
        // Each reset increments remises, so tests compare counts before and after an action rather
        // than absolute values.
        QObject::connect(&modele, &QAbstractItemModel::modelReset, [this] { ++remises; });
        QObject::connect(&modele, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& a, const QModelIndex& b) {
                             // Every dataChanged is expected to cover the whole height of the
                             // column, from row 0 to the last row.
                             EXPECT_EQ(a.row(), 0);
                             EXPECT_EQ(b.row(), modele.rowCount() - 1);
                             changees.emplace_back(a.column(), b.column());
                         });
    }
    QString Texte(const QVariant& v) const { return v.toString(); }
};

TEST_F(ModeleTableurTest, CellsAndHeadersAreReadFromTheVariables) {
    Table("X", {1.5, 2});
    Var("X").Unite = "V";
    // Column 0 holds X and column 1 holds T. T's header reports unit s and state [Fixe], which
    // makes T the column that cannot be edited.
    ASSERT_TRUE(tableur.Ajouter("X"));
    ASSERT_TRUE(tableur.Ajouter("T"));
    EXPECT_EQ(modele.columnCount(), 2);
    // There is one row per point of the table, and a valid parent has no children because the
    // model is flat.
    EXPECT_EQ(modele.rowCount(), table.NbPoint());
    EXPECT_EQ(modele.rowCount(modele.index(0, 0)), 0);

    // The display shows two decimals followed by the unit, and the edit role returns the same
    // text.
    EXPECT_EQ(S(Texte(modele.data(modele.index(0, 0)))), "1.50 V");
    EXPECT_EQ(S(Texte(modele.data(modele.index(0, 0), Qt::EditRole))), "1.50 V");
    // X has two points, so row 2 lies past them. Its text is empty and its RoleValeur is an
    // invalid QVariant.
    EXPECT_EQ(S(Texte(modele.data(modele.index(2, 0)))), ""); // beyond the points
    EXPECT_EQ(modele.data(modele.index(0, 0), ModeleTableur::RoleValeur).toDouble(), 1.5);
    EXPECT_FALSE(modele.data(modele.index(2, 0), ModeleTableur::RoleValeur).isValid());
    EXPECT_TRUE(modele.data(modele.index(0, 0), ModeleTableur::RoleModifiable).toBool());
    EXPECT_FALSE(modele.data(modele.index(0, 1), ModeleTableur::RoleModifiable).toBool());

    // The horizontal header's display text joins name, unit and state with newlines, and the
    // custom roles return each part on its own.
    EXPECT_EQ(S(Texte(modele.headerData(0, Qt::Horizontal))), "X\nV\n[Modifiable]");
    EXPECT_EQ(S(Texte(modele.headerData(1, Qt::Horizontal))), "T\ns\n[Fixe]");
    EXPECT_EQ(S(Texte(modele.headerData(1, Qt::Horizontal, ModeleTableur::RoleNom))), "T");
    EXPECT_EQ(S(Texte(modele.headerData(0, Qt::Horizontal, ModeleTableur::RoleUnite))), "V");
    EXPECT_EQ(S(Texte(modele.headerData(1, Qt::Horizontal, ModeleTableur::RoleEtat))), "[Fixe]");
    // Vertical headers number the rows from 1.
    EXPECT_EQ(modele.headerData(4, Qt::Vertical).toInt(), 5);
}

TEST_F(ModeleTableurTest, OnlyModifiableColumnsAreEditable) {
    Table("X", {1});
    tableur.Ajouter("X");
    tableur.Ajouter("T");
    EXPECT_TRUE(modele.flags(modele.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(modele.flags(modele.index(0, 1)) & Qt::ItemIsEditable);
    // A fixed column can still be selected; only editing is withheld.
    EXPECT_TRUE(modele.flags(modele.index(0, 1)) & Qt::ItemIsSelectable);
}

TEST_F(ModeleTableurTest, WritingACellStoresThePointAndRefreshesItsColumn) {
    Table("X", {1, 2, 3});
    // Y is given a single point, 4, in room for 10.
    Var(table.CreerVariable("Y", 10, genre::Acquise)).EcrirePoint(1, 4);
    tableur.Ajouter("X");
    tableur.Ajouter("Y");
    changees.clear();
    // Row 1 is point 2 of Y, so writing 7 appends it after the 4, and only column 1 is reported as
    // changed.
    EXPECT_TRUE(modele.setData(modele.index(1, 1), "7"));
    EXPECT_EQ(Points(table.IndexVariable("Y")), (std::vector<double>{4, 7}));
    EXPECT_EQ(changees, (std::vector<std::pair<int, int>>{{1, 1}}));

    // Text that does not parse is refused, reported to the host as a syntax error, and leaves X
    // untouched. A write through the display role is refused as well.
    EXPECT_FALSE(modele.setData(modele.index(0, 0), "abc"));
    EXPECT_EQ(hote.Textes(HoteScripte::Genre::Erreur), QStringList{"Erreur de Syntaxe"});
    EXPECT_FALSE(modele.setData(modele.index(0, 0), "5", Qt::DisplayRole));
    EXPECT_EQ(Points(table.IndexVariable("X")), (std::vector<double>{1, 2, 3}));

    changees.clear();
    // Changing the number of digits refreshes every column in a single signal, covering columns 0
    // to 1.
    tableur.FixerChiffres(6);
    EXPECT_EQ(changees, (std::vector<std::pair<int, int>>{{0, 1}}));
}

TEST_F(ModeleTableurTest, StructureChangesResetTheModel) {
    Table("X", {1});
    const int avant = remises;
    tableur.Ajouter("X");
    // Adding a column and removing one each reset the model at least once.
    EXPECT_GT(remises, avant);
    const int apres = remises;
    tableur.Enlever("X");
    EXPECT_GT(remises, apres);
    EXPECT_EQ(modele.columnCount(), 1);
}

// The sheet lives as long as the program, a view may not: a model destroyed leaves the sheet
// usable, and a listener set before the model still hears.
TEST_F(ModeleTableurTest, AModelGoneLeavesTheSheetUsable) {
    Tableur seul(travail);
    int avant = 0;
    // The listener is set before any model exists over this sheet.
    seul.structureChangee = [&avant] { ++avant; };
    auto temporaire = std::make_unique<ModeleTableur>(seul);
    temporaire.reset();
    Table("X", {1});
    EXPECT_TRUE(seul.Ajouter("X"));
    EXPECT_TRUE(seul.EcrireValeur(0, 1, "2"));
    // Only Ajouter changes the structure, so the listener fires exactly once; writing a value does
    // not call it.
    EXPECT_EQ(avant, 1);
}
