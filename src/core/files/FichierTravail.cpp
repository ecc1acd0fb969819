/*
 * Reads and writes the binary work file. A read runs in two stages: Analyser parses the header,
 * the description and the records into a ContenuLu, returning an error code on the first damage
 * and leaving the work untouched. Only after that does Appliquer reset the chosen parts, apply the
 * desk and window records, then the variables, then the remaining records, and merge the records
 * it does not interpret into the kept set. Composer writes the header, desk, windows, variables,
 * pointer, acquisition settings and sheet, then the kEtapesConservees steps, where a record the
 * work produces itself is written instead of a kept one. The parts bitmask selects, through
 * kMasques, which record types a read applies.
 */
#include "core/files/FichierTravail.h"

#include "core/calc/FeuilleCalcul.h"
#include "core/calc/MoteurCalcul.h"
#include "core/files/ContexteFichier.h"
#include "core/files/EnregistrementActions.h"
#include "core/files/EnregistrementAnalyse.h"
#include "core/files/EnregistrementBureau.h"
#include "core/files/EnregistrementEquation.h"
#include "core/files/EnregistrementFenetreFeuille.h"
#include "core/files/EnregistrementFeuille.h"
#include "core/files/EnregistrementImage.h"
#include "core/files/EnregistrementLogique.h"
#include "core/files/EnregistrementMesures.h"
#include "core/files/EnregistrementModules.h"
#include "core/files/EnregistrementNotes.h"
#include "core/files/EnregistrementPointeur.h"
#include "core/files/EnregistrementSynthese.h"
#include "core/files/EnregistrementTableur.h"
#include "core/files/EnregistrementVariable.h"
#include "core/files/EnregistrementVecteurs.h"
#include "core/files/EnregistrementsAcquisition.h"
#include "core/files/EnregistrementsFenetre.h"
#include "core/files/EnregistrementsModele.h"
#include "core/files/PlacementVariables.h"
#include "core/format/EcritureAtomique.h"
#include "core/format/EcrivainBinaire.h"
#include "core/format/LecteurBinaire.h"
#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/store/TypeSortie.h"
#include "core/store/TypeVoie.h"
#include "core/texte/CodageTexte.h"
#include "core/travail/Travail.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <map>

