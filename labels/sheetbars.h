#pragma once

#include <QList>
#include <QString>

// Where the bars of one symbol fall, in whole printer dots. Bars of adjacent modules merge
// into one run, so a wide bar is one box and never shows a seam.
struct SheetBars
{
    struct Run
    {
        int start = 0; // first dot
        int width = 0; // dots
    };
    QList<Run> runs;
    int moduleDots = 0;     // module width; 0 when the symbol had to be stretched
    double moduleMm = 0;    // the same in millimetres
    bool stretched = false; // no whole-dot module leaves the quiet zones: spans the label

    // modules: the encoder's module string; the label spans [leftMm, leftMm + widthMm] and the
    // device has dotsPerMm. The symbol is centred with a quiet zone of ten modules each side
    // at the widest whole-dot module that fits.
    // Narrower modules than 5 mil (0.127 mm) are beyond what ordinary handheld scanners read.
    static constexpr double MinReadableModuleMm = 0.127;
    bool narrow() const { return stretched || moduleMm < MinReadableModuleMm; }

    static SheetBars layout(const QString &modules, double leftMm, double widthMm, double dotsPerMm);
};
