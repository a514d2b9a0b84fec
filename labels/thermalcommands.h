#pragma once

#include <QString>

// The lines of the thermal printer's command language, each ended by CR LF. Positions are
// printer dots. Texts go between double quotes; quoted() keeps a text from ending its field
// or starting a new command.
namespace ThermalCommands {

QString clear(); // "CLS \r\n"
QString print(); // "PRINT 1,1\r\n"

// A text as it may stand between double quotes: '"' becomes the escape \["], CR and LF
// become blanks.
QString quoted(const QString &text);

// TEXT x,y,"font" ,0,m,m,"text" (font and text already quoted()).
void appendText(QString &out, double x, double y, const QString &quotedFont, int multiplier,
                const QString &quotedText);
// BARCODE x,y,"type",height,human,0,width,width,"number" (type and number already quoted()).
void appendBarcode(QString &out, double x, double y, const QString &quotedType, int height, int humanReadable,
                   int width, const QString &quotedNumber);

// The price line's text: "\ " + the price with digit grouping ("1500" -> "1,500"; a text
// that is not a number stays as it is) + "원".
QString priceText(const QString &price);

// A whole number as plain decimal digits (a minus sign when negative).
void appendNumber(QString &out, double value);

} // namespace ThermalCommands