namespace pelavorine {

namespace {

// Byte 22 of the file header stores this length; a reader finding another value there rejects the
// file as a read error.
constexpr int kLongueurEnTeteEnregistrement = EnteteEnregistrement::Longueur;
// The field's size is a byte: length byte + at most 254 characters.
constexpr int kDescriptionMax = 254;
// The older form numbers its variables up to this slot.
constexpr int kDerniereCaseCompatible = 120;

// Parts each record type belongs to, by type number (end marker: none).
constexpr std::array<std::uint8_t, 28> kMasques = {2, 2, 2, 2, 2, 3, 3, 7, 1, 1, 4, 2, 2, 4,
                                                   4, 2, 2, 8, 2, 2, 2, 2, 2, 2, 2, 4, 2, 0};

namespace type {
// Short names for record type numbers, taken from the record classes, used by the switches of
// reading and writing.
constexpr std::uint8_t Bur = EnregistrementBureau::Type;
constexpr std::uint8_t Fen = EnregistrementsFenetre::TypeFenetre;
constexpr std::uint8_t Com = EnregistrementsFenetre::TypeCommentaire;
constexpr std::uint8_t Fle = EnregistrementsFenetre::TypeFleche;
constexpr std::uint8_t Acq = EnregistrementsAcquisition::TypeParametres;
constexpr std::uint8_t Ean = EnregistrementsAcquisition::TypeEntree;
constexpr std::uint8_t San = EnregistrementsAcquisition::TypeSortie;
constexpr std::uint8_t Cal = EnregistrementFeuille::Type;
constexpr std::uint8_t Mod = EnregistrementsModele::TypeModele;
constexpr std::uint8_t Mnl = EnregistrementsModele::TypeParametres;
constexpr std::uint8_t Ana = EnregistrementsAnalyse::Type;
constexpr std::uint8_t Syn = EnregistrementsSynthese::Type;
constexpr std::uint8_t Equ = EnregistrementsEquation::Type;
constexpr std::uint8_t Ima = EnregistrementImage::Type;
constexpr std::uint8_t Poi = EnregistrementPointeur::Type;
constexpr std::uint8_t Log = EnregistrementLogique::Type;
constexpr std::uint8_t Tab = EnregistrementTableur::Type;
constexpr std::uint8_t Fca = EnregistrementFenetreFeuille::Type;
constexpr std::uint8_t Mes = EnregistrementMesures::Type;
} // namespace type

// The kept records, in the order of the writing steps after the sheet, the sheet window's
// record coming after LOG and the measurements' at their own step; DLL and DLB share a step
// (each library slot writes both).
constexpr std::array<std::array<std::uint8_t, 2>, 12> kEtapesConservees = {{
    {13, 13},
    {11, 11},
    {12, 12},
    {14, 14},
    {17, 17},
    {18, 18},
    {19, 19},
    {21, 21},
    {22, 23},
    {24, 24},
    {25, 25},
    {26, 26},
}};

// Everything a file holds, checked whole before the work is touched.
struct ContenuLu {
    QString description;
    // Up to four bytes from header offset 12; MettreAJour and the record readers compare it as a
    // byte string, so "1.08" < "1.09" <= "1.10".
    QByteArray version;
    // True when the file's magic is MagiqueCompatible rather than Magique.
    bool compatible = false;
    // Descriptors in file order; AppliquerVariables places them in that order.
    std::vector<VariableFichier> variables;
    // Several DTY records of one slot are appended to the same array by AjouterMorceau.
    std::map<int, QByteArray> points;                // file slot -> DTY array
    std::map<int, QByteArray> abscisses;             // file slot -> DTX array
    std::vector<BlocEnregistrement> enregistrements; // the other records read, in file order
    QString dossier; // the work file's folder, against which the image paths resolve
};

// Inputs are the TypeVoie variables: EcrireVariables writes them in its first pass and skips them
// in its third.
bool EstEntree(const TypeId& v) {
    return dynamic_cast<const TypeVoie*>(&v) != nullptr;
}

// Reads the 2-byte magic, a length byte, the header, then the description field whose size is
// header byte 24. Returns ErreurFormat for an unknown magic, ErreurLecture for a short or
// inconsistent header or field, else 0. Both file readers call it; LireEnTete passes no version or
// flag pointers.
int LireEnTeteEtDescription(LecteurBinaire& e, QString& description, QByteArray* version = nullptr,
                            bool* compatible = nullptr) {
    const std::uint16_t magique = e.U16();
    if (!e.Ok() ||
        (magique != FichierTravail::Magique && magique != FichierTravail::MagiqueCompatible))
        return FichierTravail::ErreurFormat;
    if (compatible) *compatible = magique == FichierTravail::MagiqueCompatible;
    const int longueur = e.U8();
    const QByteArray entete = e.Octets(longueur);
    // The length test comes first so that entete[22] and entete[24] are only read from a header of
    // at least LongueurEnTete (29) bytes.
    if (!e.Ok() || longueur < FichierTravail::LongueurEnTete ||
        static_cast<std::uint8_t>(entete[22]) != kLongueurEnTeteEnregistrement)
        return FichierTravail::ErreurLecture;
    if (version) {
        // Header byte 11 is the version's length, capped at the four bytes the version slot holds.
        const int n = std::min(static_cast<int>(static_cast<std::uint8_t>(entete[11])), 4);
        *version = entete.mid(12, n);
    }
    const int d = static_cast<std::uint8_t>(entete[24]);
    if (d > 0) {
        const QByteArray champ = e.Octets(d);
        if (!e.Ok()) return FichierTravail::ErreurLecture;
        // The field's first byte is the text length, clamped to the bytes that follow: with d = 5
        // and a stated length of 10, only 4 bytes are decoded.
        const int n = std::min(static_cast<int>(static_cast<std::uint8_t>(champ[0])), d - 1);
        description = codage::Decoder(champ.mid(1, n), codage::Champ::Texte);
    }
    return 0;
}

// A kept record is written back under this version's header: a record of an older layout
// is brought to the current one first, or dropped when this version would misread it.
bool MettreAJour(BlocEnregistrement& b, const QByteArray& version) {
    // Returning false drops the record: Analyser keeps only records for which this returns true.
    switch (b.entete.type) {
    case type::Ima:
        b.donnees = EnregistrementImage::MettreAJour(std::move(b.donnees), version);
        return true;
    case type::Mod:
        // Before 1.09 the model record had another layout, which no reader takes.
        return version >= "1.09";
    // A notes record from a version without the notes font gets fixed default font fields as its
    // suite, so it is written back in the current layout.
    case enregistrement::Not:
        if (!AvecPoliceNotes(version)) {
            // The notes' font, as files from 1.03 on carry it: the default font.
            EcrivainBinaire police;
            police.Chaine("Default", 31);
            police.I32(0x00FFFFFF);
            police.I16(11);
            police.U8(0);
            b.suite = police.Donnees();
        }
        return true;
    default:
        return true;
    }
}

// Fills lu from the whole file and returns 0, or the first error code; lu may be partly filled on
// error, and the work is never touched here.
int Analyser(const QByteArray& fichier, int parties, ContenuLu& lu) {
    LecteurBinaire e(fichier);
    if (const int code = LireEnTeteEtDescription(e, lu.description, &lu.version, &lu.compatible))
        return code;
    while (!e.Fin()) {
        // Records follow one another exactly: anything else where a record should begin is
        // damage, reported rather than searched past.
        EnteteEnregistrement entete;
        // A header that cannot be read is damage, even at the very end of the stream.
        if (!EnteteEnregistrement::Lire(e, entete)) return FichierTravail::ErreurLecture;
        // The end marker stops reading; any bytes after it are ignored.
        if (entete.type == EnteteEnregistrement::Fin) break;
        const qsizetype debutDonnees = e.Position();
        // Skipping the data and then checking Ok is how a size running past the end of the file is
        // caught.
        e.Sauter(entete.taille);
        if (!e.Ok()) return FichierTravail::ErreurLecture;
        // A view: the points, most of a file, are copied once, into their array.
        const QByteArrayView vue = QByteArrayView(fichier).sliced(debutDonnees, entete.taille);
        const qsizetype debutSuite = e.Position();
        // The bytes after the data depend on the type and on whether this version carries the
        // notes font; they are skipped, and checked, before the part filter so that every record
        // is validated.
        if (!SauterSuiteEnregistrement(e, entete, vue, AvecPoliceNotes(lu.version)))
            return FichierTravail::ErreurLecture;
        // Records of parts not asked for are dropped here, after validation.
        if (!(parties & kMasques[entete.type])) continue;
        // The data are copied only in the branches that need a QByteArray; DTY and DTX go straight
        // from the view.
        const auto donnees = [&] { return vue.toByteArray(); };

        switch (entete.type) {
        case enregistrement::Var:
            lu.variables.push_back(
                EnregistrementVariable::LireDescripteur(entete.index, donnees()));
            break;
        case enregistrement::Dty:
        case enregistrement::Dtx: {
            auto& tableaux = entete.type == enregistrement::Dty ? lu.points : lu.abscisses;
            // The record's value goes along with each piece; a piece AjouterMorceau refuses fails
            // the whole read.
            if (!EnregistrementVariable::AjouterMorceau(tableaux[entete.index], entete.valeur, vue))
                return FichierTravail::ErreurLecture;
            break;
        }
        default: {
            // Other records keep their header, data and trailing bytes as read; MettreAJour may
            // rewrite or drop them.
            BlocEnregistrement b{entete, donnees(),
                                 fichier.mid(debutSuite, e.Position() - debutSuite)};
            if (MettreAJour(b, lu.version)) lu.enregistrements.push_back(std::move(b));
        }
        }
    }
    return 0;
}

// Returns "Var" plus the first counter value not already a variable name, leaving the counter past
// it: with compteur 1 and Var1 taken, it returns Var2 and leaves 3.
QString NomOrphelin(const TableVariables& table, int& compteur) {
    QString nom;
    do
        nom = QStringLiteral("Var") + QString::number(compteur++);
    while (table.IndexVariable(nom) != 0);
    return nom;
}

// The four types Appliquer applies before the variables.
bool EstBureauOuFenetre(std::uint8_t t) {
    return t == type::Bur || t == type::Fen || t == type::Com || t == type::Fle;
}

// Only called for the four types EstBureauOuFenetre accepts, so the default branch handles the
// arrow.
void AppliquerBureauOuFenetre(Travail& travail, const BlocEnregistrement& b,
                              ContexteFichier& contexte) {
    switch (b.entete.type) {
    case type::Bur:
        EnregistrementBureau::Lire(travail, b.donnees, contexte);
        break;
    case type::Fen:
        EnregistrementsFenetre::LireFenetre(travail, b, contexte);
        break;
    case type::Com:
        EnregistrementsFenetre::LireCommentaire(travail, b);
        break;
    default:
        EnregistrementsFenetre::LireFleche(travail, b);
    }
}

// Places each descriptor through PlacementVariables, which maps a file slot to a work slot (0 when
// not placed), then attaches the points and abscissas to the variables in those slots.
void AppliquerVariables(Travail& travail, int parties, ContenuLu& lu) {
    TableVariables& table = travail.Variables();
    PlacementVariables placement(table, parties);
    const bool valeurs = parties & FichierTravail::ValeursNumeriques;
    // The form of each abscissa, which its data (DTX) bring back.
    std::map<int, std::uint16_t> formes;
    for (VariableFichier& v : lu.variables) {
        formes[v.slot] = v.genre;
        if (const int slot = placement.Placer(v)) {
            TypeId& variable = *table.Variable(slot);
            EnregistrementVariable::Appliquer(variable, v, valeurs);
            // A link needs no data of its own: it is made again over the linked variable,
            // shown under the abscissa name of the variable's first window.
            if ((v.genre & genre::AbscisseVariable) && !v.nomAbscisse.isEmpty()) {
                const int fenetre = variable.PremiereFenetre();
                const QString affiche =
                    fenetre ? table.Fenetres().NomAbscisse(fenetre) : v.nomAbscisse;
                variable.FixerAbscisseVariable(v.nomAbscisse, affiche);
            }
        }
    }

    // Shared by all orphan arrays, so each one gets a fresh name.
    int compteur = 1;
    for (const auto& [slotFichier, tableau] : lu.points) {
        int slot = placement.Case(slotFichier);
        if (slot == 0 || !table.Variable(slot)) {
            // Points without a descriptor become an acquired variable of NBPOINT points.
            const int n = std::max(table.NbPoint(), static_cast<int>(tableau.size() / 8) - 1);
            slot = table.CreerVariable(NomOrphelin(table, compteur), n, genre::Acquise);
            // When no variable can be created, the orphan points are dropped.
            if (slot == 0) continue;
            // The variable is created large enough for the data, then shows NBPOINT points.
            table.Variable(slot)->NbPoints = table.NbPoint();
        }
        EnregistrementVariable::AppliquerPoints(*table.Variable(slot), tableau);
    }
    // Abscissas whose slot holds no variable are ignored.
    for (const auto& [slotFichier, tableau] : lu.abscisses)
        if (TypeId* v = table.Variable(placement.Case(slotFichier)))
            EnregistrementVariable::AppliquerAbscisse(*v, tableau, formes[slotFichier]);
}

// Resets the chosen parts, applies the records in an order that satisfies their dependencies,
// refreshes the windows, then rebuilds the kept records from the previous ones and the new ones.
void Appliquer(Travail& travail, int parties, ContenuLu& lu, EnregistrementsConserves& conserves) {
    // The parts about to be read are reset; their bits are those of the reset.
    travail.ReinitialiserTravail(0, parties);
    // Reading the calculation lines starts from an empty sheet and language level 0; the sheet
    // record refills them.
    if (parties & FichierTravail::LignesCalcul) {
        travail.Feuille().FixerLignes({});
        travail.Moteur().niveauLangage = 0;
    }
    // The first input comes back only when its settings record is in the file.
    if ((parties & 3) == 3)
        if (TypeVoie* v =
                EnregistrementsAcquisition::Entree(travail, travail.Voies().premiereEntree))
            v->Etat = TypeVoie::Inactif;

    ContexteFichier contexte;
    contexte.version = lu.version;
    contexte.compatible = lu.compatible;
    contexte.parties = parties;
    // The desk and the windows first: the desk sets NBPOINT, variables refer to windows.
    for (const BlocEnregistrement& b : lu.enregistrements)
        if (EstBureauOuFenetre(b.entete.type)) AppliquerBureauOuFenetre(travail, b, contexte);
    AppliquerVariables(travail, parties, lu);

    // The sheet window is the file's: none when the file has no record of it.
    if (parties & FichierTravail::Environnement) travail.fenetreFeuille.reset();
    EnregistrementsConserves gardes;
    // Records not applied are moved into gardes; lu.enregistrements is not used again afterwards.
    for (BlocEnregistrement& b : lu.enregistrements) {
        switch (b.entete.type) {
        case type::Bur:
        case type::Fen:
        case type::Com:
        case type::Fle:
            break;
        case type::Acq:
            EnregistrementsAcquisition::LireParametres(travail, b.donnees);
            break;
        case type::Ean:
            EnregistrementsAcquisition::LireEntree(travail, b, contexte);
            break;
        case type::San:
            EnregistrementsAcquisition::LireSortie(travail, b);
            break;
        case type::Cal:
            EnregistrementFeuille::Lire(travail, b);
            break;
        case type::Fca:
            EnregistrementFenetreFeuille::Lire(travail, b.donnees);
            break;
        case type::Tab:
            EnregistrementTableur::Lire(travail, b.donnees);
            break;
        case type::Mes:
            EnregistrementMesures::Lire(travail, b.donnees);
            break;
        case type::Poi:
            EnregistrementPointeur::Lire(travail, b.donnees);
            break;
        case type::Ima:
            EnregistrementImage::Lire(travail, b, contexte, lu.dossier);
            break;
        case type::Mod:
            // Before 1.09 the model record had another layout, which no reader takes.
            EnregistrementsModele::LireModele(travail, b.donnees, contexte.VersionAuMoins("1.09"));
            break;
        case type::Mnl:
            EnregistrementsModele::LireParametres(travail, b.donnees);
            break;
        case type::Ana:
            EnregistrementsAnalyse::Lire(travail, b.donnees);
            break;
        case type::Syn:
            EnregistrementsSynthese::Lire(travail, b.donnees);
            break;
        case type::Equ:
            EnregistrementsEquation::Lire(travail, b.donnees);
            break;
        case type::Log:
            EnregistrementLogique::Lire(travail, b.donnees);
            break;
        case enregistrement::Not:
            EnregistrementNotes::Lire(travail, b);
            break;
        case EnregistrementActions::Type:
            EnregistrementActions::Lire(travail, b);
            break;
        case EnregistrementModules::TypeCase:
            EnregistrementModules::LireCase(travail, b);
            break;
        case EnregistrementModules::TypeBloc:
            EnregistrementModules::LireBloc(travail, b);
            break;
        case EnregistrementVecteurs::Type:
            EnregistrementVecteurs::Lire(travail, b.donnees);
            break;
        default:
            gardes.push_back(std::move(b));
        }
    }

    TableFenetres& fenetres = travail.TableDesFenetres();
    // A work always ends up with at least window 1 open.
    if (fenetres.NbOuvertes() == 0) fenetres.Creer(1);
    // The current window is restored only from a desk record actually read, and only when that
    // window exists.
    if (contexte.bureauLu && fenetres.Existe(contexte.fenetreCourante))
        fenetres.Activer(contexte.fenetreCourante);
    // Axes are resolved after the variables are in place, since they name variables.
    for (int f = 1; f <= TableFenetres::NbFenetres; ++f)
        if (fenetres.Existe(f)) fenetres.ResoudreAxes(f, travail.Variables());
    travail.DemanderMiseAJour(demande::ToutesFenetres | demande::Cadre | demande::Courbes);

    // The kept records of the parts not read stay; those read replace the others.
    EnregistrementsConserves nouveaux;
    for (const BlocEnregistrement& b : conserves)
        if (!(kMasques[std::min<int>(b.entete.type, 27)] & parties)) nouveaux.push_back(b);
    for (BlocEnregistrement& b : gardes)
        nouveaux.push_back(std::move(b));
    conserves = std::move(nouveaux);
}

// Writes header, data and trailing bytes, with the header size recomputed from the data so that a
// rewritten record stays consistent.
void EcrireBloc(EcrivainBinaire& s, const BlocEnregistrement& b) {
    EnteteEnregistrement e = b.entete;
    e.taille = static_cast<std::uint16_t>(b.donnees.size());
    e.Ecrire(s);
    s.Octets(b.donnees);
    s.Octets(b.suite);
}

// Writes the kept records whose type lies in the inclusive range, in kept order; {22, 23} writes
// both library types.
void EcrireConserves(EcrivainBinaire& s, const EnregistrementsConserves& conserves,
                     std::uint8_t premier, std::uint8_t dernier) {
    for (const BlocEnregistrement& b : conserves)
        if (b.entete.type >= premier && b.entete.type <= dernier) EcrireBloc(s, b);
}

// Converts all line ends to CR LF, first folding CR LF to LF so existing pairs are not doubled,
// and cuts the result to 254 characters. Returns empty, so no description, when the first line
// holds only spaces and tabs, even if later lines have text: "  \r\nabc" gives nothing.
QByteArray Description(const QString& description) {
    QString texte = description;
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QChar('\n'), QStringLiteral("\r\n"));
    const QString premiere = texte.section(QStringLiteral("\r\n"), 0, 0);
    bool vide = true;
    for (QChar c : premiere)
        if (c != ' ' && c != '\t') vide = false;
    return vide ? QByteArray() : codage::Encoder(texte.left(kDescriptionMax), codage::Champ::Texte);
}

// The windows from the least recently activated to the current one, so that reading them
// back in file order leaves the same activation order.
void EcrireFenetres(EcrivainBinaire& s, const Travail& travail,
                    const EnregistrementsConserves& conserves, const QString& dossier) {
    const TableFenetres& fenetres = travail.TableDesFenetres();
    // One digit character per window, read from the end to the start.
    const QString anneau = fenetres.Anneau();
    for (qsizetype i = anneau.size() - 1; i >= 0; --i) {
        // The digit character minus '0' gives the window number.
        const DonneesFenetre* f = fenetres.Donnees(anneau[i].unicode() - 48);
        if (!f) continue;
        // The first block is the window itself; the image state follows it, then the window's
        // other blocks.
        const std::vector<BlocEnregistrement> blocs = EnregistrementsFenetre::Ecrire(*f);
        EcrireBloc(s, blocs.front());
        // An image window without image state (its record not read) writes the kept one.
        if (BlocEnregistrement image; EnregistrementImage::Ecrire(*f, dossier, image))
            EcrireBloc(s, image);
        else if (f->FenetreImage())
            for (const BlocEnregistrement& b : conserves)
                if (b.entete.type == type::Ima && b.entete.index == f->Numero()) EcrireBloc(s, b);
        for (std::size_t k = 1; k < blocs.size(); ++k)
            EcrireBloc(s, blocs[k]);
    }
}

// Three passes. Inputs: descriptor, input settings, points. Outputs with a nonzero form:
// descriptor, points when written, output settings. Then every conserved non-input variable from
// the first free slot to the last one.
void EcrireVariables(EcrivainBinaire& s, const Travail& travail, bool compatible) {
    const TableVariables& table = travail.Variables();
    const int premiereLibre = table.PremiereCaseLibre();
    for (int slot = 1; slot < premiereLibre; ++slot) {
        const TypeId* v = table.Variable(slot);
        if (const auto* voie = dynamic_cast<const TypeVoie*>(v)) {
            EnregistrementVariable::EcrireDescripteur(s, *voie, slot, compatible);
            EcrireBloc(s, EnregistrementsAcquisition::EcrireEntree(*voie));
            EnregistrementVariable::EcrirePoints(s, *voie, slot);
        }
    }
    for (int slot = 1; slot < premiereLibre; ++slot) {
        const auto* sortie = dynamic_cast<const TypeSortie*>(table.Variable(slot));
        if (!sortie || sortie->Forme == 0) continue;
        EnregistrementVariable::EcrireDescripteur(s, *sortie, slot, compatible);
        if (EnregistrementVariable::PointsEcrits(*sortie))
            EnregistrementVariable::EcrirePoints(s, *sortie, slot);
        EcrireBloc(s, EnregistrementsAcquisition::EcrireSortie(*sortie));
    }

    // Slides down from 120 to find free table slots: with slots 120 and 119 taken, the first moved
    // variable is written as 118, the next search starts at 117.
    int decompte = kDerniereCaseCompatible;
    for (int slot = premiereLibre; slot <= table.DerniereCase(); ++slot) {
        const TypeId* v = table.Variable(slot);
        if (!v || EstEntree(*v) || !EnregistrementVariable::Conservee(*v)) continue;
        int ecrite = slot;
        if (compatible && slot > kDerniereCaseCompatible) {
            // The older form has no slot above 120: the variable takes a free slot below.
            while (decompte > premiereLibre && table.Variable(decompte))
                --decompte;
            // When no free slot is left above the first free one, the variable is left out of the
            // compatible file.
            if (decompte <= premiereLibre) continue;
            ecrite = decompte--;
        }
        EnregistrementVariable::EcrireDescripteur(s, *v, ecrite, compatible);
        if (EnregistrementVariable::PointsEcrits(*v))
            EnregistrementVariable::EcrirePoints(s, *v, ecrite);
    }
}

// The record of a writing step that the work owns, when it has one to write.
bool Propre(const Travail& travail, std::uint8_t type, BlocEnregistrement& bloc) {
    // Types the work does not produce return false, so the kept records of that step are written
    // instead.
    switch (type) {
    case type::Tab:
        return EnregistrementTableur::Ecrire(travail, bloc);
    case type::Mes:
        return EnregistrementMesures::Ecrire(travail, bloc);
    case type::Mod:
        return EnregistrementsModele::EcrireModele(travail, bloc);
    case type::Mnl:
        return EnregistrementsModele::EcrireParametres(travail, bloc);
    case type::Ana:
        return EnregistrementsAnalyse::Ecrire(travail, bloc);
    case type::Syn:
        return EnregistrementsSynthese::Ecrire(travail, bloc);
    case type::Equ:
        return EnregistrementsEquation::Ecrire(travail, bloc);
    case type::Log:
        return EnregistrementLogique::Ecrire(travail, bloc);
    case EnregistrementVecteurs::Type:
        return EnregistrementVecteurs::Ecrire(travail, bloc);
    default:
        return false;
    }
}

} // namespace

