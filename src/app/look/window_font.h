#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

namespace cellforge::app {

// A font with the colour its text is drawn in.
struct FontChoice {
    QFont font;
    QColor colour;
    bool operator==(const FontChoice& other) const {
        return font == other.font && colour == other.colour;
    }
};

// The face that stands in for "MS Sans Serif" where a system lacks it: its
// widths match the narrow ones that the windows' geometry was laid out for.
inline constexpr char kStandInFace[] = "Liberation Sans";

// Whether the system can draw `face`: a family it lists with styles.
bool isDrawableFace(const QString& face);

// The face the windows are drawn in: "MS Sans Serif" where the system can draw
// it, else the first stand-in it can (the one above first). Asked for by its
// own name, so that nothing is resolved through a missing face's fallbacks.
QString windowFace();

// Where the application's own font, or the font the platform gives a class of
// widgets, is a face the system cannot draw (on Windows, under Wine without
// Windows' fonts), a stand-in takes its place. Call it after the application's
// style is set: setting a style gives every class the platform's font again.
void standInForMissingFaces();

// Whether the system draws "00" in `font` as two glyphs with a column of
// nearly background between them, rather than as one run of ink.
bool drawsDigitsApart(const QFont& font);

// The window face at 8 points in the window-text colour: the font of every
// window when the program starts, which the placement dialogs and the About
// window keep. On Windows a stand-in whose digits the system draws touching
// at 8 points is taken at 9 where they stand apart.
FontChoice startFont();

// The one font of the placement dialogs' labels: the start font, set condensed
// by one stretch for all of `labels` only where the face at hand is too wide
// for any of them to fit in `width` pixels.
QFont labelFont(const QStringList& labels, int width);

} // namespace cellforge::app
