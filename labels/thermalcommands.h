#pragma once

#include <QByteArray>
#include <QString>

#include <string>

// The lines of the thermal printer's command language, each ended by CR LF, built directly in
// the printer's code page CP949. Positions are printer dots. Texts go between double quotes;
// field() keeps a text from ending its field or starting a new command.
namespace ThermalCommands {

QByteArray clear(); // "CLS \r\n"
QByteArray print(); // "PRINT 1,1\r\n"

// A text as it may stand between double quotes: '"' becomes the escape \["], CR and LF
// become blanks.
QString quoted(const QString &text);
// quoted() in CP949; a character the code page cannot hold becomes "?".
QByteArray field(const QString &text);

// The line builders write to a plain std::string: a run appends millions of small pieces,
// and QByteArray's append costs several times as much per piece.

// TEXT x,y,"font" ,0,m,m,"text" (font and text already field()).
void appendText(std::string &out, double x, double y, const QByteArray &font, int multiplier,
                const QByteArray &text);
// BARCODE x,y,"type",height,human,0,width,width,"number" (type and number already field()).
void appendBarcode(std::string &out, double x, double y, const QByteArray &type, int height,
                   int humanReadable, int width, const QByteArray &number);

// The price line's text: "\ " + the price with digit grouping ("1500" -> "1,500"; a text
// that is not a number stays as it is) + "원".
QString priceText(const QString &price);

// A whole number as plain decimal digits (a minus sign when negative).
void appendNumber(std::string &out, double value);

} // namespace ThermalCommands