// Builds the file bytes in memory; EcrireTravail writes them, and tests can compare them directly.
QByteArray FichierTravail::Composer(const Travail& travail,
                                    const EnregistrementsConserves& conserves,
                                    const QString& description, bool compatible,
                                    const QString& dossier) {
    const QByteArray texte = Description(description);
    EcrivainBinaire s;
    // The points make most of a file: one allocation instead of repeated growth.
    qsizetype estimation = 64 * 1024;
    const TableVariables& table = travail.Variables();
    for (int slot = 1; slot <= table.DerniereCase(); ++slot)
        if (const TypeId* v = table.Variable(slot))
            estimation += 8 * (qsizetype{v->NbPoints} + 1 +
                               static_cast<qsizetype>(v->DonneesAbscisse().size())) +
                          256;
    s.Reserver(estimation);
    // Header bytes as LireEnTeteEtDescription reads them: length byte and 10 characters at 0,
    // version length at 11 and version at 12 to 15, the bracket string at 16 to 21, record header
    // length at 22, control at 23, description field size at 24, zeros at 25 to 28: 29 bytes.
    s.U16(compatible ? MagiqueCompatible : Magique);
    s.U8(LongueurEnTete);
    s.Chaine("PELAVORINE", 10);
    s.Chaine(Version, 4);
    s.Chaine("[xxx]", 5);
    s.U8(kLongueurEnTeteEnregistrement);
    s.U8(EnteteEnregistrement::Controle);
    // The field is the text's length byte plus the text, hence size + 1; 0 means no field.
    s.U8(static_cast<std::uint8_t>(texte.isEmpty() ? 0 : texte.size() + 1));
    s.Zeros(4);
    if (!texte.isEmpty()) s.Chaine(texte, static_cast<int>(texte.size()));

    // Desk first: reading applies it before the variables, and it sets NBPOINT.
    EcrireBloc(s, EnregistrementBureau::Ecrire(travail));
    EcrireFenetres(s, travail, conserves, dossier);
    EcrireVariables(s, travail, compatible);
    EcrireBloc(s, EnregistrementPointeur::Ecrire(travail));
    EcrireBloc(s, EnregistrementsAcquisition::EcrireParametres(travail));
    if (BlocEnregistrement feuille; EnregistrementFeuille::Ecrire(travail, compatible, feuille))
        EcrireBloc(s, feuille);
    // Each step writes its types in the order reading expects; the first value of a step names its
    // type.
    for (const auto& [premier, dernier] : kEtapesConservees) {
        // The notes are the work's alone: none written when it has none.
        if (premier == enregistrement::Not) {
            if (BlocEnregistrement notes; EnregistrementNotes::Ecrire(travail, compatible, notes))
                EcrireBloc(s, notes);
            continue;
        }
        // The actions too are the work's alone.
        if (premier == EnregistrementActions::Type) {
            for (const BlocEnregistrement& b : EnregistrementActions::Ecrire(travail))
                EcrireBloc(s, b);
            continue;
        }
        // The library slots too.
        if (premier == EnregistrementModules::TypeCase) {
            for (const BlocEnregistrement& b : EnregistrementModules::Ecrire(travail))
                EcrireBloc(s, b);
            continue;
        }
        // The records the work owns replace any record of their type kept as read.
        if (BlocEnregistrement propre; Propre(travail, premier, propre))
            EcrireBloc(s, propre);
        else
            EcrireConserves(s, conserves, premier, dernier);
        // The sheet window's record goes right after the LOG step, whether or not that step wrote
        // anything.
        if (premier == type::Log)
            if (BlocEnregistrement fenetre; EnregistrementFenetreFeuille::Ecrire(travail, fenetre))
                EcrireBloc(s, fenetre);
    }
    return s.Donnees();
}

