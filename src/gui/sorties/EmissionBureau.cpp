#include "gui/sorties/EmissionBureau.h"

#include "core/interface/CoucheInterface.h"
#include "core/travail/Travail.h"
#include "gui/ui/FiltreEntrees.h"
#include "gui/ui/HoteBureau.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <thread>

namespace pelavorine {

namespace {

// How often the desk looks whether the emission has ended or Escape was pressed (ms).
constexpr int kSondage = 10;

EmissionBureau::Bureau& BureauCourant() {
    static EmissionBureau::Bureau bureau;
    return bureau;
}

// The emission on a helper thread; the desk's events go on (the filter lets only Escape
// through), and Escape asks the library to stop.
std::int32_t EmettreEnAttendant(TypeSysteme& systeme, FiltreEntrees& filtre,
                                const std::function<std::int32_t()>& emettre) {
    std::atomic<bool> fini{false};
    std::int32_t code = 0;
    std::thread fil([&] {
        code = emettre();
        fini.store(true);
    });
    QEventLoop boucle;
    QTimer sonde;
    sonde.setInterval(kSondage);
    QObject::connect(&sonde, &QTimer::timeout, &boucle, [&] {
        if (fini.load()) {
            boucle.quit();
            return;
        }
        // The library reads the flag afresh at each point.
        if (filtre.EchappementVu()) std::atomic_ref<std::uint8_t>(systeme.arret).store(1);
    });
    sonde.start();
    boucle.exec();
    fil.join();
    return code;
}

} // namespace

void EmissionBureau::Installer(Bureau bureau) {
    BureauCourant() = std::move(bureau);
}

bool EmissionBureau::Installe() {
    return BureauCourant().filtre != nullptr;
}

int EmissionBureau::Emettre(Travail& travail, const emission::Signal& signal) {
    const Bureau& bureau = BureauCourant();
    if (!bureau.filtre) return emission::EmettreVariable(travail, signal);

    // While it lasts: the status line in cyan, Escape alone heard, the wait cursor; all of it
    // undone however the emission ends.
    auto* hote = dynamic_cast<HoteBureau*>(&travail.hote());
    struct Etat {
        FiltreEntrees& filtre;
        HoteBureau* hote;
        std::function<void(const QString&)> ligneInfo;
        ~Etat() {
            QApplication::restoreOverrideCursor();
            filtre.Activer(false);
            if (hote) hote->surLigneInfo = ligneInfo;
        }
    } etat{*bureau.filtre, hote, hote ? hote->surLigneInfo : nullptr};
    if (hote && bureau.ligneInfo)
        hote->surLigneInfo = [ligne = bureau.ligneInfo](const QString& t) {
            ligne(t, t.isEmpty() ? QColor() : QColor(Qt::cyan));
        };
    bureau.filtre->Activer(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TypeSysteme& systeme = travail.Interface().Systeme();
    FiltreEntrees& filtre = *bureau.filtre;
    return emission::EmettreVariable(
        travail, signal, [&systeme, &filtre](const std::function<std::int32_t()>& emettre) {
            return EmettreEnAttendant(systeme, filtre, emettre);
        });
}

} // namespace pelavorine
