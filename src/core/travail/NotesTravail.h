#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace pelavorine {

// The font the work file keeps after its notes: the font of the notes' current selection and
// the colour of the notes' colour panel.
struct PoliceNotes {
    static constexpr const char* NomParDefaut = "Arial";
    static constexpr int TailleParDefaut = 11;
    // Style bits.
    static constexpr std::uint8_t Gras = 1;
    static constexpr std::uint8_t Italique = 2;
    static constexpr std::uint8_t Souligne = 4;

    QString nom = QString::fromLatin1(NomParDefaut);
    std::uint32_t couleur = 0; // 0x00BBGGRR, as the file keeps it
    int taille = TailleParDefaut;
    std::uint8_t style = 0;

    bool operator==(const PoliceNotes& autre) const = default;
};

// The notes of a work: their rich text as RTF (empty: no notes) and their font. A view that
// shows them listens through `changement`.
struct NotesTravail {
    // What happened to the notes from outside their window.
    enum class Changement {
        Effacees, // the work was reset: the window empties and closes
        Lues,     // a work file gave new notes
        AAfficher // a work file was read whole with the option "show the notes" set
    };

    QByteArray rtf;
    PoliceNotes police;
    std::function<void(Changement)> changement;

    void Annoncer(Changement c) const {
        if (changement) changement(c);
    }
};

} // namespace pelavorine