int FichierTravail::EcrireTravail(Travail& travail, const QString& nom,
                                  const EnregistrementsConserves& conserves,
                                  const QString& description, bool compatible) {
    // A work without any curve window is not written.
    if (travail.TableDesFenetres().NbOuvertes() == 0) return 0;
    // Notes the record cannot hold are not cut: the file is not written at all.
    if (EnregistrementNotes::TropGrandes(travail, compatible)) {
        // The message goes through the host before returning, like every other error of this
        // method.
        travail.hote().Erreur(MessageErreur(ErreurNotesTropGrandes));
        return ErreurNotesTropGrandes;
    }
    // The file's folder lets image paths inside it be stored relative.
    const QByteArray octets =
        Composer(travail, conserves, description, compatible, QFileInfo(nom).absolutePath());
    // The previous file is replaced only by a complete new one.
    int code = 0;
    // Each write outcome maps to a negative code; Ecrit leaves 0.
    switch (EcrireAtomique(nom, octets)) {
    case IssueEcriture::Ecrit:
        break;
    case IssueEcriture::Creation:
        code = ErreurCreation;
        break;
    case IssueEcriture::DisquePlein:
        code = ErreurDisquePlein;
        break;
    case IssueEcriture::Remplacement:
        code = ErreurEcriture;
        break;
    }
    if (code != 0) travail.hote().Erreur(MessageErreur(code));
    return code;
}

