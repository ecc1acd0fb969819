#pragma once

#include "gui/windows/TFenCourbe.h"

#include <QImage>
#include <functional>
#include <memory>

class QMenu;

namespace pelavorine {

class ControlesVideo;
class LecteurVideo;
struct ImageFenetre;

// An image window: a curve window whose background is a picture or a video frame, so that
// positions on it can be pointed. The state and its rules are the core's `ImageFenetre`; this
// view loads the file, draws the picture and the overlay (origin lines, calibration
// segment), keeps the aspect ratio on resizing, forwards the mouse modes and runs the
// window's pop-up menu. The picture area is the client below the tool menu bar and above the
// video controls.
class TFenImage : public TFenCourbe {
    Q_OBJECT
public:
    static constexpr const char* PageAide = "\\Outils\\OutilImagesVideo.htm";

    TFenImage(Travail& travail, int numero, QWidget* parent = nullptr);
    ~TFenImage() override;

    ImageFenetre* Etat() const;
    // Loads the window's file: a new window is initialised, a window read from a work file
    // keeps its calibration. False (the box shown) when the file cannot be opened.
    bool Charger();

    bool EstVideo() const;
    LecteurVideo* Lecteur() const { return lecteur_.get(); }
    ControlesVideo* Controles() const { return controles_; }
    // The picture shown (the current frame for a video).
    const QImage& ImageAffichee() const { return imageFond_; }
    // The picture area in client pixels.
    QRect ZoneImage() const;

    // The video controls: one frame on, back, to the start. False when the frame did not
    // change (the ends).
    bool ImageSuivante();
    bool ImagePrecedente();
    bool Rembobiner();
    // The video's last frame is shown.
    bool DerniereImage() const;

    // The pop-up menu's commands; each first ends every tool.
    void Origine();
    void Etalonnage();
    void MouvementRelatif();
    void Temporel();
    void Pointeur();
    void NouvelleImage();
    void Reinitialiser(bool demander = true);
    void Preferences();
    void Vecteurs();
    void Optimiser();
    QMenu* Menu() const { return menu_; }
    QMenu* MenuPropre() const override { return menu_; }

    // The desk gives them: the pointer dialog, "Nouvelle image" (the open command on this
    // window), the desk's client size (the window's size limits).
    std::function<void()> ouvrirPointeur;
    std::function<void(int)> nouvelleImage;
    std::function<QSize()> zoneClient;
    // The information line (mode prompts), besides the tool set's.
    std::function<void(const QString&)> ligneInfo;
    // Asks for the calibration's value and unit once the line is stretched (the dialog
    // "Valeur étalon" unless replaced).
    std::function<bool(double& valeur, QString& unite)> demanderEtalon;

protected:
    bool PeindreFond(QPainter& p) override;
    void PeindreSurcouche(QPainter& p) override;
    bool FondImage() const override { return true; }
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool ChargerFichier(const QString& chemin);
    // The client gets that size (the frame around it follows).
    void Redimensionner(const QSize& client);
    void NoterGeometrie();
    void AppliquerEchelles();
    void ImageChangee();
    void TerminerOutils();
    void AnnulerMode();
    void Informer(const QString& texte);
    // After a new calibration: the points already taken move to it, if the user agrees.
    void ReporterPoints(const Projection& avant);
    // A client position in pixels of the picture area.
    QPoint DansImage(const QPoint& client) const;
    int HauteurControles() const;

    Travail& travailImage_;
    std::unique_ptr<LecteurVideo> lecteur_;
    QImage imageFond_;
    ControlesVideo* controles_ = nullptr;
    QMenu* menu_ = nullptr;
    QSize tailleAvant_;
    bool ajustement_ = false;
};

} // namespace pelavorine