// Opens the file and reads it whole; the parsing and applying are LireOctets's.
int FichierTravail::LireTravail(Travail& travail, const QString& nom, int parties,
                                EnregistrementsConserves& conserves, QString* description) {
    QFile fichier(nom);
    // A missing file and one that cannot be opened report the same code.
    if (!fichier.exists() || !fichier.open(QIODevice::ReadOnly)) {
        travail.hote().Erreur(MessageErreur(ErreurFichierAbsent));
        return ErreurFichierAbsent;
    }
    // A read-only file is still read; the host only gets a notice.
    if (!QFileInfo(nom).isWritable())
        travail.hote().Information(QCoreApplication::translate(
            "FichierTravail", "Attention fichier en lecture seule ..."));
    return LireOctets(travail, fichier.readAll(), parties, conserves, description,
                      QFileInfo(nom).absolutePath());
}

// Parses everything first; on any error the work and conserves are left as they were and the error
// is shown.
int FichierTravail::LireOctets(Travail& travail, const QByteArray& octets, int parties,
                               EnregistrementsConserves& conserves, QString* description,
                               const QString& dossier) {
    ContenuLu lu;
    lu.dossier = dossier;
    if (const int code = Analyser(octets, parties, lu)) {
        travail.hote().Erreur(MessageErreur(code));
        return code;
    }
    Appliquer(travail, parties, lu, conserves);
    if (description) *description = lu.description;
    // Reading the notes part announces new notes even when the file held none, since the reset
    // cleared them.
    if (parties & FeuilleNotes) travail.notes.Annoncer(NotesTravail::Changement::Lues);
    if (!travail.actions.Vide()) travail.actions.Annoncer(ActionsTravail::Changement::Lues);
    // A full read asks to show the notes only when the option is on.
    if ((parties & Toutes) == Toutes && (travail.options & option::NotesApresLecture))
        travail.notes.Annoncer(NotesTravail::Changement::AAfficher);
    return 0;
}

// Only names ending in .PL2, in any case, are previewed; any other name, an unopenable file or a
// bad header gives false and leaves description unchanged.
bool FichierTravail::LireEnTete(const QString& nom, QString& description) {
    if (!nom.endsWith(QStringLiteral(".PL2"), Qt::CaseInsensitive)) return false;
    QFile fichier(nom);
    if (!fichier.open(QIODevice::ReadOnly)) return false;
    // Enough for the magic, the length byte, the longest header and the longest description field.
    const QByteArray debut = fichier.read(3 + 255 + 1 + 256);
    LecteurBinaire e(debut);
    QString lue;
    if (LireEnTeteEtDescription(e, lue) != 0) return false;
    description = lue;
    return true;
}

// The sign picks the reading or writing message and the absolute value picks the suffix: -10 gives
// "Erreur en écriture: Disque plein", 1 and -1 give no suffix.
QString FichierTravail::MessageErreur(int code) {
    if (code == 0) return {};
    const char* contexte = "FichierTravail";
    if (code == ErreurNotesTropGrandes)
        return QCoreApplication::translate(
            contexte, "Feuille de notes trop longue (plus de 65535 octets) : travail non "
                      "enregistré. Raccourcissez ou exportez les notes.");
    // The format message is the same for either sign.
    if (code == ErreurFormat || code == -ErreurFormat)
        return QCoreApplication::translate(
            contexte, "Format de fichier non reconnu par cette version de Pelavorine");
    QString texte = code > 0 ? QCoreApplication::translate(contexte, "Erreur en lecture")
                             : QCoreApplication::translate(contexte, "Erreur en écriture");
    switch (code < 0 ? -code : code) {
    case 2:
        texte +=
            QCoreApplication::translate(contexte, ": Nom incorrect ou disque pas prêt ou protégé");
        break;
    case 3:
        texte += QCoreApplication::translate(contexte, ": Fichier absent ou nom incorrect");
        break;
    case 5:
        texte +=
            QCoreApplication::translate(contexte, ": Accès refusé (Lecteur non prêt ou protégé)");
        break;
    case 10:
        texte += QCoreApplication::translate(contexte, ": Disque plein");
        break;
    default:
        break;
    }
    return texte;
}

} // namespace pelavorine
